#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "palette/palette.h"
#include "res/resources.h"

namespace {

QImage picture(int number)
{
    torvexInitResources();
    return QImage(QStringLiteral(":/bitmap/%1").arg(number));
}

bool isColour(const QImage& img, int x, int y, QColor c)
{
    return (img.pixel(x, y) & 0xFFFFFF) == (c.rgb() & 0xFFFFFF);
}

// The mask colours the game draws these pictures with.
namespace palette = torvex::palette;
const QColor kFaceMask = palette::FaceMask.as<QColor>();
const QColor kCornerMask = palette::CornerMask.as<QColor>();
const QColor kLightPieceMask = palette::LightPieceMask.as<QColor>();
const QColor kDarkPieceMask = palette::DarkPieceMask.as<QColor>();

struct Size {
    int number;
    int width;
    int height;
};

TEST(Pictures, EveryPictureHasItsExactSize)
{
    const Size sizes[] = {
        {164, 16, 16},  {165, 16, 16},  {166, 16, 16}, {167, 16, 16},  {181, 240, 320}, {182, 240, 320},
        {183, 375, 25}, {184, 375, 25}, {333, 32, 32}, {336, 115, 23}, {338, 64, 6},    {343, 136, 39},
        {344, 6, 64},   {345, 160, 32}, {347, 64, 23}, {351, 84, 26},  {355, 160, 32},  {356, 12, 26},
        {357, 1, 12},   {363, 11, 11},  {365, 12, 11}, {366, 12, 1},   {367, 12, 26},   {368, 12, 26},
        {369, 1, 12},   {378, 32, 32},  {382, 96, 26},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.number);
        const QImage img = picture(s.number);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), s.width);
        EXPECT_EQ(img.height(), s.height);
        // Colour-keyed pictures must not carry an alpha channel; only the tree icons use one.
        EXPECT_EQ(img.hasAlphaChannel(), s.number >= 164 && s.number <= 167);
    }
}

TEST(Pictures, TreeIconsAreTransparentAtTheCornersAndDrawnInTheMiddle)
{
    for (int number : {164, 165, 166, 167}) {
        SCOPED_TRACE(number);
        const QImage img = picture(number);
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(img.pixel(15, 0)), 0);
        EXPECT_EQ(qAlpha(img.pixel(0, 15)), 0);
        EXPECT_EQ(qAlpha(img.pixel(15, 15)), 0);
        EXPECT_EQ(qAlpha(img.pixel(8, 8)), 255);
    }
}

// A picture of cells side by side; the first `keyedCells` have all four corners transparent (the
// selection mark after the pieces draws its brackets into the corners).
struct KeyedStrip {
    int number;
    int cellWidth;
    int cells;
    int keyedCells;
    QColor mask;
};

TEST(Pictures, CellsOfPiecesAndToolbarFacesAreTransparentAtTheirCorners)
{
    const KeyedStrip strips[] = {
        {183, 25, 15, 14, kLightPieceMask},
        {184, 25, 15, 14, kDarkPieceMask},
        {345, 32, 5, 5, kFaceMask},
        {355, 32, 5, 5, kFaceMask},
    };
    for (const KeyedStrip& s : strips) {
        const QImage img = picture(s.number);
        ASSERT_EQ(img.width(), s.cellWidth * s.cells);
        for (int c = 0; c < s.keyedCells; ++c) {
            SCOPED_TRACE(testing::Message() << s.number << " cell " << c);
            const int left = c * s.cellWidth, right = left + s.cellWidth - 1, bottom = img.height() - 1;
            EXPECT_TRUE(isColour(img, left, 0, s.mask));
            EXPECT_TRUE(isColour(img, right, 0, s.mask));
            EXPECT_TRUE(isColour(img, left, bottom, s.mask));
            EXPECT_TRUE(isColour(img, right, bottom, s.mask));
        }
    }
}

// A hole of mask colour in a piece would show the board through it; an off-centre disc would sit off
// its point.
TEST(Pictures, EveryPieceIsAnOpaqueDiscCentredInItsCell)
{
    for (const auto& [number, mask] : {std::pair{183, kLightPieceMask}, std::pair{184, kDarkPieceMask}}) {
        const QImage img = picture(number);
        for (int cell = 0; cell < 14; ++cell) {
            SCOPED_TRACE(testing::Message() << number << " cell " << cell);
            const int left = cell * 25;
            int holes = 0;
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 25; ++x)
                    if (std::hypot(x - 12.0, y - 12.0) <= 10.5 && isColour(img, left + x, y, mask)) ++holes;
            EXPECT_EQ(holes, 0);
            // The disc's extent along the middle row and column, from the cell's edges inward.
            int l = 0, r = 24, t = 0, b = 24;
            while (l < 12 && isColour(img, left + l, 12, mask)) ++l;
            while (r > 12 && isColour(img, left + r, 12, mask)) --r;
            while (t < 12 && isColour(img, left + 12, t, mask)) ++t;
            while (b > 12 && isColour(img, left + 12, b, mask)) --b;
            EXPECT_LE(std::abs((l + r) - 24), 1) << "left " << l << " right " << r;
            EXPECT_LE(std::abs((t + b) - 24), 1) << "top " << t << " bottom " << b;
            EXPECT_GE(r - l, 22);
            EXPECT_GE(b - t, 22);
        }
    }
}

// The mark is drawn first and the piece over it, so it must show outside the disc.
TEST(Pictures, SelectionMarkShowsAroundThePiece)
{
    for (const auto& [number, mask] : {std::pair{183, kLightPieceMask}, std::pair{184, kDarkPieceMask}}) {
        SCOPED_TRACE(number);
        const QImage img = picture(number);
        int outside = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x)
                if (std::hypot(x - 12.0, y - 12.0) > 12.5 && !isColour(img, 14 * 25 + x, y, mask)) ++outside;
        EXPECT_GE(outside, 20);
    }
}

