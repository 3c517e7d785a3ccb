#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/panel_table.h"
#include "app/torvex_app.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "controls/skin_colors.h"
#include "controls/skin_list_ctrl.h"
#include "engine/game_moves.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "engine/setup_rules.h"
#include "platform/dialog.h"
#include "platform/list_view.h"
#include "platform/message_loop.h"
#include "platform/testing/test_driver.h"
#include "popups/popup_screens.h"
#include "popups/record_panel.h"
#include "tests/support/board_screen_support.h"

namespace torvex {

namespace {

namespace driver = platform::testing;

MoveRecord recorded(int from, int to, PieceKind kind, Side side, int seconds)
{
    MoveRecord move{};
    move.from = static_cast<std::uint8_t>(from);
    move.to = static_cast<std::uint8_t>(to);
    move.kind = kind;
    move.side = side;
    move.seconds = static_cast<std::int16_t>(seconds);
    return move;
}

TEST(MoveNotation, EveryKindAndDirectionForBothSides)
{
    struct Case {
        MoveRecord move;
        const char* text;
    };
    const Case cases[] = {
        {recorded(70, 67, Cannon, Light, 4), "C2-5(4s)"},
        {recorded(82, 65, Horse, Light, 12), "H8.7(12s)"},
        {recorded(27, 36, Pawn, Dark, 0), "P1.1(0s)"},
        {recorded(36, 0, Rook, Dark, 3), "R1/4(3s)"},
        // Light, files and rows from Light's own side.
        {recorded(81, 54, Rook, Light, 7), "R9.3(7s)"},
        {recorded(54, 81, Rook, Light, 7), "R9/3(7s)"},
        {recorded(63, 54, Pawn, Light, 1), "P9.1(1s)"},
        {recorded(45, 46, Pawn, Light, 1), "P9-8(1s)"},
        {recorded(64, 73, Cannon, Light, 2), "C8/1(2s)"},
        {recorded(65, 82, Horse, Light, 5), "H7/8(5s)"},
        {recorded(83, 67, Elephant, Light, 9), "E7.5(9s)"},
        {recorded(67, 83, Elephant, Light, 9), "E5/7(9s)"},
        {recorded(84, 76, Advisor, Light, 0), "A6.5(0s)"},
        {recorded(76, 86, Advisor, Light, 0), "A5/4(0s)"},
        {recorded(85, 84, King, Light, 3), "K5-6(3s)"},
        {recorded(76, 67, King, Light, 3), "K5.1(3s)"},
        // Dark, files and rows from Dark's own side.
        {recorded(1, 20, Horse, Dark, 6), "H2.3(6s)"},
        {recorded(20, 1, Horse, Dark, 6), "H3/2(6s)"},
        {recorded(22, 2, Elephant, Dark, 8), "E5/3(8s)"},
        {recorded(3, 13, Advisor, Dark, 2), "A4.5(2s)"},
        {recorded(19, 22, Cannon, Dark, 11), "C2-5(11s)"},
        {recorded(19, 82, Cannon, Dark, 11), "C2.7(11s)"},
        {recorded(13, 4, King, Dark, 1), "K5/1(1s)"},
        {recorded(8, 7, Rook, Dark, 125), "R9-8(125s)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moveNotation(c.move, QString()), QString::fromLatin1(c.text)) << c.text;
}

TEST(MoveNotation, DamagedKindRepeatsThePreviousText)
{
    const QString previous = QStringLiteral("C2-5(4s)");
    EXPECT_EQ(moveNotation(recorded(1, 20, 7, Dark, 6), previous), previous);
    EXPECT_EQ(moveNotation(recorded(1, 20, 200, Light, 6), QString()), QString());
}

// The real board screen with the real popups; the view's own clock is
// stopped so nothing ticks behind the test's back.
class RecordPanelTest : public testing::RunningBoardScreenTest {
protected:
    void SetUp() override
    {
        if (platform::quitRequested()) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            platform::runMainLoop();
        }
        registerRecordingPopups();
        startApp();
        driver::processEvents(20);
        ASSERT_EQ(theView, &view());
    }

    void TearDown() override
    {
        stopApp();
        driver::processEvents();
    }

    // Plays moves on the board as the record holds them, switching sides;
    // between two humans nobody waits for the computer.
    void play(const std::vector<std::pair<int, int>>& moves)
    {
        for (const auto& [from, to] : moves) {
            playMove(game(), static_cast<Square>(from), static_cast<Square>(to), false);
            switchSides(game());
            if (view().gameMode == TwoHumans) game().turnStatus = TurnStatus::HumanToMove;
        }
    }

    static platform::Dialog* panel() { return platform::Dialog::topModal(); }
    static platform::ListView* panelList()
    {
        return panel() ? panel()->itemAs<platform::ListView>(RecordListId) : nullptr;
    }
    static platform::Point centreOf(int buttonId)
    {
        const platform::Rect r = panel()->item(buttonId)->windowRect();
        return {r.left + 32, r.top + 10};
    }

    // Opens the panel with "Hstr", runs `inside` while it is open, then
    // taps its button (or leaves it open when buttonId is 0).
    void withPanel(const std::function<void()>& inside, int buttonId)
    {
        const platform::Point hstr = testing::buttonCentre(HistoryButton);
        QElapsedTimer opened;
        driver::Script s;
        // Steps must not process events themselves: the script's next step
        // would run inside them. A short wait lets the panel paint.
        s.tap(hstr.x, hstr.y)
            .waitForModal()
            .then([&] { opened.start(); })
            .waitFor([&] { return opened.elapsed() > 60; })
            .then(inside);
        if (buttonId != 0) {
            s.then([&] {
                 const platform::Point p = centreOf(buttonId);
                 driver::tap(p.x, p.y);
             }).waitForNoModal();
        }
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    }
};

// An opening both sides may play, starting with Light.
const std::vector<std::pair<int, int>> Opening = {
    {70, 67}, {1, 20}, {82, 65}, {7, 24}, {89, 80}, {0, 1}, {64, 73},
};

TEST_F(RecordPanelTest, ListsTwoMovesARow)
{
    for (const int count : {1, 2, 3, 64}) {
        SCOPED_TRACE(count);
        game().recordCount = static_cast<std::int16_t>(count);
        for (int i = 0; i < count; ++i)
            game().record[i] = recorded(27, 36, Pawn, i % 2 == 0 ? Light : Dark, i);
        withPanel(
            [&] {
                platform::ListView* list = panelList();
                ASSERT_NE(list, nullptr);
                EXPECT_EQ(list->columnCount(), 2);
                EXPECT_EQ(list->itemCount(), (count + 1) / 2);
                for (int i = 0; i < count; ++i)
                    EXPECT_EQ(list->itemText(i / 2, i % 2), moveNotation(game().record[i], QString())) << i;
                if (count % 2 == 1) {
                    EXPECT_TRUE(list->itemText(count / 2, 1).isEmpty());
                }
                EXPECT_EQ(list->textColor(), platform::rgb(222, 222, 222));
                EXPECT_EQ(list->backgroundColor(), platform::rgb(173, 80, 96));
                EXPECT_TRUE(list->fullRowSelect());
            },
            RecordCloseButtonId);
        EXPECT_EQ(game().recordCount, count);
    }
}

TEST_F(RecordPanelTest, DamagedCountListsNoMoreThanTheRecordHolds)
{
    game().recordCount = 70;
    for (int i = 0; i < RecordCapacity; ++i) game().record[i] = recorded(27, 36, Pawn, Dark, i);
    withPanel([] { EXPECT_EQ(panelList()->itemCount(), RecordCapacity / 2); }, RecordCloseButtonId);
}

TEST_F(RecordPanelTest, OpensCentredAboveTheToolbarWithItsList)
{
    view().gameMode = TwoHumans;
    play({Opening.begin(), Opening.end()});
    struct Case {
        int skin;
        platform::Color labels;
    };
    for (const Case c : {Case{0, platform::rgb(127, 42, 1)}, Case{1, platform::rgb(174, 0, 0)}}) {
        SCOPED_TRACE(c.skin);
        boardPainter.SetSkin(c.skin);
        withPanel(
            [&] {
                const platform::Rect r = panel()->windowRect();
                EXPECT_EQ(r.left, (240 - r.width()) / 2);
                EXPECT_EQ(r.top, (290 - r.height()) / 2);
                const QImage screen = driver::grabScreen();
                const platform::Rect listRect = panelList()->windowRect();
                // The list's empty part below the rows shows the skin colour.
                const QRgb below = screen.pixel(listRect.left + 40, listRect.bottom - 30) & 0xFFFFFFu;
                EXPECT_EQ(below, platform::rgb(173, 80, 96).toQRgb() & 0xFFFFFFu);
                for (const int button : {RecordUndoButtonId, RecordCloseButtonId}) {
                    const platform::Rect place = panel()->item(button)->windowRect();
                    const platform::Rect face = platform::Rect::fromSize(place.left, place.top, 64, 20);
                    int labelPixels = 0;
                    for (int y = face.top; y < face.bottom; ++y)
                        for (int x = face.left; x < face.right; ++x)
                            if ((screen.pixel(x, y) & 0xFFFFFFu) == (c.labels.toQRgb() & 0xFFFFFFu))
                                ++labelPixels;
                    EXPECT_GT(labelPixels, 10) << "label of button " << button;
                }
            },
            RecordCloseButtonId);
    }
}

// The row a player picks is the one Undo takes back from: it must be seen,
// with its moves readable, in either skin.
TEST_F(RecordPanelTest, TappedRowIsHighlightedAndReadableInBothSkins)
{
    view().gameMode = TwoHumans;
    play({Opening.begin(), Opening.begin() + 6});
    const auto count = [](const QImage& screen, const platform::Rect& r, platform::Color colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((screen.pixel(x, y) & 0xFFFFFFu) == (colour.toQRgb() & 0xFFFFFFu)) ++n;
        return n;
    };
    for (const int skin : {0, 1}) {
        SCOPED_TRACE(skin);
        boardPainter.SetSkin(skin);
        const platform::Point hstr = testing::buttonCentre(HistoryButton);
        QElapsedTimer waited;
        QImage screen;
        platform::Rect picked, above;
        int selected = -1;
        const auto rowOnScreen = [](int row) {
            platform::ListView* list = panelList();
            const platform::Rect shown = list->windowRect();
            const platform::Rect r = list->itemRect(row).translated(shown.left, shown.top);
            // Inside the row, clear of a frame's offset.
            return platform::Rect{r.left + 2, r.top + 2, r.left + 2 * RecordColumnWidth - 2, r.bottom - 2};
        };
        driver::Script s;
        s.tap(hstr.x, hstr.y)
            .waitForModal()
            .then([&] { waited.start(); })
            .waitFor([&] { return waited.elapsed() > 60; })
            .then([&] {
                panelList()->tapItem(1);
                waited.start();
            })
            .waitFor([&] { return waited.elapsed() > 60; })
            .then([&] {
                screen = driver::grabScreen();
                picked = rowOnScreen(1);
                above = rowOnScreen(0);
                const platform::ListView* list = panelList();
                ASSERT_NE(list, nullptr);
                selected = list->selectionMark();
                const platform::Point close = centreOf(RecordCloseButtonId);
                driver::tap(close.x, close.y);
            })
            .waitForNoModal();
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
        ASSERT_FALSE(picked.isEmpty());
        EXPECT_GT(count(screen, picked, SkinSelectedBackground), picked.width() * picked.height() / 2);
        EXPECT_GT(count(screen, picked, platform::rgb(222, 222, 222)), 10) << "the moves can be read";
        EXPECT_EQ(count(screen, picked, platform::rgb(173, 80, 96)), 0);
        EXPECT_EQ(count(screen, above, SkinSelectedBackground), 0);
        EXPECT_EQ(selected, 1);
    }
}

TEST_F(RecordPanelTest, UndoTakesBackTheSelectedRowAndEveryRowBelow)
{
    view().gameMode = TwoHumans;
    struct Case {
        const char* what;
        int moves;
        int row;
        int left;
    };
    const Case cases[] = {
        {"last row holding one move", 7, 3, 6},
        {"last row holding two moves", 6, 2, 4},
        {"rows 1 to 3 of 7 moves", 7, 1, 2},
        {"every row", 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame(game(), false, true);
        play({Opening.begin(), Opening.begin() + c.moves});
        GameState expected;
        newGame(expected, false, true);
        for (auto ply = Opening.begin(); ply != Opening.begin() + c.left; ++ply) {
            playMove(expected, static_cast<Square>(ply->first), static_cast<Square>(ply->second), false);
            switchSides(expected);
        }
        withPanel([&] { panelList()->tapItem(c.row); }, RecordUndoButtonId);
        EXPECT_EQ(game().recordCount, c.left);
        EXPECT_EQ(game().sideToMove, expected.sideToMove);
        for (int sq = 0; sq < BoardSquares; ++sq) {
            EXPECT_EQ(game().boardKind[sq], expected.boardKind[sq]) << sq;
            EXPECT_EQ(game().boardSide[sq], expected.boardSide[sq]) << sq;
        }
        EXPECT_FALSE(view().clocksPaused);
        EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove) << "two humans play on";
    }
}

TEST_F(RecordPanelTest, UndoWithNoRowSelectedOnlyEndsThePause)
{
    view().gameMode = HumanFirst;
    play({Opening.begin(), Opening.begin() + 4});
    ASSERT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    withPanel([] {}, RecordUndoButtonId);
    EXPECT_EQ(game().recordCount, 4);
    EXPECT_FALSE(view().clocksPaused);
    EXPECT_FALSE(view().ThinkingRunning());

    // With the computer to move, as a stopped search leaves it, it moves.
    play({Opening.begin() + 4, Opening.begin() + 5});
    ASSERT_EQ(game().turnStatus, TurnStatus::ComputerToMove);
    withPanel([] {}, RecordUndoButtonId);
    ASSERT_TRUE(waitForComputer());
    EXPECT_EQ(game().recordCount, 6);
}

TEST_F(RecordPanelTest, AgainstTheComputerItRepliesWhenItIsLeftToMove)
{
    // The computer opened: after three moves the human is to move, and the
    // last row holds the computer's second move alone.
    view().gameMode = ComputerFirst;
    newGame(game(), true, true);
    game().turnStatus = TurnStatus::HumanToMove;
    const std::vector<std::pair<int, int>> moves = {{1, 20}, {70, 67}, {7, 24}};
    for (const auto& [from, to] : moves) {
        playMove(game(), static_cast<Square>(from), static_cast<Square>(to), false);
        switchSides(game());
    }
    game().turnStatus = TurnStatus::HumanToMove;
    withPanel([] { panelList()->tapItem(1); }, RecordUndoButtonId);
    // The computer's move was taken back, so it moves again at once.
    ASSERT_TRUE(waitForComputer());
    EXPECT_EQ(game().recordCount, 3);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);

    // The human opened: taking back a full row leaves the human to move,
    // and nothing starts.
    newGame(game(), false, true);
    view().gameMode = HumanFirst;
    play({Opening.begin(), Opening.begin() + 4});
    ASSERT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    withPanel([] { panelList()->tapItem(1); }, RecordUndoButtonId);
    EXPECT_EQ(game().recordCount, 2);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_FALSE(view().ThinkingRunning());
}

TEST_F(RecordPanelTest, FinishedGameStaysStoppedAfterUndo)
{
    view().gameMode = HumanFirst;
    play({Opening.begin(), Opening.begin() + 5});
    game().turnStatus = TurnStatus::GameOver;
    view().clocksPaused = true;
    withPanel([] { panelList()->tapItem(2); }, RecordUndoButtonId);
    EXPECT_EQ(game().recordCount, 4);
    EXPECT_EQ(game().turnStatus, TurnStatus::GameOverTakenBack);
    withPanel([] { panelList()->tapItem(1); }, RecordUndoButtonId);
    EXPECT_EQ(game().recordCount, 2);
    EXPECT_EQ(game().turnStatus, TurnStatus::GameOverTakenBack) << "two take-backs flip it back and forth";
    EXPECT_FALSE(view().ThinkingRunning());

    // Two humans play on after the game ended.
    view().gameMode = TwoHumans;
    game().turnStatus = TurnStatus::GameOver;
    withPanel([] { panelList()->tapItem(0); }, RecordUndoButtonId);
    EXPECT_EQ(game().recordCount, 0);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
}

TEST_F(RecordPanelTest, CloseLetsTheComputerMoveWhenItIsToMove)
{
    view().gameMode = HumanFirst;
    play({Opening.begin(), Opening.begin() + 3});
    ASSERT_EQ(game().turnStatus, TurnStatus::ComputerToMove);
    withPanel([] {}, RecordCloseButtonId);
    EXPECT_FALSE(view().clocksPaused);
    EXPECT_EQ(view().boardMode, Play);
    ASSERT_TRUE(waitForComputer());
    EXPECT_EQ(game().recordCount, 4);
}

// Close starts the next search from inside the popup the ended thread asked
// for; that search waits for the UI, which must not wait for it in turn.
TEST_F(RecordPanelTest, CloseRestartsTheSearchThatHstrInterrupted)
{
    view().gameMode = HumanFirst;
    // Deep enough that "Hstr" comes while the computer still thinks.
    searchDepth = 6;
    const platform::Point from{(70 % 9) * 27 + 13, (70 / 9) * 27 + 18};
    const platform::Point to{(67 % 9) * 27 + 13, (67 / 9) * 27 + 18};
    driver::tap(from.x, from.y);
    driver::tap(to.x, to.y);
    ASSERT_EQ(game().turnStatus, TurnStatus::ComputerToMove);
    ASSERT_TRUE(view().ThinkingRunning());
    withPanel(
        [&] {
            EXPECT_EQ(game().turnStatus, TurnStatus::ComputerToMove) << "the search stopped before its move";
            EXPECT_EQ(game().recordCount, 1);
            EXPECT_TRUE(view().clocksPaused);
            searchDepth = 3;
        },
        RecordCloseButtonId);
    EXPECT_FALSE(view().clocksPaused);
    ASSERT_TRUE(waitForComputer());
    EXPECT_EQ(game().recordCount, 2);
}

TEST_F(RecordPanelTest, EveryOpeningAttachesTheOneListAnew)
{
    view().gameMode = TwoHumans;
    play({Opening.begin(), Opening.end()});
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        withPanel(
            [&] {
                CSkinListCtrl& skinned = RecordList();
                EXPECT_EQ(skinned.GetListView(), panelList());
                const platform::Rect list = panelList()->rectInParent();
                EXPECT_EQ(skinned.VerticalBar().rectInParent(),
                          platform::Rect::fromSize(list.right - 13, list.top + 1, 13, list.height() - 2));
                EXPECT_EQ(skinned.HorizontalBar().rectInParent(),
                          platform::Rect::fromSize(list.left, list.bottom - 13, list.width() - 13, 12));
                EXPECT_TRUE(skinned.VerticalBar().isVisible());
            },
            RecordCloseButtonId);
        EXPECT_EQ(RecordList().GetListView(), nullptr) << "the closed panel's list is not reached";
    }
}

}  // namespace

}  // namespace torvex
