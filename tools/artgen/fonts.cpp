/*
 * Builds the fonts for drawn lettering and paints text as outlines, which places it by visible
 * ink, not by baseline or advance width.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

QFont brushFont(int pixelSize)
{
    QFont font;
    font.setFamilies({"AR PL UKai CN", "AR PL UKai TW", "WenQuanYi Zen Hei"});
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont serifFont(int pixelSize, bool bold)
{
    QFont font("Liberation Serif");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void drawCentredGlyphs(QPainter& p, const QPointF& centre, const QString& text, const QFont& font, QColor ink,
                       qreal weight)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    // The text starts at the origin, so this box gives its ink offset, which the translation
    // cancels.
    const QRectF box = path.boundingRect();
    path.translate(centre - box.center());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, ink);
    // The stroke straddles the outline: weight 0.45 adds about 0.225 pixels per side.
    if (weight > 0) p.strokePath(path, QPen(ink, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.restore();
}
