#include "popup_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>

#include "fonts.h"
#include "noise.h"
#include "wood.h"

namespace {

const QColor kCornerMask = palette::CornerMask.as<QColor>();
const QColor kFaceMask = palette::FaceMask.as<QColor>();
const QColor kFrameBody(112, 52, 22);   // mid tone of the carved frame, what corners sit on
const QColor kPopupWood(196, 138, 82);  // between the two tiles, what faces sit on

// A seamless 32 x 32 wood tile; low contrast, since a small tile repeated shows any strong figure.
QImage tile(WoodStyle wood, QColor light, QColor dark, unsigned seed)
{
    QImage img(32, 32, QImage::Format_RGB32);
    wood.light = light;
    wood.dark = dark;
    wood.rings = 2.0f;
    wood.warp = 0.25f;
    wood.ringWeight = 0.15f;
    wood.fibreWeight = 0.6f;
    wood.fibreColumns = 1;
    wood.fibreRows = 16;
    paintWood(img, img.rect(), wood, seed, true);
    return img;
}

// Cross-sections of the carved frame mouldings: a dark groove and a gilt bead on both sides of a rounded
// rosewood body. They are symmetric because one strip serves both opposite sides of the frame; the
// vertical strip's last column is never shown, so its profile is centred on the first five.
constexpr std::array<QRgb, 6> kHorizontalProfile = {qRgb(52, 20, 8),   qRgb(206, 160, 84), qRgb(150, 76, 34),
                                                    qRgb(134, 64, 28), qRgb(196, 150, 78), qRgb(52, 20, 8)};
constexpr std::array<QRgb, 6> kVerticalProfile = {qRgb(52, 20, 8),    qRgb(206, 160, 84), qRgb(146, 72, 32),
                                                  qRgb(196, 150, 78), qRgb(52, 20, 8),    qRgb(52, 20, 8)};

// A moulding strip: `length` pixels along the frame with the profile across it; the grain along the
// length repeats exactly, so strips tile end to end.
QImage moulding(int length, bool horizontal)
{
    const auto& profile = horizontal ? kHorizontalProfile : kVerticalProfile;
    const int across = static_cast<int>(profile.size());
    QImage img(horizontal ? length : across, horizontal ? across : length, QImage::Format_RGB32);
    for (int a = 0; a < across; ++a) {
        for (int l = 0; l < length; ++l) {
            const float grain = fractalNoise(static_cast<float>(l) * 8.0f / static_cast<float>(length),
                                             static_cast<float>(a) * 0.7f, 91u, 3, {8, 0});
            const QColor c = shade(QColor(profile[static_cast<std::size_t>(a)]), 0.86f + 0.28f * grain);
            if (horizontal)
                img.setPixelColor(l, a, c);
            else
                img.setPixelColor(a, l, c);
        }
    }
    return img;
}

// The top-left corner ornament in a w x h cell: a gilt bronze bracket over the frame with pointed arm
// tips, a fillet arc joining the arms and a boss at the corner.
QImage cornerCanvas(int w, int h, qreal arm)
{
    QImage canvas = makeCanvas(w, h);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal tip = arm * 1.1;
    QPainterPath bracket;
    bracket.moveTo(0.5, 0.5);
    bracket.lineTo(w - tip, 0.5);
    bracket.lineTo(w - 0.5, arm * 0.5);
    bracket.lineTo(w - tip, arm);
    bracket.lineTo(arm, arm);
    bracket.lineTo(arm, h - tip);
    bracket.lineTo(arm * 0.5, h - 0.5);
    bracket.lineTo(0.5, h - tip);
    bracket.closeSubpath();
    const qreal fillet = arm * 1.5;
    QPainterPath arc;
    arc.moveTo(arm, arm + fillet + 2.0);
    arc.quadTo(arm, arm, arm + fillet + 2.0, arm);
    arc.lineTo(arm + fillet + 2.0, arm + 2.2);
    arc.quadTo(arm + 2.2, arm + 2.2, arm + 2.2, arm + fillet + 2.0);
    arc.closeSubpath();
    QPainterPath shape = bracket.united(arc);
    const qreal bossRadius = arm * 0.95;
    const QPointF boss(arm * 0.95, arm * 0.95);
    shape.addEllipse(boss, bossRadius, bossRadius);
    shape = shape.simplified();
    QLinearGradient gilt(0, 0, w, h);
    gilt.setColorAt(0.0, QColor(250, 222, 140));
    gilt.setColorAt(0.45, QColor(206, 150, 62));
    gilt.setColorAt(1.0, QColor(130, 80, 28));
    p.fillPath(shape, gilt);
    p.setPen(QPen(QColor(70, 36, 8), 1.0));
    p.drawPath(shape);
    // A chased groove along the bracket's middle and a lit boss.
    p.setPen(QPen(QColor(120, 70, 20, 200), 0.8));
    p.drawLine(QPointF(arm * 2.0, arm * 0.5), QPointF(w - tip - 1.0, arm * 0.5));
    p.drawLine(QPointF(arm * 0.5, arm * 2.0), QPointF(arm * 0.5, h - tip - 1.0));
    QRadialGradient shine(boss - QPointF(bossRadius * 0.35, bossRadius * 0.35), bossRadius * 1.2);
    shine.setColorAt(0.0, QColor(255, 246, 200));
    shine.setColorAt(0.5, QColor(222, 170, 80));
    shine.setColorAt(1.0, QColor(120, 70, 20));
    p.setBrush(shine);
    p.setPen(QPen(QColor(70, 36, 8), 0.9));
    p.drawEllipse(boss, bossRadius * 0.62, bossRadius * 0.62);
    return canvas;
}

// Four cells, top-left, top-right, bottom-left, bottom-right: mirror images of one ornament.
QImage corners(int w, int h, qreal arm)
{
    const QImage topLeft = cornerCanvas(w, h, arm);
    QImage canvas = makeCanvas(4 * w, h);
    QPainter p(&canvas);
    p.drawImage(0, 0, topLeft);
    p.drawImage(w, 0, topLeft.mirrored(true, false));
    p.drawImage(2 * w, 0, topLeft.mirrored(false, true));
    p.drawImage(3 * w, 0, topLeft.mirrored(true, true));
    p.end();
    return keyToMask(canvas, kCornerMask, kFrameBody);
}

// A raised, lacquered bar with rounded ends: light enough for dark-brown and white labels alike.
QImage face(int w, int h, qreal radius)
{
    QImage canvas = makeCanvas(w, h);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(0.5, 0.5, w - 1.0, h - 1.0);
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    QImage grain(w, h, QImage::Format_RGB32);
    WoodStyle wood = lightWood();
    // A mid tone: the dark brown label and the white one of a held button both read on it.
    wood.light = QColor(206, 144, 78);
    wood.dark = QColor(184, 122, 58);
    wood.rings = 2.0f;
    wood.fibreRows = 8;
    wood.fibreColumns = 4;
    paintWood(grain, grain.rect(), wood, 61u + static_cast<unsigned>(w), false);
    p.save();
    p.setClipPath(shape);
    p.drawImage(0, 0, grain);
    QLinearGradient bevel(0, 0, 0, h);
    bevel.setColorAt(0.0, QColor(255, 250, 230, 120));
    bevel.setColorAt(0.35, QColor(255, 255, 255, 0));
    bevel.setColorAt(0.8, QColor(0, 0, 0, 0));
    bevel.setColorAt(1.0, QColor(60, 20, 0, 110));
    p.fillPath(shape, bevel);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(84, 36, 10), 1.0));
    p.drawPath(shape);
    QPainterPath inner;
    inner.addRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
    p.setPen(QPen(QColor(255, 240, 205, 110), 1.0));
    p.drawPath(inner);
    p.end();
    return keyToMask(canvas, kFaceMask, kPopupWood);
}

