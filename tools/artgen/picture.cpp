/*
 * Provides the canvases for drawing and the conversion from alpha to colour-keyed pictures, in
 * which one exact colour stands for transparency.
 */
#include "picture.h"

namespace {

// Below this opacity a pixel is treated as background and keyed to the mask colour.
constexpr int kMaskAlphaThreshold = 64;

QRgb blend(QRgb top, QColor bottom)
{
    const int a = qAlpha(top);
    // Adding 127 rounds to nearest: 200 over 100 at alpha 128 gives 150.
    auto mix = [a](int t, int b) { return (t * a + b * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(top), bottom.red()), mix(qGreen(top), bottom.green()),
                mix(qBlue(top), bottom.blue()));
}

// The nearest colour to `c` that is not the mask colour.
QRgb avoidMask(QRgb c, QRgb mask)
{
    if ((c & 0xFFFFFF) != (mask & 0xFFFFFF)) return c;
    const int g = qGreen(c);
    // One step of green is enough to differ from the key; green 0 goes up to 1 because it cannot
    // go lower.
    return qRgb(qRed(c), g > 0 ? g - 1 : g + 1, qBlue(c));
}

}  // namespace

QImage makeCanvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be cleared before blending.
    canvas.fill(Qt::transparent);
    return canvas;
}

QImage keyToMask(const QImage& canvas, QColor mask, QColor backdrop)
{
    // This format stores colours not multiplied by alpha, as blend expects.
    const QImage src = canvas.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    const QRgb key = mask.rgb();
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Alpha 63 becomes the key, alpha 64 is blended.
            line[x] = qAlpha(in[x]) < kMaskAlphaThreshold ? key : avoidMask(blend(in[x], backdrop), key);
        }
    }
    return out;
}

QImage opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}
