// The main of every UI test: Qt on the offscreen platform at zoom 1, the layer started, the screen shown.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/screen.h"
#include "platform/sound.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::initializePlatform();
    platform::Screen::instance().show();
    const int result = RUN_ALL_TESTS();
    platform::finishLoadingSounds();
    return result;
}
