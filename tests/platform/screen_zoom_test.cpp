#include <gtest/gtest.h>

#include <QString>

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
    // Height is what limits a portrait screen on a landscape desktop; 32 rows go to the title bar.
    const Case cases[] = {
        {1920, 1080, 3}, {1920, 1030, 3}, {1920, 990, 2}, {3840, 2160, 6}, {1280, 1024, 3}, {1280, 991, 2},
        {1280, 992, 3},  {1024, 768, 2},  {800, 600, 1},  {640, 400, 1},   {200, 200, 1},   {1080, 1920, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(zoomToFit(c.width, c.height), c.zoom) << c.width << "x" << c.height;
}

// The free area of the screen (without its panels) against TORVEX_ZOOM: a request is honoured
// whenever its window fits, and a refusal says which window does not fit which area.
TEST(ScreenZoom, RequestedZoomOnScreensOfEverySize)
{
    struct Case {
        int width;
        int height;
        const char* requested;
        int zoom;
        const char* warning;  // empty: none
    };
    const Case cases[] = {
        {1280, 1024, "", 3, ""},
        {1280, 1024, "3", 3, ""},
        {1280, 1024, "2", 2, ""},
        {1280, 1024, "4", 3,
         "TORVEX_ZOOM=4 makes a 960 x 1280 window, which with its title bar does not fit the 1280 x 1024 the "
         "screen leaves free; using 3"},
        {1920, 1053, "3", 3, ""},
        {1920, 1053, "", 3, ""},
        {1366, 740, "3", 2,
         "TORVEX_ZOOM=3 makes a 720 x 960 window, which with its title bar does not fit the 1366 x 740 the "
         "screen leaves free; using 2"},
        {3840, 2128, "", 6, ""},
        {800, 600, "", 1, ""},
        {800, 600, "2", 1,
         "TORVEX_ZOOM=2 makes a 480 x 640 window, which with its title bar does not fit the 800 x 600 the "
         "screen leaves free; using 1"},
        {1280, 1024, "big", 3, "TORVEX_ZOOM=big is not a whole number from 1 up; using the automatic zoom 3"},
    };
    for (const Case& c : cases) {
        QString warning;
        EXPECT_EQ(zoomForScreen(QString::fromLatin1(c.requested), c.width, c.height, warning), c.zoom)
            << c.width << "x" << c.height << " TORVEX_ZOOM=" << c.requested;
        EXPECT_EQ(warning.toStdString(), c.warning) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace platform
