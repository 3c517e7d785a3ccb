#include "platform/bitmap.h"

#include <map>

namespace platform {

Bitmap::Bitmap(QImage image)
{
    // Pictures are opaque 24-bit pixels; alpha would change what a copy puts on the screen.
    if (!image.isNull()) image_ = image.convertToFormat(QImage::Format_RGB32);
}

QString bitmapResourcePath(int number)
{
    return QStringLiteral(":/bitmap/%1").arg(number);
}

Bitmap Bitmap::load(int number)
{
    return Bitmap(QImage(bitmapResourcePath(number)));
}

Bitmap Bitmap::loadFile(const QString& path)
{
    return Bitmap(QImage(path));
}

}  // namespace platform
