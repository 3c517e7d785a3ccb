#include "app/torvex_view.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>

#include "app/board_screen_globals.h"
#include "app/difficulty_commands.h"
#include "app/game_sounds.h"
#include "app/input_panel.h"
#include "app/menu_commands.h"
#include "app/torvex_doc.h"
#include "engine/attack.h"
#include "platform/message_loop.h"
#include "platform/screen_keys.h"

namespace torvex {

namespace {

constexpr int ViewTimer = 1;
constexpr int ViewTimerPeriod = 1000;
// How long a hint stays on the board.
constexpr int HintTimer = 2;
constexpr int HintTimerPeriod = 3000;

}  // namespace

// The thinking thread's way to the board screen: each call crosses to the UI
// thread and waits there until handled. Once the view is closing the calls
// still return, but nothing of the screen is touched.
class CTORVEXView::ThreadLink : public BoardScreenLink {
public:
    explicit ThreadLink(CTORVEXView& owner) : view(owner) {}

    void redrawSquare(Square square) override
    {
        view.send(platform::WM_REDRAW_SQUARE, static_cast<std::uint16_t>(square));
    }
    void showMessage(const char* text) override
    {
        view.send(platform::WM_SHOW_MESSAGE, reinterpret_cast<std::uintptr_t>(text));
    }
    void openRequestedPanel() override { view.send(platform::WM_OPEN_PANEL); }
    void playWinSound() override
    {
        platform::runOnUiThreadBlocking([this] {
            if (!view.Closing()) view.PlayWinSound();
        });
    }
    void pauseClocks() override
    {
        platform::runOnUiThreadBlocking([this] { view.clocksPaused = true; });
    }
    void showHint(Square from, Square to) override
    {
        platform::runOnUiThreadBlocking([this, from, to] {
            if (!view.Closing()) view.ShowHint(from, to);
        });
    }
    void notifyThinkingEnded() override { view.post(platform::WM_THINKING_ENDED); }

private:
    CTORVEXView& view;
};

CTORVEXView::CTORVEXView(CTORVEXDoc& viewedDocument)
    : document(viewedDocument),
      link(std::make_unique<ThreadLink>(*this)),
      thinking(
          std::make_unique<ThinkingThread>(viewedDocument.game, *link, [this] { ServeUiWhileWaiting(); })),
      markBoard(std::make_unique<GameState>())
{
}

CTORVEXView::~CTORVEXView()
{
    closing = true;
    // Stops a search still running and waits for its thread, serving the UI.
    thinking.reset();
    link.reset();
    if (theView == this) theView = nullptr;
}

void CTORVEXView::StopThinking()
{
    thinking->abortAndWait();
}

GameState& CTORVEXView::Game() const
{
    return document.game;
}

bool CTORVEXView::Closing() const
{
    return closing || platform::quitRequested();
}

std::intptr_t CTORVEXView::handleMessage(const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgCreate:
            setTimer(ViewTimer, ViewTimerPeriod);
            platform::setScreenKeyHandler(
                [this](int key, Qt::KeyboardModifiers modifiers) { return OnKey(key, modifiers); });
            return 0;
        case platform::MsgDestroy:
            OnDestroy();
            return 0;
        case platform::MsgPaint:
            if (message.paint) OnDraw(*message.paint);
            return 0;
        case platform::MsgTimer:
            if (message.wParam == HintTimer) {
                HideHint();
                return 0;
            }
            OnTimer();
            return defaultHandling(message);
        case platform::MsgStylusDown:
            OnStylusDown(platform::stylusPoint(message));
            return 0;
        case platform::MsgStylusUp:
            OnStylusUp();
            return 0;
        case platform::MsgCommand:
            OnCommand(platform::commandId(message));
            return 0;
        case platform::WM_START_THINKING:
            OnStartThinking();
            return 0;
        case platform::WM_REDRAW_SQUARE:
            if (Closing()) return 0;
            // The sender waits meanwhile: its board is complete and holds still.
            CopyShownBoard();
            RedrawSquare(static_cast<Square>(static_cast<std::uint16_t>(message.wParam)));
            return 0;
        case platform::WM_OPEN_PANEL:
            OnOpenPanel();
            return 0;
        case platform::WM_SHOW_MESSAGE:
            return OnShowMessage(reinterpret_cast<const char*>(message.wParam));
        case platform::WM_THINKING_ENDED:
            OnThinkingEnded();
            return 0;
        default:
            return defaultHandling(message);
    }
}

void CTORVEXView::OnDraw(platform::DrawContext& dc)
{
    if (!theView) theView = this;
    if (!theDocument) theDocument = &document;
    // While the thread may be playing its move, the paint reads the board as
    // the thread last showed it, never the squares it is writing.
    const bool threadOwnsBoard = thinking->isRunning();
    const PieceKind* kinds = threadOwnsBoard ? shownKinds : Game().boardKind;
    const Side* sides = threadOwnsBoard ? shownSides : Game().boardSide;
    boardPainter.DrawScreen(dc, kinds, sides, selectedSquare, CurrentMarks());
}

