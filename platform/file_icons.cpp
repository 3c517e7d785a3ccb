#include "platform/file_icons.h"

#include <QImage>

namespace platform {

namespace {

constexpr int kSmallIconSize = 16;

// A sheet of paper with its top right corner folded over and four lines of
// writing, drawn pixel by pixel so that it looks the same on every desktop.
QImage documentIcon()
{
    constexpr int kLeft = 2, kRight = 13, kTop = 0, kBottom = 15, kFold = 4;
    const QRgb edge = qRgb(64, 64, 64);
    const QRgb paper = qRgb(255, 255, 255);
    const QRgb fold = qRgb(192, 192, 192);
    const QRgb writing = qRgb(0, 0, 160);
    QImage picture(kSmallIconSize, kSmallIconSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = kTop; y <= kBottom; ++y) {
        for (int x = kLeft; x <= kRight; ++x) {
            const int intoCorner = (x - (kRight - kFold)) - (y - kTop);  // > 0: cut off by the fold
            if (intoCorner > 0) continue;
            const bool border = x == kLeft || x == kRight || y == kTop || y == kBottom || intoCorner == 0;
            picture.setPixel(x, y, border ? edge : paper);
        }
    }
    // The flap of the folded corner lies on the paper below the fold.
    for (int y = kTop + 1; y <= kTop + kFold; ++y) {
        const int diagonal = kRight - kFold + y - kTop;
        for (int x = kRight - kFold; x <= diagonal; ++x) {
            const bool border = x == kRight - kFold || x == diagonal || y == kTop + kFold;
            picture.setPixel(x, y, border ? edge : fold);
        }
    }
    for (const int y : {6, 8, 10, 12}) {
        const int right = y == 12 ? kRight - 5 : kRight - 2;
        for (int x = kLeft + 2; x <= right; ++x) picture.setPixel(x, y, writing);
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
