#pragma once

#include <QColor>
#include <QImage>
#include <vector>

#include "palette/palette.h"

// The colours the game shares with these pictures; `palette::X.as<QColor>()` gives one as a QColor.
namespace palette = torvex::palette;

// One numbered picture of the resources, as the generator produced it.
struct Picture {
    int number;
    QImage image;
};

using PictureList = std::vector<Picture>;

// A transparent ARGB canvas to draw anti-aliased shapes on.
QImage makeCanvas(int width, int height);

// Turns a canvas into an opaque 24-bit picture keyed by `mask`: pixels that are mostly transparent become
// exactly the mask colour; the rest are blended over `backdrop`, the colour the picture is usually drawn
// on (so soft edges fade into it), and nudged off the mask colour so no visible pixel is drawn transparent.
QImage keyToMask(const QImage& canvas, QColor mask, QColor backdrop);

// Copies an image into a 24-bit opaque picture.
QImage opaque(const QImage& image);