BoardMarks CTORVEXView::CurrentMarks() const
{
    BoardMarks marks;
    if (boardMode == Setup) return marks;
    const GameState& game = Game();
    // While the thread may be playing its move the marks follow the board it last showed.
    const bool threadOwnsBoard = thinking->isRunning();
    const PieceKind* kinds = threadOwnsBoard ? shownKinds : game.boardKind;
    const Side* sides = threadOwnsBoard ? shownSides : game.boardSide;
    const int count = threadOwnsBoard ? shownRecordCount : game.recordCount;
    std::int16_t side = threadOwnsBoard ? shownSideToMove : game.sideToMove;
    if (count > 0 && count <= RecordCapacity) {
        const MoveRecord& last = threadOwnsBoard ? shownLastMove : game.record[count - 1];
        marks.lastFrom = last.from;
        marks.lastTo = last.to;
        // Once a move is on the board the other side is to move, sides switched or not.
        side = static_cast<std::int16_t>(1 - last.side);
    }
    marks.hintFrom = hintFrom;
    marks.hintTo = hintTo;
    if (side != Dark && side != Light) return marks;
    for (int s = 0; s < BoardSquares; ++s) {
        markBoard->searchKind[s] = kinds[s];
        markBoard->searchSideOf[s] = sides[s];
    }
    for (Square s = 0; s < BoardSquares; ++s) {
        if (kinds[s] != King || sides[s] != side) continue;
        if (isAttacked(*markBoard, s, side)) marks.checkedKing = s;
        break;
    }
    return marks;
}

void CTORVEXView::ShowHint(Square from, Square to)
{
    hintFrom = from;
    hintTo = to;
    setTimer(HintTimer, HintTimerPeriod);
    RefreshMarks();
}

void CTORVEXView::HideHint()
{
    killTimer(HintTimer);
    if (!HintShown()) return;
    hintFrom = -1;
    hintTo = -1;
    RefreshMarks();
}

void CTORVEXView::RefreshMarks()
{
    const BoardMarks marks = CurrentMarks();
    if (marks == drawnMarks) return;
    for (const BoardMarks& m : {drawnMarks, marks})
        for (const Square s : {m.lastFrom, m.lastTo, m.checkedKing, m.hintFrom, m.hintTo})
            if (s >= 0 && s < BoardSquares) invalidate(boardPainter.SquareRect(s));
    drawnMarks = marks;
}

void CTORVEXView::OnDestroy()
{
    closing = true;
    platform::setScreenKeyHandler({});
    // No waiting here: the thread may be inside a popup further down this
    // very stack. It is asked to stop quietly and joined when the view goes.
    thinking->runWhenIdle({});
    moveInputPanel(InputPanelHomeBottom);
}

void CTORVEXView::OnCommand(int commandId)
{
    if (const int depth = difficultyCommandDepth(commandId); depth != 0) {
        ChooseDifficulty(static_cast<std::int16_t>(depth));
        return;
    }
    if (commandId >= CommandSkin1 && commandId <= CommandSkin6) {
        boardPainter.SetSkin(commandId - CommandSkin1);
        invalidate();
    }
}

void CTORVEXView::RedrawSquare(Square square)
{
    invalidate(boardPainter.SquareRect(square));
    // A square changes when a move is played or taken back: the marks move with it.
    RefreshMarks();
}

void CTORVEXView::PlayWinSound()
{
    playWinSoundFile();
}

bool CTORVEXView::PumpOneMessage()
{
    return platform::pumpOneMessage();
}

void CTORVEXView::ServeUiWhileWaiting()
{
    if (!platform::quitRequested()) {
        platform::pumpOneMessage();
        return;
    }
    // The main loop has ended: keep answering the thread's calls until it is done.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void CTORVEXView::CopyShownBoard()
{
    const GameState& game = Game();
    for (int i = 0; i < BoardSquares; ++i) {
        shownKinds[i] = game.boardKind[i];
        shownSides[i] = game.boardSide[i];
    }
    shownRecordCount = game.recordCount;
    if (game.recordCount > 0 && game.recordCount <= RecordCapacity)
        shownLastMove = game.record[game.recordCount - 1];
    shownSideToMove = game.sideToMove;
}

void CTORVEXView::TakeMenuSnapshot()
{
    GameState& game = Game();
    // A running thread may be writing the board; it is taken again when the
    // popup opens after the thread has stopped.
    const bool threadOwnsBoard = thinking->isRunning();
    for (int i = 0; i < BoardSquares; ++i) {
        savedKinds[i] = threadOwnsBoard ? shownKinds[i] : game.boardKind[i];
        savedSides[i] = threadOwnsBoard ? shownSides[i] : game.boardSide[i];
    }
    savedStatus = game.turnStatus.load();
    savedSideToMove = game.sideToMove;
    savedOtherSide = game.otherSide;
}

}  // namespace torvex
