#pragma once

#include <memory>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/geometry.h"

namespace platform {

// Layout flags of drawText; 0 is left and top.
enum TextFormat : unsigned {
    TextLeft = 0,
    TextCenter = 1,  // centred horizontally
    TextRight = 2,
    TextVCenter = 4,  // with TextSingleLine
    TextBottom = 8,   // with TextSingleLine
    TextSingleLine = 0x20,
    TextNoClip = 0x100,
};

enum class BackgroundMode { Transparent, Opaque };

// Drawing through a QPainter with the device's rules: a text colour and background mode, one selected
// font, clipping that callers may only narrow. Coordinates are device pixels of the target.
class DrawContext {
public:
    virtual ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // Pictures, unscaled: the whole bitmap at (x, y), or the w x h part at (sx, sy).
    void blit(int x, int y, const Bitmap& bitmap);
    void blit(int x, int y, int w, int h, const Bitmap& bitmap, int sx, int sy);
    // The w x h area at (sx, sy) of a memory context, unscaled.
    void blit(int x, int y, int w, int h, const DrawContext& source, int sx, int sy);
    // Stretches the source part of bitmap (whole bitmap when src is empty) to dest, nearest pixel.
    void stretch(const Rect& dest, const Bitmap& bitmap, const Rect& src = {});
    // Like blit, with every pixel of maskColor left out.
    void blitTransparent(int x, int y, const Bitmap& bitmap, Color maskColor);

    void fillSolid(const Rect& rect, Color color);
    // Fills rect with the tile repeated from the context's origin.
    void fillPattern(const Rect& rect, const Bitmap& tile);
    void drawImage(int x, int y, const QImage& image);

    // Selects a font (nullptr: the default font) and answers the one selected before.
    // The font must outlive its selection.
    const Font* selectFont(const Font* font);
    const Font& currentFont() const;
    TextMetrics textMetrics() const;
    int textWidth(const QString& text) const;

    void setTextColor(Color color);
    Color textColor() const { return textColor_; }
    void setBackgroundMode(BackgroundMode mode);
    void setBackgroundColor(Color color);

    // Text in a rectangle in the text colour, clipped to it unless TextNoClip; lines break at '\n'
    // unless TextSingleLine. The cell of the first line starts at rect.top.
    void drawText(const QString& text, const Rect& rect, unsigned format = TextLeft);

    // Clipping: never drawn outside the clip region again until the context ends.
    void excludeClip(const Rect& rect);
    void intersectClip(const Rect& rect);
    Rect clipBox() const;
    QRegion clipRegion() const;

    QPainter& painter() { return *painter_; }
    // The pixels behind the context when it draws into memory, else null.
    virtual const QImage* memoryImage() const { return nullptr; }

protected:
    DrawContext() = default;
    // Starts drawing; clip is the region the context may touch, in its coordinates.
    void begin(QPainter* painter, const QRegion& clip);

private:
    QPainter* painter_ = nullptr;
    QRegion clip_;
    const Font* font_ = nullptr;
    Color textColor_ = rgb(0, 0, 0);
    Color backgroundColor_ = rgb(255, 255, 255);
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
};

// Draws into a window during its MsgPaint; built by the layer, clipped to the invalid region.
class PaintContext : public DrawContext {
public:
    PaintContext(QPaintDevice* device, const QRegion& invalid);
    ~PaintContext() override;

private:
    QPainter painter_;
};

// Draws into a w x h picture in memory; blit it to another context when done.
// Its pixels start white.
class MemoryContext : public DrawContext {
public:
    MemoryContext(int width, int height);
    ~MemoryContext() override;

    const QImage& image() const { return image_; }
    const QImage* memoryImage() const override { return &image_; }
    // Ends drawing so image() is complete; further drawing is ignored.
    void finish();

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace platform
