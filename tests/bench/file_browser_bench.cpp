// Opening the file browser on a large device tree: the whole folder walk,
// the tree, the root's file list and the layout, until it is on screen.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "filebrowser/game_file_dialog.h"
#include "platform/message_loop.h"
#include "platform/screen.h"
#include "tests/bench/bench_qt.h"

namespace {

// Qt with the device screen shown, as the browser opens on it.
void startQt()
{
    torvex::bench::startQt();
    platform::Screen::instance().show();
}

// 2,000 folders, 20 at the top with 9 below each and 9 below each of
// those, and 10,000 files: five in each folder, ".gam" and others.
void buildDeviceTree(const QString& root)
{
    int folders = 0;
    auto addFiles = [](const QString& folder) {
        for (int i = 0; i < 5; ++i) {
            QFile file(folder + QStringLiteral("/game%1.%2").arg(i).arg(i % 2 ? "gam" : "txt"));
            if (file.open(QIODevice::WriteOnly)) file.write("TORVEX");
        }
    };
    for (int a = 0; a < 20; ++a) {
        const QString top = root + QStringLiteral("/Folder %1").arg(a);
        QDir().mkpath(top);
        ++folders;
        addFiles(top);
        for (int b = 0; b < 9; ++b) {
            const QString middle = top + QStringLiteral("/Sub %1").arg(b);
            QDir().mkpath(middle);
            ++folders;
            addFiles(middle);
            for (int c = 0; c < 9 && folders < 2000; ++c) {
                const QString leaf = middle + QStringLiteral("/Leaf %1").arg(c);
                QDir().mkpath(leaf);
                ++folders;
                addFiles(leaf);
            }
        }
    }
    for (; folders < 2000; ++folders) {
        QDir().mkpath(root + QStringLiteral("/Extra %1").arg(folders));
        addFiles(root + QStringLiteral("/Extra %1").arg(folders));
    }
}

void BM_FileBrowserOpensOnALargeDevice(benchmark::State& state)
{
    startQt();
    QTemporaryDir root;
    buildDeviceTree(root.path());
    qputenv("TORVEX_DEVICE_ROOT", QFile::encodeName(root.path()));
    torvex::CGameFileDlg dialog;
    dialog.saveMode = torvex::FileDialogMode::Load;
    for (auto _ : state) {
        // Ends the browser as soon as its loop serves the first message.
        platform::postToUiThread([&dialog] { dialog.end(torvex::CGameFileDlg::ResultCancelled); });
        benchmark::DoNotOptimize(dialog.DoModal());
    }
    qunsetenv("TORVEX_DEVICE_ROOT");
}
BENCHMARK(BM_FileBrowserOpensOnALargeDevice)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
