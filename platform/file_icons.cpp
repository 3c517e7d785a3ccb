#include "platform/file_icons.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace platform {

namespace {

constexpr int kSmallIconSize = 16;

// The desktop style's document picture, or a plain page when the style has none.
QImage documentIcon()
{
    QImage picture;
    if (QStyle* style = QApplication::style()) {
        picture = style->standardIcon(QStyle::SP_FileIcon)
                      .pixmap(kSmallIconSize, kSmallIconSize)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32);
    }
    if (picture.size() == QSize(kSmallIconSize, kSmallIconSize)) return picture;
    picture = QImage(kSmallIconSize, kSmallIconSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 1; y < 15; ++y) {
        for (int x = 3; x < 13; ++x) {
            const bool edge = y == 1 || y == 14 || x == 3 || x == 12;
            picture.setPixel(x, y, edge ? qRgb(64, 64, 64) : qRgb(255, 255, 255));
        }
    }
    return picture;
}

}  // namespace

const ImageList& systemSmallIcons()
{
    static const ImageList icons = [] {
        ImageList list(kSmallIconSize, kSmallIconSize);
        list.addImage(documentIcon());
        return list;
    }();
    return icons;
}

// Every normal file shows the one document picture, whatever its name.
int systemSmallIconIndex(const QString& /*fileName*/)
{
    return 0;
}

}  // namespace platform
