#include "tests/bench/bench_qt.h"

#include <memory>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "platform/screen.h"
#include "platform/sound.h"
#include "res/resources.h"

namespace torvex::bench {
namespace {

std::unique_ptr<QApplication>& application()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

// The private runtime folder Qt wants when the environment names none; removed with Qt, or at
// the latest when the program ends.
std::unique_ptr<QTemporaryDir>& runtimeFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

}  // namespace

void startQt()
{
    if (application()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder() = std::make_unique<QTemporaryDir>();
        if (runtimeFolder()->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder()->path()));
    }
    static int argc = 1;
    static char name[] = "torvex_bench";
    static char* argv[] = {name, nullptr};
    application() = std::make_unique<QApplication>(argc, argv);
    platform::initializePlatform();
    torvexInitResources();
}

void stopQt()
{
    if (!application()) return;
    platform::finishLoadingSounds();
    application().reset();
    if (runtimeFolder()) {
        runtimeFolder().reset();
        qunsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace torvex::bench