// Corners are drawn at the four corners of a popup in the order top-left, top-right, bottom-left,
// bottom-right; the corner of each cell that points into the popup lets the background show.
TEST(Pictures, PopupCornersAreTransparentTowardsThePopupsMiddle)
{
    struct Corners {
        int number, w, h;
    };
    for (const Corners& c : {Corners{343, 34, 39}, Corners{351, 21, 26}}) {
        const QImage img = picture(c.number);
        const int innerX[] = {c.w - 1, 0, c.w - 1, 0};
        const int innerY[] = {c.h - 1, c.h - 1, 0, 0};
        const int outerX[] = {0, c.w - 1, 0, c.w - 1};
        const int outerY[] = {0, 0, c.h - 1, c.h - 1};
        for (int cell = 0; cell < 4; ++cell) {
            SCOPED_TRACE(testing::Message() << c.number << " cell " << cell);
            EXPECT_TRUE(isColour(img, cell * c.w + innerX[cell], innerY[cell], kCornerMask));
            EXPECT_FALSE(isColour(img, cell * c.w + outerX[cell], outerY[cell], kCornerMask));
        }
    }
}

// Menu item and button faces are one bar cut into cells: rounded ends transparent, the body solid.
TEST(Pictures, FaceBarsHaveTransparentEndsAndASolidBody)
{
    struct Bar {
        int number, width, height;
    };
    for (const Bar& bar : {Bar{336, 115, 23}, Bar{347, 64, 23}}) {
        SCOPED_TRACE(bar.number);
        const QImage img = picture(bar.number);
        const int r = bar.width - 1, b = bar.height - 1;
        EXPECT_TRUE(isColour(img, 0, 0, kFaceMask));
        EXPECT_TRUE(isColour(img, r, 0, kFaceMask));
        EXPECT_TRUE(isColour(img, 0, b, kFaceMask));
        EXPECT_TRUE(isColour(img, r, b, kFaceMask));
        for (int x = 8; x < bar.width - 8; ++x) {
            EXPECT_FALSE(isColour(img, x, 1, kFaceMask)) << x;
            EXPECT_FALSE(isColour(img, x, bar.height / 2, kFaceMask)) << x;
            EXPECT_FALSE(isColour(img, x, b - 1, kFaceMask)) << x;
        }
    }
}

int luminance(QRgb c)
{
    return (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
}

// Pieces are drawn at (27 * file, 27 * row + 6), one pixel further right on file 2: the board's lines
// must cross exactly at the centre pixel of each piece, and the middle of each square must be plain wood.
TEST(Pictures, BoardLinesCrossWherePiecesAreCentred)
{
    for (int number : {181, 182}) {
        SCOPED_TRACE(number);
        const QImage img = picture(number);
        for (int row = 0; row < 10; ++row) {
            for (int file = 0; file < 9; ++file) {
                const int x = 27 * file + (file == 2 ? 1 : 0) + 12, y = 27 * row + 18;
                const int line = luminance(img.pixel(x, y));
                // Plain wood in the neighbouring square, clear of the marks, the diagonals and the river
                // text.
                const int dx = file == 8 ? -9 : 9, dy = (row == 0 || row == 5) ? 13 : -13;
                const int beside = luminance(img.pixel(x + dx, y + dy));
                EXPECT_GE(std::abs(line - beside), 40) << "file " << file << " row " << row;
                // One pixel off the point along the diagonal is no longer on either line.
                if (file == 0 || file == 8 || row == 0 || row == 9) continue;
                if ((file >= 3 && file <= 5) && (row <= 2 || row >= 7)) continue;  // palace diagonals
                EXPECT_GE(std::abs(line - luminance(img.pixel(x + 1, y + 1))), 30) << "file " << file;
            }
        }
    }
}

// Tiles and frame edges are repeated edge to edge: the step across a joint must look like a step
// between two neighbouring columns (or rows) inside the picture.
double meanStep(const QImage& img, bool acrossColumns, int a, int b)
{
    double sum = 0.0;
    const int n = acrossColumns ? img.height() : img.width();
    for (int i = 0; i < n; ++i) {
        const QRgb p = acrossColumns ? img.pixel(a, i) : img.pixel(i, a);
        const QRgb q = acrossColumns ? img.pixel(b, i) : img.pixel(i, b);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return sum / n;
}

double meanInnerStep(const QImage& img, bool acrossColumns)
{
    const int n = acrossColumns ? img.width() : img.height();
    double sum = 0.0;
    for (int i = 0; i + 1 < n; ++i) sum += meanStep(img, acrossColumns, i, i + 1);
    return sum / (n - 1);
}

TEST(Pictures, TilesAndFrameEdgesJoinWithoutASeam)
{
    struct Repeat {
        int number;
        bool acrossColumns;
        int length;  // pixels along the repeat that are shown
    };
    const Repeat repeats[] = {{333, true, 32},  {333, false, 32}, {378, true, 32},
                              {378, false, 32}, {338, true, 64},  {344, false, 64}};
    for (const Repeat& r : repeats) {
        SCOPED_TRACE(testing::Message()
                     << r.number << (r.acrossColumns ? " across columns" : " across rows"));
        const QImage img = picture(r.number);
        const double joint = meanStep(img, r.acrossColumns, r.length - 1, 0);
        EXPECT_LE(joint, 2.0 * meanInnerStep(img, r.acrossColumns) + 3.0);
    }
}

}  // namespace
