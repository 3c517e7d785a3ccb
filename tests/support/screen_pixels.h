// Comparisons of a screenshot of the board screen with what should be drawn.
#pragma once

#include <QImage>

#include "platform/geometry.h"
#include "platform/image_list.h"

namespace torvex::testing {

// Share of the picture cell's visible pixels that the screenshot shows at
// (x, y): 1.0 when the cell is drawn exactly there.
double cellMatch(const QImage& screenshot, const platform::ImageList& images, int cell, int x, int y);
// Pixels of exactly this colour inside a rectangle of the screenshot.
int countColour(const QImage& screenshot, const platform::Rect& rect, platform::Color colour);

}  // namespace torvex::testing
