#include "board_art.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "board_geometry.h"
#include "fonts.h"
#include "wood.h"

using namespace board_geometry;

namespace {

struct BoardSkin {
    int number;
    WoodStyle wood;
    unsigned seed;
    QColor ink;        // board lines and river text
    QColor band;       // toolbar band base tone
    QColor clockFace;  // inset behind the clock digits
};

// Mixes `ink` into the wood pixel at (x, y) so lines look soaked into the grain, not painted over it.
void inkPixel(QImage& img, int x, int y, QColor ink, float strength)
{
    if (!img.rect().contains(x, y)) return;
    const QColor wood = img.pixelColor(x, y);
    auto mix = [strength](int a, int b) {
        // Colour parts are never negative, so adding a half rounds them; the committed
        // pictures were drawn with exactly this rounding.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        return static_cast<int>(static_cast<float>(a) + static_cast<float>(b - a) * strength + 0.5f);
    };
    img.setPixelColor(
        x, y,
        QColor(mix(wood.red(), ink.red()), mix(wood.green(), ink.green()), mix(wood.blue(), ink.blue())));
}

void inkRect(QImage& img, QRect r, QColor ink, float strength)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) inkPixel(img, x, y, ink, strength);
}

void drawGrid(QImage& img, const BoardSkin& skin)
{
    constexpr float kLine = 0.9f;
    const int top = pointY(0), bottom = pointY(kRows - 1);
    const int riverTop = pointY(4), riverBottom = pointY(5);
    for (int r = 0; r < kRows; ++r)
        inkRect(img, QRect(pointX(0), pointY(r), pointX(kFiles - 1) - pointX(0) + 1, 1), skin.ink, kLine);
    for (int f = 0; f < kFiles; ++f) {
        const int x = pointX(f);
        if (f == 0 || f == kFiles - 1) {
            inkRect(img, QRect(x, top, 1, bottom - top + 1), skin.ink, kLine);
        } else {
            inkRect(img, QRect(x, top, 1, riverTop - top + 1), skin.ink, kLine);
            inkRect(img, QRect(x, riverBottom, 1, bottom - riverBottom + 1), skin.ink, kLine);
        }
    }
    // The outermost lines are doubled outward: a border that still leaves the edge pieces centred on
    // their lines (there is no room for a frame outside the pieces).
    const int left = pointX(0), right = pointX(kFiles - 1);
    inkRect(img, QRect(left - 1, top - 1, 1, bottom - top + 3), skin.ink, kLine);
    inkRect(img, QRect(right + 1, top - 1, 1, bottom - top + 3), skin.ink, kLine);
    inkRect(img, QRect(left - 1, top - 1, right - left + 3, 1), skin.ink, kLine);
    inkRect(img, QRect(left - 1, bottom + 1, right - left + 3, 1), skin.ink, kLine);
}

// The palace diagonals are inked pixel by pixel like the grid: the 45-degree step leaves gaps a
// straight line does not have, so each step gets a half-strength neighbour to carry the same weight.
void drawPalaces(QImage& img, const BoardSkin& skin)
{
    constexpr float kLine = 0.9f;
    const int span = pointX(5) - pointX(3);
    static_assert(pointX(5) - pointX(3) == pointY(2) - pointY(0), "the diagonals run at 45 degrees");
    for (int topRow : {0, 7}) {
        const int top = pointY(topRow);
        for (int i = 0; i <= span; ++i) {
            const int down = pointX(3) + i;  // from the upper left to the lower right
            const int up = pointX(5) - i;    // from the upper right to the lower left
            inkPixel(img, down, top + i, skin.ink, kLine);
            inkPixel(img, up, top + i, skin.ink, kLine);
            if (i < span) {
                inkPixel(img, down + 1, top + i, skin.ink, kLine / 2);
                inkPixel(img, up - 1, top + i, skin.ink, kLine / 2);
            }
        }
    }
}

