#pragma once

#include <vector>

#include <QImage>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace platform {

class DrawContext;

// A row of equal cells cut from pictures, each drawn with its mask colour transparent.
class ImageList {
public:
    ImageList() = default;
    ImageList(int cellWidth, int cellHeight);

    // Cuts a strip into cells of cellWidth (the strip's height is the cell height when none was set)
    // and appends them; maskColor becomes transparent. False when the strip is null.
    bool addStrip(const Bitmap& strip, int cellWidth, Color maskColor);
    // Appends one picture as a cell; pixels of maskColor become transparent.
    bool addMasked(const Bitmap& picture, Color maskColor);
    // Appends a picture with its own alpha channel (icons).
    bool addImage(const QImage& picture);

    // Loads numbered picture `number` and cuts it, as addStrip.
    static ImageList fromResource(int number, int cellWidth, Color maskColor);

    int count() const { return static_cast<int>(cells_.size()); }
    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    void clear() { cells_.clear(); }

    // Draws cell index at (x, y): transparent where the mask colour was, or the whole cell opaque
    // (mask colour included) when transparent is false. An index out of range draws nothing.
    void draw(DrawContext& dc, int index, int x, int y, bool transparent = true) const;
    // The cell with its transparency, for Qt controls (tree images).
    const QImage& cell(int index) const;

private:
    struct Cell {
        QImage opaque;
        QImage masked;
    };
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace platform
