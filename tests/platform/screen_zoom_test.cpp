#include <gtest/gtest.h>

#include "platform/screen.h"

namespace platform {
namespace {

TEST(ScreenZoom, LargestWholeZoomThatFits)
{
    struct Case {
        int width;
        int height;
        int zoom;
    };
    // Height is what limits a portrait screen on a landscape desktop; some rows go to the title bar.
    const Case cases[] = {
        {1920, 1080, 3}, {1920, 1030, 2}, {3840, 2160, 6}, {1024, 768, 2},
        {800, 600, 1},   {640, 400, 1},   {200, 200, 1},   {1080, 1920, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(zoomToFit(c.width, c.height), c.zoom) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace platform
