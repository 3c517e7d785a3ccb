#include "platform/bitmap.h"

#include <map>
#include <mutex>

namespace platform {

Bitmap::Bitmap(const QImage& image)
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
    // Decoded once: paints load their pictures every time, and a picture resource never changes.
    static std::mutex mutex;
    static std::map<int, Bitmap> decoded;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = decoded.find(number);
    if (it != decoded.end()) return it->second;
    Bitmap bitmap(QImage(bitmapResourcePath(number)));
    if (!bitmap.isNull()) decoded.emplace(number, bitmap);
    return bitmap;
}

Bitmap Bitmap::loadFile(const QString& path)
{
    return Bitmap(QImage(path));
}

}  // namespace platform
