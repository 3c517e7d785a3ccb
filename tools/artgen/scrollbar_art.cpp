#include "scrollbar_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "wood.h"

namespace {

constexpr int kWidth = 12;
const QColor kListBackground = palette::ListMaroon.as<QColor>();
const QColor kGrooveWood(126, 60, 28);

// Brightness across the track, left to right: a groove cut into the wood, lit on its far wall.
constexpr std::array<float, kWidth> kGroove = {0.62f, 0.9f, 0.82f, 0.74f, 0.68f, 0.66f,
                                               0.66f, 0.7f, 0.78f, 0.9f,  1.08f, 0.7f};

QColor grooveAt(int i)
{
    return shade(kGrooveWood, kGroove[static_cast<std::size_t>(i)]);
}

// `rows` rows of the groove: the ground that arrows and thumb are drawn on.
QImage trackGround(int rows)
{
    QImage img(kWidth, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kWidth; ++x) img.setPixelColor(x, y, grooveAt(x));
    return img;
}

// A raised wooden block in `rect` with a bevel, lit from the upper left.
void drawBlock(QPainter& p, const QRectF& rect, qreal radius, QColor wood)
{
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    QLinearGradient body(rect.topLeft(), rect.topRight());
    body.setColorAt(0.0, shade(wood, 1.25f));
    body.setColorAt(0.5, wood);
    body.setColorAt(1.0, shade(wood, 0.75f));
    p.fillPath(shape, body);
    p.setPen(QPen(shade(wood, 0.45f), 1.0));
    p.drawPath(shape);
}

// An arrow button pointing up (or down), 12 x 26, on the groove.
QImage arrow(bool up)
{
    QImage img = trackGround(26).convertToFormat(QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawBlock(p, QRectF(0.5, 0.5, kWidth - 1.0, 25.0), 2.5, QColor(200, 138, 78));
    QPainterPath head;
    const qreal cx = kWidth / 2.0, cy = 13.0, s = up ? -1.0 : 1.0;
    head.moveTo(cx, cy + s * 3.5);
    head.lineTo(cx - 3.5, cy - s * 2.5);
    head.lineTo(cx + 3.5, cy - s * 2.5);
    head.closeSubpath();
    p.fillPath(head.translated(0.0, 1.0), QColor(255, 230, 190, 150));
    p.fillPath(head, QColor(88, 34, 10));
    p.end();
    return opaque(img);
}

QImage thumb()
{
    QImage img = trackGround(26).convertToFormat(QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawBlock(p, QRectF(0.5, 0.5, kWidth - 1.0, 25.0), 4.0, QColor(226, 172, 106));
    // Three carved grip lines across the middle.
    for (int i = -1; i <= 1; ++i) {
        const qreal y = 13.0 + i * 3.0;
        p.setPen(QPen(QColor(120, 60, 20), 1.0));
        p.drawLine(QPointF(3.0, y), QPointF(kWidth - 3.0, y));
        p.setPen(QPen(QColor(255, 236, 200, 160), 1.0));
        p.drawLine(QPointF(3.0, y + 1.0), QPointF(kWidth - 3.0, y + 1.0));
    }
    p.end();
    return opaque(img);
}

// An end cap of the bar: a rounded wooden end on the list's colour, opening into the groove.
QImage cap(int width, bool top)
{
    QImage img(width, 11, QImage::Format_ARGB32);
    img.fill(kListBackground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF body(0.5, top ? 0.5 : -6.0, width - 1.0, 16.5);
    shape.addRoundedRect(body, 5.0, 5.0);
    p.setClipRect(img.rect());
    QLinearGradient wood(0, 0, width, 0);
    wood.setColorAt(0.0, QColor(92, 40, 16));
    wood.setColorAt(0.4, QColor(150, 80, 38));
    wood.setColorAt(1.0, QColor(80, 34, 14));
    p.fillPath(shape, wood);
    p.setPen(QPen(QColor(52, 20, 8), 1.0));
    p.drawPath(shape);
    // A gilt stud in the middle of the cap.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 174, 92));
    p.drawEllipse(QPointF(width / 2.0, top ? 5.5 : 5.0), 1.8, 1.8);
    p.end();
    return opaque(img);
}

// A 1 x 12 strip stretched along a bar or header: a raised wooden rail, lit from above.
QImage rail(QColor wood, bool groove)
{
    QImage img(1, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y) {
        const float f = groove ? kGroove[static_cast<std::size_t>(y)] : 1.25f - 0.05f * static_cast<float>(y);
        img.setPixelColor(0, y, shade(wood, f));
    }
    img.setPixelColor(0, 11, shade(wood, 0.45f));
    if (!groove) img.setPixelColor(0, 0, shade(wood, 1.45f));
    return img;
}

}  // namespace

PictureList scrollbarPictures()
{
    return {
        {356, arrow(true)},    {357, rail(QColor(170, 96, 48), false)},
        {363, cap(11, false)}, {365, cap(kWidth, true)},
        {366, trackGround(1)}, {367, arrow(false)},
        {368, thumb()},        {369, rail(kGrooveWood, true)},
    };
}
