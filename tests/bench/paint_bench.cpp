// A full repaint of the board screen: board picture, toolbar, clock and all
// pieces, drawn into memory and through the view's own paint.
#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include "app/board_painter.h"
#include "app/torvex_app.h"
#include "app/torvex_view.h"
#include "engine/game_state.h"
#include "engine/setup_rules.h"
#include "platform/draw_context.h"
#include "platform/screen.h"
#include "tests/bench/bench_qt.h"

namespace {

void BM_DrawScreenIntoMemory(benchmark::State& state)
{
    torvex::bench::startQt();
    torvex::boardPainter.InitLayout();
    auto game = std::make_unique<torvex::GameState>();
    torvex::newGame(*game, false, true);
    platform::MemoryContext dc(platform::kScreenWidth, platform::kScreenHeight);
    for (auto _ : state) {
        torvex::boardPainter.DrawScreen(dc, game->boardKind, game->boardSide, 70);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawScreenIntoMemory)->Unit(benchmark::kMicrosecond);

void BM_ViewFullRepaint(benchmark::State& state)
{
    torvex::bench::startQt();
    torvex::CTORVEXApp app;
    if (!app.InitInstance()) {
        state.SkipWithError("the board screen did not start");
        return;
    }
    torvex::CTORVEXView& view = *app.View();
    view.killTimer(1);
    // Until the screen is exposed Qt paints nothing.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (auto _ : state) view.widget()->repaint();
    app.ExitInstance();
}
BENCHMARK(BM_ViewFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
