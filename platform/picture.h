#pragma once

#include "platform/bitmap.h"
#include "platform/window.h"

namespace platform {

// Shows a numbered picture at its top-left corner, unscaled; the control takes the picture's size.
class Picture : public Window {
public:
    explicit Picture(int pictureNumber);
    const Bitmap& bitmap() const { return bitmap_; }

protected:
    void widgetCreated() override;
    std::intptr_t handleMessage(const Message& message) override;

private:
    Bitmap bitmap_;
};

}  // namespace platform
