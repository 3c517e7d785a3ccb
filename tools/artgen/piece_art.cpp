#include "piece_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "fonts.h"
#include "wood.h"

namespace {

constexpr int kCell = 25;
constexpr int kCells = 15;
constexpr qreal kRadius = 11.6;
const QPointF kCentre(12.5, 12.5);

const QColor kLightInk(184, 26, 16);
const QColor kDarkInk(28, 22, 20);
// The selection mark, cell 14: corner brackets in this blue round a thin white halo.
const QColor kSelectionMark(24, 110, 230);
const QColor kSelectionHalo(255, 255, 255, 150);

// Kinds in cell order: pawn, advisor, elephant, horse, cannon, rook, king.
const char16_t* const kLightCharacters[] = {u"兵", u"仕", u"相", u"傌", u"炮", u"俥", u"帥"};
const char16_t* const kDarkCharacters[] = {u"卒", u"士", u"象", u"馬", u"砲", u"車", u"將"};

// The disc's face: pale boxwood with a faint grain, lit from the upper left.
QImage discFace()
{
    QImage grain(kCell, kCell, QImage::Format_RGB32);
    WoodStyle wood = lightWood();
    wood.light = QColor(250, 226, 182);
    wood.dark = QColor(226, 186, 128);
    wood.rings = 3.0f;
    wood.fibreRows = 12;
    wood.fibreWeight = 0.35f;
    paintWood(grain, grain.rect(), wood, 5u, false);
    QImage face = makeCanvas(kCell, kCell);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(kCentre, kRadius, kRadius);
    p.setClipPath(disc);
    p.drawImage(0, 0, grain);
    QRadialGradient light(QPointF(9.0, 8.0), 16.0);
    light.setColorAt(0.0, QColor(255, 250, 235, 90));
    light.setColorAt(0.6, QColor(255, 240, 210, 0));
    light.setColorAt(1.0, QColor(110, 60, 20, 90));
    p.fillPath(disc, light);
    return face;
}

// One piece disc with `character` in `ink`, centred in a transparent 25 x 25 canvas.
QImage pieceCanvas(const QString& character, QColor ink)
{
    static const QImage face = discFace();
    QImage canvas = makeCanvas(kCell, kCell);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Soft shadow to the lower right, so the disc stands on the board.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 16, 0, 110));
    p.drawEllipse(kCentre + QPointF(0.5, 0.8), kRadius, kRadius);
    p.drawImage(0, 0, face);
    // Rim: a darker turned edge with a highlight along the upper left.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 88, 40), 1.2));
    p.drawEllipse(kCentre, kRadius - 0.6, kRadius - 0.6);
    p.setPen(QPen(QColor(255, 246, 222, 160), 0.8));
    p.drawArc(QRectF(kCentre.x() - kRadius + 1.6, kCentre.y() - kRadius + 1.6, 2 * kRadius - 3.2,
                     2 * kRadius - 3.2),
              60 * 16, 120 * 16);
    // Engraved inner ring in the side's colour.
    QColor ring = ink;
    ring.setAlphaF(0.85f);
    p.setPen(QPen(ring, 0.9));
    p.drawEllipse(kCentre, kRadius - 2.7, kRadius - 2.7);
    drawCentredGlyphs(p, kCentre, character, brushFont(15), ink, 0.45);
    return canvas;
}

// Corner brackets and a thin halo: the only parts not hidden by the piece drawn over the mark.
QImage selectionCanvas()
{
    QImage canvas = makeCanvas(kCell, kCell);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kSelectionHalo, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kCentre, kRadius + 0.6, kRadius + 0.6);
    p.setRenderHint(QPainter::Antialiasing, false);
    constexpr int kArm = 7;
    constexpr int kThick = 2;
    for (int cx : {0, kCell - kThick}) {
        for (int cy : {0, kCell - kThick}) {
            const int hx = cx == 0 ? 0 : kCell - kArm;
            const int vy = cy == 0 ? 0 : kCell - kArm;
            p.fillRect(QRect(hx, cy, kArm, kThick), kSelectionMark);
            p.fillRect(QRect(cx, vy, kThick, kArm), kSelectionMark);
        }
    }
    return canvas;
}

QImage strip(QColor mask)
{
    QImage canvas = makeCanvas(kCell * kCells, kCell);
    QPainter p(&canvas);
    for (int kind = 0; kind < 7; ++kind) {
        p.drawImage(kind * kCell, 0, pieceCanvas(QString::fromUtf16(kLightCharacters[kind]), kLightInk));
        p.drawImage((kind + 7) * kCell, 0, pieceCanvas(QString::fromUtf16(kDarkCharacters[kind]), kDarkInk));
    }
    p.drawImage(14 * kCell, 0, selectionCanvas());
    p.end();
    return keyToMask(canvas, mask, mask);
}

}  // namespace

PictureList piecePictures()
{
    return {{183, strip(palette::LightPieceMask.as<QColor>())},
            {184, strip(palette::DarkPieceMask.as<QColor>())}};
}
