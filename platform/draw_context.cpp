#include "platform/draw_context.h"

#include <QFontMetrics>
#include <QStringList>

namespace platform {

DrawContext::~DrawContext() = default;

void DrawContext::begin(QPainter* painter, const QRegion& clip)
{
    painter_ = painter;
    clip_ = clip;
    painter_->setClipRegion(clip_);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->setFont(defaultFont().qfont());
}

void DrawContext::blit(int x, int y, const Bitmap& bitmap)
{
    if (!bitmap.isNull()) painter_->drawImage(QPoint(x, y), bitmap.image());
}

void DrawContext::blit(int x, int y, int w, int h, const Bitmap& bitmap, int sx, int sy)
{
    if (!bitmap.isNull() && w > 0 && h > 0)
        painter_->drawImage(QPoint(x, y), bitmap.image(), QRect(sx, sy, w, h));
}

void DrawContext::blit(int x, int y, int w, int h, const DrawContext& source, int sx, int sy)
{
    const QImage* image = source.memoryImage();
    if (image && w > 0 && h > 0) painter_->drawImage(QPoint(x, y), *image, QRect(sx, sy, w, h));
}

void DrawContext::stretch(const Rect& dest, const Bitmap& bitmap, const Rect& src)
{
    if (bitmap.isNull() || dest.isEmpty()) return;
    const QRect from = src.isEmpty() ? bitmap.image().rect() : src.toQRect();
    painter_->drawImage(dest.toQRect(), bitmap.image(), from);
}

void DrawContext::blitTransparent(int x, int y, const Bitmap& bitmap, Color maskColor)
{
    if (bitmap.isNull()) return;
    QImage masked = bitmap.image().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = maskColor.toQRgb() & 0xFFFFFFu;
    for (int row = 0; row < masked.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(row));
        for (int col = 0; col < masked.width(); ++col) {
            if ((line[col] & 0xFFFFFFu) == key) line[col] = 0;
        }
    }
    painter_->drawImage(QPoint(x, y), masked);
}

void DrawContext::fillSolid(const Rect& rect, Color color)
{
    if (!rect.isEmpty()) painter_->fillRect(rect.toQRect(), color.toQColor());
}

void DrawContext::fillPattern(const Rect& rect, const Bitmap& tile)
{
    if (rect.isEmpty() || tile.isNull()) return;
    // The tile repeats from the context's origin, whatever part is filled.
    painter_->setBrushOrigin(0, 0);
    painter_->fillRect(rect.toQRect(), QBrush(tile.image()));
}

void DrawContext::drawImage(int x, int y, const QImage& image)
{
    if (!image.isNull()) painter_->drawImage(QPoint(x, y), image);
}

const Font* DrawContext::selectFont(const Font* font)
{
    const Font* previous = font_;
    font_ = font;
    painter_->setFont(currentFont().qfont());
    return previous;
}

const Font& DrawContext::currentFont() const
{
    return font_ ? *font_ : defaultFont();
}

TextMetrics DrawContext::textMetrics() const
{
    return currentFont().metrics();
}

int DrawContext::textWidth(const QString& text) const
{
    return currentFont().textWidth(text);
}

void DrawContext::setTextColor(Color color)
{
    textColor_ = color;
}

void DrawContext::setBackgroundMode(BackgroundMode mode)
{
    backgroundMode_ = mode;
}

void DrawContext::setBackgroundColor(Color color)
{
    backgroundColor_ = color;
}

void DrawContext::drawText(const QString& text, const Rect& rect, unsigned format)
{
    const Font& font = currentFont();
    const TextMetrics metrics = font.metrics();
    QStringList lines;
    if (format & TextSingleLine) {
        QString line = text;
        line.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << line;
    } else {
        QString all = text;
        all.remove(QLatin1Char('\r'));
        lines = all.split(QLatin1Char('\n'));
    }

    painter_->save();
    if (!(format & TextNoClip)) painter_->setClipRect(rect.toQRect(), Qt::IntersectClip);
    painter_->setFont(font.qfont());
    painter_->setPen(textColor_.toQColor());

    int y = rect.top;
    if (format & TextSingleLine) {
        if (format & TextVCenter)
            y = rect.top + (rect.height() - metrics.height) / 2;
        else if (format & TextBottom)
            y = rect.bottom - metrics.height;
    }
    for (const QString& line : lines) {
        const int width = font.textWidth(line);
        int x = rect.left;
        if (format & TextCenter)
            x = rect.left + (rect.width() - width) / 2;
        else if (format & TextRight)
            x = rect.right - width;
        if (backgroundMode_ == BackgroundMode::Opaque)
            painter_->fillRect(QRect(x, y, width, metrics.height), backgroundColor_.toQColor());
        painter_->drawText(QPoint(x, y + metrics.ascent), line);
        y += metrics.height;
    }
    painter_->restore();
}

void DrawContext::excludeClip(const Rect& rect)
{
    clip_ = clip_.subtracted(QRegion(rect.toQRect()));
    painter_->setClipRegion(clip_);
}

void DrawContext::intersectClip(const Rect& rect)
{
    clip_ = clip_.intersected(QRegion(rect.toQRect()));
    painter_->setClipRegion(clip_);
}

Rect DrawContext::clipBox() const
{
    return Rect::fromQRect(clip_.boundingRect());
}

QRegion DrawContext::clipRegion() const
{
    return clip_;
}

PaintContext::PaintContext(QPaintDevice* device, const QRegion& invalid)
{
    painter_.begin(device);
    begin(&painter_, invalid);
}

PaintContext::~PaintContext()
{
    painter_.end();
}

MemoryContext::MemoryContext(int width, int height)
    : image_(qMax(width, 1), qMax(height, 1), QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    begin(painter_.get(), QRegion(0, 0, width, height));
}

MemoryContext::~MemoryContext()
{
    finish();
}

void MemoryContext::finish()
{
    if (painter_ && painter_->isActive()) painter_->end();
}

}  // namespace platform
