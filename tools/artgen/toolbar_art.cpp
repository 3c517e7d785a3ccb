#include "toolbar_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <numbers>

#include "wood.h"

namespace {

constexpr int kFace = 32;
constexpr int kFaces = 5;
// The game draws each label from row 22 of its face down past the face's last row, so the carved plate
// ends above it and leaves the lower rows a flat band with no rim for the letters to sit on.
constexpr qreal kPlateBottom = 20.5;
const QPointF kCarvingCentre(16.0, 9.5);

struct FaceSkin {
    int number;
    WoodStyle wood;
    QColor engraving;  // the carved icon
    QColor glint;      // the lit lower edge of a carving
    QColor band;       // the toolbar band the face stands on
    QColor labelBand;  // behind the label: in contrast with both its normal and its white pressed colour
};

// A square meander fret carved into every face. The buttons change their labels with the board's mode,
// so the faces carry an ornament rather than a picture of one command.
void drawFret(QPainter& p)
{
    QPainterPath fret;
    fret.moveTo(-5.5, 5.5);
    fret.lineTo(-5.5, -5.5);
    fret.lineTo(5.5, -5.5);
    fret.lineTo(5.5, 5.5);
    fret.lineTo(-2.0, 5.5);
    fret.lineTo(-2.0, -2.0);
    fret.lineTo(2.0, -2.0);
    fret.lineTo(2.0, 2.0);
    p.drawPath(fret);
}

void drawFace(QPainter& p, const FaceSkin& skin, int index)
{
    // The label band: flat, rounded at the cell's lower corners, under the plate's lower edge.
    QPainterPath band;
    band.addRoundedRect(QRectF(0.5, kPlateBottom - 4.0, kFace - 1.0, kFace - kPlateBottom + 3.5), 4, 4);
    p.fillPath(band, skin.labelBand);

    const QRectF plate(0.5, 0.5, kFace - 1.0, kPlateBottom);
    QPainterPath shape;
    shape.addRoundedRect(plate, 6, 6);
    QImage grain(kFace, kFace, QImage::Format_RGB32);
    paintWood(grain, grain.rect(), skin.wood, 41u + static_cast<unsigned>(index) * 7u, false);
    p.save();
    p.setClipPath(shape);
    p.drawImage(0, 0, grain);
    QLinearGradient light(0, 0, 0, kPlateBottom);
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
    // The carving: a lit line one pixel below the dark cut.
    p.save();
    p.translate(kCarvingCentre + QPointF(0.0, 1.0));
    p.setPen(QPen(skin.glint, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawFret(p);
    p.restore();
    p.save();
    p.translate(kCarvingCentre);
    p.setPen(QPen(skin.engraving, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawFret(p);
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
    return keyToMask(canvas, palette::FaceMask.as<QColor>(), skin.band);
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
    // The light skin's carving is in its label brown; that brown and the white held label both stand at
    // about 3:1 on the light skin's band.
    const FaceSkin lightSkin{345,
                             light,
                             palette::LabelBrown.as<QColor>(),
                             QColor(255, 236, 200, 170),
                             QColor(214, 160, 98),
                             QColor(190, 128, 68)};
    const FaceSkin darkSkin{
        355, dark, QColor(222, 196, 150), QColor(20, 6, 2, 170), QColor(88, 30, 12), QColor(46, 14, 5)};
    return {{lightSkin.number, faces(lightSkin)}, {darkSkin.number, faces(darkSkin)}};
}
