#include "wood.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "noise.h"

WoodStyle lightWood()
{
    return {QColor(240, 200, 142), QColor(200, 142, 82), 18.0f, 0.9f, 2, 140, 0.5f};
}

WoodStyle darkWood()
{
    return {QColor(162, 66, 30), QColor(104, 34, 14), 16.0f, 0.9f, 2, 140, 0.55f};
}

QColor shade(QColor c, float factor)
{
    auto ch = [factor](int v) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(v) * factor)), 0, 255);
    };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

void paintWood(QImage& image, QRect area, const WoodStyle& style, unsigned seed, bool seamless)
{
    constexpr int kWarpColumns = 2;
    constexpr int kWarpRows = 2;
    const NoisePeriod warpPeriod = seamless ? NoisePeriod{kWarpColumns, kWarpRows} : NoisePeriod{};
    const NoisePeriod fibrePeriod =
        seamless ? NoisePeriod{style.fibreColumns, style.fibreRows} : NoisePeriod{};
    // A whole number of growth lines keeps the rings continuous across a vertical tile joint.
    const float rings = seamless ? std::round(style.rings) : style.rings;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const float u = (static_cast<float>(x - area.left()) + 0.5f) / static_cast<float>(area.width());
            const float v = (static_cast<float>(y - area.top()) + 0.5f) / static_cast<float>(area.height());
            const float warp = fractalNoise(u * kWarpColumns, v * kWarpRows, seed, 2, warpPeriod);
            const float phase = v * rings + style.warp * (warp - 0.5f) * 2.0f;
            const float wave = 0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * phase);
            const float ring = std::pow(wave, 6.0f);
            const float columns = static_cast<float>(style.fibreColumns);
            const float rows = static_cast<float>(style.fibreRows);
            const float fibre = fractalNoise(u * columns, v * rows, seed + 31u, 3, fibrePeriod);
            const float speck =
                fractalNoise(u * columns * 8, v * rows, seed + 77u, 1, {fibrePeriod.x * 8, fibrePeriod.y});
            float t =
                0.55f * ring + style.fibreWeight * (fibre - 0.5f) * 1.6f + 0.12f * (speck - 0.5f) + 0.2f;
            t = std::clamp(t, 0.0f, 1.0f);
            auto mix = [t](int a, int b) {
                return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
            };
            image.setPixel(
                x, y,
                qRgb(mix(style.light.red(), style.dark.red()), mix(style.light.green(), style.dark.green()),
                     mix(style.light.blue(), style.dark.blue())));
        }
    }
}
