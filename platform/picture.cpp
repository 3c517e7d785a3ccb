#include "platform/picture.h"

#include <QWidget>

#include "platform/draw_context.h"

namespace platform {

Picture::Picture(int pictureNumber) : bitmap_(Bitmap::load(pictureNumber)) {}

// Taps on a picture belong to the window beneath it, as on the device.
void Picture::widgetCreated()
{
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::intptr_t Picture::handleMessage(const Message& message)
{
    switch (message.id) {
        case MsgCreate:
            if (!bitmap_.isNull()) {
                const Rect r = rectInParent();
                move(Rect::fromSize(r.left, r.top, bitmap_.width(), bitmap_.height()), false);
            }
            return 0;
        case MsgPaint:
            if (bitmap_.isNull())
                message.paint->fillSolid(clientRect(), rgb(255, 255, 255));
            else
                message.paint->blit(0, 0, bitmap_);
            return 0;
        default:
            return defaultHandling(message);
    }
}

}  // namespace platform