QImage logo()
{
    constexpr int kW = 96, kH = 26;
    QImage img(kW, kH, QImage::Format_ARGB32);
    img.fill(QColor(92, 14, 8));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient lacquer(0, 0, 0, kH);
    lacquer.setColorAt(0.0, QColor(190, 36, 22));
    lacquer.setColorAt(1.0, QColor(120, 16, 10));
    p.fillRect(img.rect(), lacquer);
    const QColor gold(238, 196, 104);
    p.setPen(QPen(gold, 1.0));
    p.drawRect(QRectF(1.5, 1.5, kW - 3.0, kH - 3.0));
    p.setPen(QPen(QColor(255, 226, 150, 120), 1.0));
    p.drawRect(QRectF(3.5, 3.5, kW - 7.0, kH - 7.0));
    // Diamond studs at both ends.
    for (qreal cx : {8.0, kW - 8.0}) {
        QPainterPath stud;
        stud.moveTo(cx, kH / 2.0 - 4.0);
        stud.lineTo(cx + 3.0, kH / 2.0);
        stud.lineTo(cx, kH / 2.0 + 4.0);
        stud.lineTo(cx - 3.0, kH / 2.0);
        stud.closeSubpath();
        p.fillPath(stud, gold);
    }
    QFont font = serifFont(15, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(font);
    const QRectF text(14, 0, kW - 28, kH);
    p.setPen(QColor(60, 6, 2, 200));
    p.drawText(text.translated(0.8, 0.8), Qt::AlignCenter, QStringLiteral("TORVEX"));
    p.setPen(gold);
    p.drawText(text, Qt::AlignCenter, QStringLiteral("TORVEX"));
    p.end();
    return opaque(img);
}

}  // namespace

PictureList popupPictures()
{
    return {
        {333, tile(lightWood(), QColor(238, 206, 158), QColor(214, 172, 114), 101u)},
        {378, tile(darkWood(), QColor(150, 60, 28), QColor(112, 40, 16), 103u)},
        {338, moulding(64, true)},
        {344, moulding(64, false)},
        {343, corners(34, 39, 8.0)},
        {351, corners(21, 26, 5.5)},
        {336, face(115, 23, 8.0)},
        {347, face(64, 23, 7.0)},
        {382, logo()},
    };
}
