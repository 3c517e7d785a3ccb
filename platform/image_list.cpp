#include "platform/image_list.h"

#include "platform/draw_context.h"

namespace platform {

namespace {

QImage withMaskTransparent(const QImage& opaque, Color maskColor)
{
    QImage out = opaque.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = maskColor.toQRgb() & 0xFFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
        }
    }
    return out;
}

}  // namespace

ImageList::ImageList(int cellWidth, int cellHeight) : cellWidth_(cellWidth), cellHeight_(cellHeight) {}

bool ImageList::addStrip(const Bitmap& strip, int cellWidth, Color maskColor)
{
    if (strip.isNull() || cellWidth <= 0) return false;
    cellWidth_ = cellWidth;
    if (cellHeight_ == 0) cellHeight_ = strip.height();
    const int cells = strip.width() / cellWidth;
    for (int i = 0; i < cells; ++i) {
        Cell cell;
        cell.opaque = strip.image().copy(i * cellWidth, 0, cellWidth, cellHeight_);
        cell.masked = withMaskTransparent(cell.opaque, maskColor);
        cells_.push_back(std::move(cell));
    }
    return cells > 0;
}

bool ImageList::addMasked(const Bitmap& picture, Color maskColor)
{
    if (picture.isNull()) return false;
    Cell cell;
    cell.opaque = picture.image();
    cell.masked = withMaskTransparent(cell.opaque, maskColor);
    cells_.push_back(std::move(cell));
    return true;
}

bool ImageList::addImage(const QImage& picture)
{
    if (picture.isNull()) return false;
    Cell cell;
    cell.masked = picture.convertToFormat(QImage::Format_ARGB32);
    cell.opaque = cell.masked.convertToFormat(QImage::Format_RGB32);
    cells_.push_back(std::move(cell));
    return true;
}

ImageList ImageList::fromResource(int number, int cellWidth, Color maskColor)
{
    ImageList list;
    list.addStrip(Bitmap::load(number), cellWidth, maskColor);
    return list;
}

void ImageList::draw(DrawContext& dc, int index, int x, int y, bool transparent) const
{
    if (index < 0 || index >= count()) return;
    const Cell& cell = cells_[static_cast<std::size_t>(index)];
    dc.drawImage(x, y, transparent ? cell.masked : cell.opaque);
}

const QImage& ImageList::cell(int index) const
{
    static const QImage none;
    if (index < 0 || index >= count()) return none;
    return cells_[static_cast<std::size_t>(index)].masked;
}

}  // namespace platform
