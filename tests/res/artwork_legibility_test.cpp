// What a player must be able to read and see in the pictures: labels on the
// button faces in their normal and held colours, and palace lines as strong
// as the grid.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>

#include "palette/palette.h"
#include "res/resources.h"

namespace {

QImage picture(int number)
{
    torvexInitResources();
    return QImage(QStringLiteral(":/bitmap/%1").arg(number));
}

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(QColor c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace palette = torvex::palette;
const QColor kWhite = palette::PressedLabel.as<QColor>();  // the label of a held button
const QColor kLabelBrown = palette::LabelBrown.as<QColor>();

// The toolbar draws each label over rows 22 to 34 of its 32 x 32 face, in the
// skin's colour, and in white while the button is held.
TEST(ArtworkLegibility, ToolbarFacesLeaveTheLabelAFlatBandBothLabelColoursReadOn)
{
    struct Faces {
        int number;
        QColor label;
    };
    for (const Faces f : {Faces{345, kLabelBrown}, Faces{355, palette::LabelGrey.as<QColor>()}}) {
        SCOPED_TRACE(f.number);
        const QImage img = picture(f.number);
        for (int cell = 0; cell < 5; ++cell) {
            double darkest = 1.0, lightest = 0.0;
            for (int y = 22; y < 31; ++y)
                for (int x = cell * 32 + 4; x < cell * 32 + 28; ++x) {
                    const QColor p = img.pixelColor(x, y);
                    EXPECT_GE(contrast(p, f.label), 2.5) << "cell " << cell << " at " << x << ", " << y;
                    EXPECT_GE(contrast(p, kWhite), 2.5) << "cell " << cell << " at " << x << ", " << y;
                    darkest = std::min(darkest, relativeLuminance(p));
                    lightest = std::max(lightest, relativeLuminance(p));
                }
            // No rim, bevel or grain line runs through the letters.
            EXPECT_LT((lightest + 0.05) / (darkest + 0.05), 1.3) << "cell " << cell;
        }
    }
}

// Menu items and popup buttons whiten their label while held; the dark brown
// label and the white one must both read on the face.
TEST(ArtworkLegibility, PopupFacesCarryDarkAndWhiteLabels)
{
    for (const int number : {336, 347}) {
        SCOPED_TRACE(number);
        const QImage img = picture(number);
        double sum = 0.0;
        int n = 0;
        for (int y = 4; y < 17; ++y)
            for (int x = 6; x < img.width() - 6; ++x) {
                sum += relativeLuminance(img.pixelColor(x, y));
                ++n;
            }
        const double face = sum / n;
        EXPECT_GE((1.05) / (face + 0.05), 2.0) << "white on the face";
        EXPECT_GE((face + 0.05) / (relativeLuminance(kLabelBrown) + 0.05), 2.0) << "dark brown on the face";
    }
}

// The palace diagonals are inked as darkly as the grid lines beside them.
TEST(ArtworkLegibility, PalaceDiagonalsMatchTheGridLines)
{
    for (const int number : {181, 182}) {
        SCOPED_TRACE(number);
        const QImage img = picture(number);
        for (const int top : {18, 207}) {
            double line = 0.0, diagonal = 0.0, wood = 0.0;
            int n = 0;
            // Points of the palace's left file and of both diagonals, away from their crossings.
            for (int i = 6; i < 49; ++i) {
                if (i > 20 && i < 34) continue;
                line += relativeLuminance(img.pixelColor(93, top + i));
                diagonal += relativeLuminance(img.pixelColor(93 + i, top + i)) +
                            relativeLuminance(img.pixelColor(147 - i, top + i));
                wood += relativeLuminance(img.pixelColor(93 + i, top + i + 4));
                ++n;
            }
            line /= n;
            diagonal /= 2 * n;
            wood /= n;
            // How far each is from the wood, in the same direction.
            const double lineInk = std::abs(wood - line), diagonalInk = std::abs(wood - diagonal);
            EXPECT_GT(lineInk, 0.05);
            EXPECT_GT(diagonalInk, lineInk * 0.85) << "palace at row " << top;
            EXPECT_LT(diagonalInk, lineInk * 1.15) << "palace at row " << top;
        }
    }
}

}  // namespace
