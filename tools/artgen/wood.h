#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Colours and grain of one wood, with the grain running horizontally.
struct WoodStyle {
    QColor light;              // early wood, the bright body
    QColor dark;               // late wood, the growth lines
    float rings;               // growth lines across the height of the area
    float warp;                // how far the growth lines wander, in lines
    int fibreColumns;          // fibre noise cells across the width (long streaks: few)
    int fibreRows;             // fibre noise cells across the height (fine streaks: many)
    float fibreWeight;         // share of the fibres in the tone
    float ringWeight = 0.55f;  // share of the growth lines in the tone
};

// The two woods of the game, as board, tile and frame material.
WoodStyle lightWood();
WoodStyle darkWood();

// Fills `area` of `image` with wood. With `seamless` the grain repeats exactly across the area's width and
// height, so the area can be tiled edge to edge without a visible joint.
void paintWood(QImage& image, QRect area, const WoodStyle& style, unsigned seed, bool seamless);

// Scales the brightness of a colour by `factor` (1 keeps it), clamped to the valid range.
QColor shade(QColor c, float factor);
