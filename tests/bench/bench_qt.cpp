#include "tests/bench/bench_qt.h"

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QByteArray>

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

}  // namespace

void startQt()
{
    if (application()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        char folder[] = "/tmp/torvex-bench-XXXXXX";
        if (mkdtemp(folder)) qputenv("XDG_RUNTIME_DIR", folder);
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
}

}  // namespace torvex::bench
