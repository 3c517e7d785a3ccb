#pragma once

#include <QImage>
#include <QString>

#include "platform/geometry.h"

namespace platform {

// A picture in device pixels. Numbered pictures come from the compiled-in resources
// (":/bitmap/<number>"); a picture that fails to load is null and draws nothing.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(const QImage& image);

    static Bitmap load(int number);
    static Bitmap loadFile(const QString& path);

    bool isNull() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// Resource path of a numbered picture.
QString bitmapResourcePath(int number);

}  // namespace platform
