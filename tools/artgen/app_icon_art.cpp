#include "app_icon_art.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cstdio>

#include "fonts.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

const QColor kGold(238, 196, 104);

// Drawn at any size from one set of proportions, so every size is the same picture.
QImage appIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal s = size;
    // Small sizes use the whole square; large ones leave the margin desktop themes expect.
    const qreal margin = size <= 24 ? 0.0 : s / 16.0;
    const QRectF plate(margin, margin, s - 2 * margin, s - 2 * margin);
    const qreal radius = plate.width() * 0.16;
    QPainterPath shape;
    shape.addRoundedRect(plate, radius, radius);
    QLinearGradient lacquer(0, plate.top(), 0, plate.bottom());
    lacquer.setColorAt(0.0, QColor(190, 36, 22));
    lacquer.setColorAt(1.0, QColor(120, 16, 10));
    p.fillPath(shape, lacquer);

    // The logo's double gold frame, where there is room for two lines.
    const qreal line = std::max(1.0, s / 48.0);
    p.setPen(QPen(kGold, line));
    const qreal inset1 = line * 1.5;
    QPainterPath frame;
    frame.addRoundedRect(plate.adjusted(inset1, inset1, -inset1, -inset1), radius - inset1, radius - inset1);
    p.drawPath(frame);
    if (size >= 32) {
        const qreal inset2 = line * 3.5;
        p.setPen(QPen(QColor(255, 226, 150, 120), line));
        QPainterPath inner;
        inner.addRoundedRect(plate.adjusted(inset2, inset2, -inset2, -inset2), radius - inset2,
                             radius - inset2);
        p.drawPath(inner);
    }

    // A piece: boxwood disc, gold ring, and the logo's first letter in the lacquer red.
    const QPointF centre = plate.center();
    const qreal discRadius = plate.width() * (size <= 24 ? 0.40 : 0.34);
    QRadialGradient face(centre - QPointF(discRadius * 0.3, discRadius * 0.3), discRadius * 1.4);
    face.setColorAt(0.0, QColor(252, 234, 196));
    face.setColorAt(1.0, QColor(214, 170, 110));
    p.setPen(QPen(kGold, std::max(1.0, s / 32.0)));
    p.setBrush(face);
    p.drawEllipse(centre, discRadius, discRadius);
    QFont font = serifFont(std::max(8, static_cast<int>(discRadius * 1.45)), true);
    p.setFont(font);
    p.setPen(QColor(150, 20, 12));
    p.drawText(QRectF(centre.x() - discRadius, centre.y() - discRadius, 2 * discRadius, 2 * discRadius),
               Qt::AlignCenter, QStringLiteral("T"));
    p.end();
    return img;
}

}  // namespace

std::vector<AppIcon> appIcons()
{
    std::vector<AppIcon> icons;
    for (int size : kSizes) icons.push_back({size, appIcon(size)});
    return icons;
}

bool writeAppIcons(const QString& iconFolder)
{
    const QDir dir(iconFolder);
    if (!dir.mkpath(".")) return false;
    for (const AppIcon& icon : appIcons()) {
        const QString path = dir.filePath(QStringLiteral("torvex-%1.png").arg(icon.size));
        if (!icon.image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}
