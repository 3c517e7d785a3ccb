/*
 * Paints the folder tree's icons as vector shapes on transparent canvases and pairs each with its
 * picture number. Each drawing function makes both states of its icon from one flag, so the states
 * share size and outline.
 */
#include "icon_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 16;
const QColor kOutline(110, 62, 14);

QImage folder(bool open)
{
    QImage img = makeCanvas(kSize, kSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOutline, 1.0));
    QPainterPath back;
    // Half-pixel coordinates centre the 1-pixel pen on a pixel: a line at y 3.5 fills row 3
    // sharply instead of smearing over two rows.
    back.moveTo(1.5, 3.5);
    back.lineTo(6.0, 3.5);
    back.lineTo(7.5, 5.0);
    back.lineTo(14.5, 5.0);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setBrush(QColor(226, 172, 70));
    p.drawPath(back);
    QPainterPath front;
    if (open) {
        // The open flap leans: its top edge sits 2.5 pixels right of its bottom edge, which leaves
        // part of the back panel showing.
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.0, 13.5);
        front.lineTo(1.0, 13.5);
    } else {
        front.moveTo(1.5, 6.5);
        front.lineTo(14.5, 6.5);
        front.lineTo(14.5, 13.5);
        front.lineTo(1.5, 13.5);
    }
    front.closeSubpath();
    QLinearGradient face(0, 6, 0, 14);
    face.setColorAt(0.0, QColor(255, 224, 130));
    face.setColorAt(1.0, QColor(236, 180, 70));
    p.setBrush(face);
    p.drawPath(front);
    return img;
}

// A small handheld with its screen; the selected form lights the screen.
QImage device(bool selected)
{
    QImage img = makeCanvas(kSize, kSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 52), 1.0));
    QLinearGradient body(0, 0, kSize, 0);
    body.setColorAt(0.0, QColor(170, 176, 190));
    body.setColorAt(1.0, QColor(110, 116, 132));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(3.5, 0.5, 9.0, 15.0), 2.0, 2.0);
    // Without a pen the screen and button keep their exact size.
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? QColor(120, 200, 255) : QColor(50, 84, 110));
    p.drawRect(QRectF(5.0, 2.5, 6.0, 7.5));
    p.setBrush(QColor(60, 60, 70));
    p.drawEllipse(QPointF(8.0, 12.8), 1.3, 1.3);
    return img;
}

}  // namespace

PictureList iconPictures()
{
    // The flag order differs between the pairs: the plain folder comes first, but the selected
    // device does.
    return {{164, folder(false)}, {165, folder(true)}, {166, device(true)}, {167, device(false)}};
}