// Small corner marks around the starting points of cannons and pawns; edge files get only the inner half.
void drawPointMarks(QImage& img, const BoardSkin& skin)
{
    constexpr int kGap = 3;
    constexpr int kArm = 4;
    const int points[][2] = {{1, 2}, {7, 2}, {1, 7}, {7, 7}, {0, 3}, {2, 3}, {4, 3},
                             {6, 3}, {8, 3}, {0, 6}, {2, 6}, {4, 6}, {6, 6}, {8, 6}};
    for (const auto& pt : points) {
        const int cx = pointX(pt[0]), cy = pointY(pt[1]);
        for (int dx : {-1, 1}) {
            if ((pt[0] == 0 && dx < 0) || (pt[0] == kFiles - 1 && dx > 0)) continue;
            for (int dy : {-1, 1}) {
                const int x = cx + dx * kGap, y = cy + dy * kGap;
                for (int i = 0; i < kArm; ++i) {
                    inkPixel(img, x + dx * i, y, skin.ink, 0.85f);
                    inkPixel(img, x, y + dy * i, skin.ink, 0.85f);
                }
            }
        }
    }
}

void drawRiverText(QImage& img, const BoardSkin& skin)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QColor ink = skin.ink;
    ink.setAlphaF(0.85f);
    const qreal middle = (pointY(4) + pointY(5)) / 2.0 + 0.5;
    const QString texts[] = {QStringLiteral("楚"), QStringLiteral("河"), QStringLiteral("汉"),
                             QStringLiteral("界")};
    const int centres[] = {(pointX(1) + pointX(2)) / 2, (pointX(2) + pointX(3)) / 2,
                           (pointX(5) + pointX(6)) / 2, (pointX(6) + pointX(7)) / 2};
    for (int i = 0; i < 4; ++i)
        drawCentredGlyphs(p, QPointF(centres[i] + 0.5, middle), texts[i], brushFont(20), ink, 0.5);
}

void drawToolbarBand(QImage& img, const BoardSkin& skin)
{
    const QRect band(0, kToolbarTop, img.width(), img.height() - kToolbarTop);
    WoodStyle wood = skin.wood;
    wood.light = skin.band;
    wood.dark = shade(skin.band, 0.8f);
    wood.rings = 2.0f;
    wood.fibreRows = 14;
    paintWood(img, band, wood, skin.seed + 5u, false);
    QPainter p(&img);
    // A moulding between board and band: dark groove, then a highlight.
    p.fillRect(QRect(0, kToolbarTop, img.width(), 1), shade(skin.band, 0.45f));
    p.fillRect(QRect(0, kToolbarTop + 1, img.width(), 1), shade(skin.band, 1.18f));
    p.fillRect(QRect(0, img.height() - 1, img.width(), 1), shade(skin.band, 0.6f));
    // The clock sits in a recessed panel: dark upper-left edge, light lower-right edge.
    const QRect clock(kClockLeft, kClockTop, kClockRight - kClockLeft, kClockBottom - kClockTop);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath inset;
    inset.addRoundedRect(QRectF(clock).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.fillPath(inset, skin.clockFace);
    p.setPen(QPen(shade(skin.band, 0.5f), 1.0));
    p.drawPath(inset);
    p.setPen(QPen(shade(skin.clockFace, 1.08f), 1.0));
    p.drawLine(QPointF(clock.left() + 3, clock.bottom() - 0.5),
               QPointF(clock.right() - 2, clock.bottom() - 0.5));
}

QImage drawBoard(const BoardSkin& skin)
{
    QImage img(240, 320, QImage::Format_RGB32);
    paintWood(img, img.rect(), skin.wood, skin.seed, false);
    drawGrid(img, skin);
    drawPalaces(img, skin);
    drawPointMarks(img, skin);
    drawRiverText(img, skin);
    drawToolbarBand(img, skin);
    return img;
}

}  // namespace

PictureList boardPictures()
{
    const BoardSkin light{
        181, lightWood(), 11u, QColor(62, 28, 8), QColor(214, 160, 98), QColor(246, 228, 190)};
    const BoardSkin dark{182, darkWood(), 23u, QColor(236, 196, 128), QColor(88, 30, 12), QColor(40, 14, 6)};
    return {{light.number, drawBoard(light)}, {dark.number, drawBoard(dark)}};
}
