#include "toolbar_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <numbers>

#include "wood.h"

namespace {

constexpr int kFace = 32;
constexpr int kFaces = 5;
const QPointF kIconCentre(16.0, 11.0);  // the label takes the lower third

struct FaceSkin {
    int number;
    WoodStyle wood;
    QColor engraving;  // the carved icon
    QColor glint;      // the lit lower edge of a carving
    QColor band;       // the toolbar band the face stands on
};

void drawMenuIcon(QPainter& p)
{
    for (int i = -1; i <= 1; ++i) p.drawLine(QPointF(-5.5, i * 3.5), QPointF(5.5, i * 3.5));
}

void drawUndoIcon(QPainter& p)
{
    QPainterPath arc;
    arc.moveTo(-3.5, -2.5);
    arc.lineTo(1.5, -2.5);
    arc.cubicTo(7.0, -2.5, 7.0, 5.5, 1.5, 5.5);
    arc.lineTo(-2.0, 5.5);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(-6.5, -2.5);
    head.lineTo(-2.5, -6.5);
    head.lineTo(-2.5, 1.5);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

void drawHistoryIcon(QPainter& p)
{
    p.drawRoundedRect(QRectF(-5.0, -6.5, 10.0, 13.0), 1.5, 1.5);
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(-2.5, -3.0 + i * 3.0), QPointF(2.5, -3.0 + i * 3.0));
}

void drawReplayIcon(QPainter& p)
{
    QPainterPath ring;
    ring.arcMoveTo(QRectF(-6.5, -6.5, 13.0, 13.0), 120);
    ring.arcTo(QRectF(-6.5, -6.5, 13.0, 13.0), 120, 280);
    p.drawPath(ring);
    QPainterPath play;
    play.moveTo(-2.0, -3.5);
    play.lineTo(3.5, 0.0);
    play.lineTo(-2.0, 3.5);
    play.closeSubpath();
    p.fillPath(play, p.pen().color());
}

void drawExitIcon(QPainter& p)
{
    p.drawLine(QPointF(-4.5, -4.5), QPointF(4.5, 4.5));
    p.drawLine(QPointF(4.5, -4.5), QPointF(-4.5, 4.5));
}

using IconPainter = void (*)(QPainter&);
constexpr IconPainter kIcons[kFaces] = {drawMenuIcon, drawUndoIcon, drawHistoryIcon, drawReplayIcon,
                                        drawExitIcon};

void drawFace(QPainter& p, const FaceSkin& skin, int index)
{
    const QRectF plate(0.5, 0.5, kFace - 1.0, kFace - 1.0);
    QPainterPath shape;
    shape.addRoundedRect(plate, 6, 6);
    QImage grain(kFace, kFace, QImage::Format_RGB32);
    paintWood(grain, grain.rect(), skin.wood, 41u + static_cast<unsigned>(index) * 7u, false);
    p.save();
    p.setClipPath(shape);
    p.drawImage(0, 0, grain);
    QLinearGradient light(0, 0, 0, kFace);
    light.setColorAt(0.0, QColor(255, 255, 255, 70));
    light.setColorAt(0.5, QColor(255, 255, 255, 0));
    light.setColorAt(1.0, QColor(0, 0, 0, 60));
    p.fillPath(shape, light);
    p.restore();
    // Bevel: a lit upper-left edge and a shaded lower-right edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(shade(skin.wood.dark, 0.55f), 1.0));
    p.drawPath(shape);
    QPainterPath inner;
    inner.addRoundedRect(plate.adjusted(1.0, 1.0, -1.0, -1.0), 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 80), 1.0));
    p.drawPath(inner);
    // The carved icon: a lit line one pixel below the dark cut.
    p.save();
    p.translate(kIconCentre + QPointF(0.0, 1.0));
    p.setPen(QPen(skin.glint, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    kIcons[index](p);
    p.restore();
    p.save();
    p.translate(kIconCentre);
    p.setPen(QPen(skin.engraving, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    kIcons[index](p);
    p.restore();
}

QImage faces(const FaceSkin& skin)
{
    QImage canvas = makeCanvas(kFace * kFaces, kFace);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kFaces; ++i) {
        p.save();
        p.translate(i * kFace, 0);
        drawFace(p, skin, i);
        p.restore();
    }
    p.end();
    return keyToMask(canvas, Qt::white, skin.band);
}

}  // namespace

PictureList toolbarPictures()
{
    WoodStyle light = lightWood();
    light.light = QColor(246, 214, 160);
    light.dark = QColor(214, 166, 104);
    light.rings = 2.0f;
    light.fibreRows = 10;
    WoodStyle dark = darkWood();
    dark.light = QColor(112, 42, 18);
    dark.dark = QColor(72, 24, 10);
    dark.rings = 2.0f;
    dark.fibreRows = 10;
    const FaceSkin lightSkin{345, light, QColor(127, 42, 1), QColor(255, 236, 200, 170),
                             QColor(214, 160, 98)};
    const FaceSkin darkSkin{355, dark, QColor(222, 196, 150), QColor(20, 6, 2, 170), QColor(88, 30, 12)};
    return {{lightSkin.number, faces(lightSkin)}, {darkSkin.number, faces(darkSkin)}};
}
