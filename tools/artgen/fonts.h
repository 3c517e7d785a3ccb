#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

// A brush-style CJK font for the piece characters and the river text (a plain CJK font when the brush
// font is not installed).
QFont brushFont(int pixelSize);

// A bold serif for the Latin lettering of the logo.
QFont serifFont(int pixelSize, bool bold);

// Draws `text` with its ink box centred on `centre`, thickened by a stroke of `weight` pixels (the brush
// font is light at small sizes).
void drawCentredGlyphs(QPainter& p, const QPointF& centre, const QString& text, const QFont& font, QColor ink,
                       qreal weight);
