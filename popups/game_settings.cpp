#include "popups/game_settings.h"

#include "app/board_screen_globals.h"
#include "app/difficulty_commands.h"
#include "app/panel_table.h"
#include "app/player_state.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "engine/move_generation.h"
#include "engine/search.h"
#include "engine/setup_rules.h"
#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "popups/popup_kit.h"
#include "popups/two_list_dialog.h"

namespace torvex {

namespace {

const QString GameModeTexts[] = {
    QStringLiteral("Comp - Humn"),
    QStringLiteral("Humn - Comp"),
    QStringLiteral("Humn - Humn"),
};

TwoListButtons buttons;

const TwoListCaptions& captions()
{
    static const TwoListCaptions texts{DifficultyBoxId, QStringLiteral("Difficulty"), GameModeBoxId,
                                       QStringLiteral("Game mode")};
    return texts;
}

void init(platform::Window& dialog)
{
    placePopup(dialog, PopupPlace::TwoList);

    QString levels[DifficultyLevelCount];
    for (int i = 0; i < DifficultyLevelCount; ++i) levels[i] = QString::fromLatin1(difficultyLevels[i].text);
    fillTwoListBox(twoListBox(dialog, DifficultyBoxId), levels, DifficultyLevelCount,
                   difficultyIndexOfDepth(searchDepth));

    const int mode = theView ? theView->gameMode : -1;
    fillTwoListBox(twoListBox(dialog, GameModeBoxId), GameModeTexts, 3, mode >= 0 && mode <= 2 ? mode : -1);
}

bool fromPlay()
{
    return theView && theView->boardMode == Play;
}

void ok(platform::Window& dialog)
{
    const int mode = listSelection(dialog, GameModeBoxId);
    bool started = false;
    if (mode >= 0 && mode <= 2) {
        const int level = listSelection(dialog, DifficultyBoxId);
        started = applySettings(level, mode, fromPlay() ? 1 : 0) != 0 && theView && theView->applyStartsGame;
    }
    dialog.destroy();
    // The level and mode of a game that starts are the player's new choices.
    if (started) rememberSettingsNow(*theView);
    // A set-up position that leaves the player to move without a legal move
    // is decided already: it ends as a loaded decided game does. The
    // computer's own turn finds that out by itself.
    if (started && !platform::quitRequested()) {
        CTORVEXView& view = *theView;
        if (view.Game().turnStatus.load() == TurnStatus::HumanToMove && !hasLegalMove(view.Game()))
            view.EndGameWithoutReply();
    }
}

void cancel(platform::Window& dialog)
{
    const bool reopenMenu = fromPlay();
    settingsCancelled = true;
    dialog.destroy();
    if (reopenMenu) openPanel(MenuScreenTemplate, theView);
}

}  // namespace

int applySettings(int level, int mode, int standardStart)
{
    if (!theView) return 0;
    CTORVEXView& view = *theView;
    GameState& game = view.Game();

    // Steps 1 and 2. A refused position changes nothing; the dialog is still
    // open while the refusal is shown.
    if (!newGame(game, true, standardStart != 0)) {
        settingsCancelled = true;
        static const char refusal[] = "Illegal king's position";
        view.send(platform::WM_SHOW_MESSAGE, reinterpret_cast<std::uintptr_t>(refusal));
        return 0;
    }
    // Step 3. A game is set up.
    settingsCancelled = false;
    // Step 4. Play begins: clock from zero (and the move being timed with
    // it), play mode, nothing selected.
    if (view.applyStartsGame) {
        boardPainter.clockHours = 0;
        boardPainter.clockMinutes = 0;
        boardPainter.clockSeconds = 0;
        game.moveSeconds = 0;
        boardPainter.toolbarMode = Play;
        view.boardMode = Play;
        view.clocksPaused = false;
        view.selectedSquare = -1;
    }
    // Step 5. The level; none selected keeps the depth.
    const int depth = difficultyDepth(level);
    if (depth != 0) searchDepth = static_cast<std::int16_t>(depth);
    // Step 6. Who moves first: Dark and the computer, or Light.
    if (mode == ComputerFirst) {
        view.invalidate();
        game.turnStatus = TurnStatus::ComputerToMove;
        if (view.applyStartsGame) view.send(platform::WM_START_THINKING);
    } else {
        newGame(game, false, standardStart != 0);
        view.invalidate();
        game.turnStatus = TurnStatus::HumanToMove;
    }
    // Step 7. The mode is kept for the game.
    view.gameMode = static_cast<std::int8_t>(mode);
    return 1;
}

std::intptr_t GameSettingsProc(platform::Window& dialog, const platform::Message& message)
{
    return handleTwoListMessage(dialog, message, captions(), buttons, {&init, &ok, &cancel});
}

void registerGameSettings()
{
    if (!platform::findDialogTemplate(GameSettingsTemplate))
        platform::registerDialogTemplate(GameSettingsTemplate,
                                         twoListTemplate(DifficultyBoxId, GameModeBoxId));
    registerPanel(GameSettingsTemplate, &GameSettingsProc);
}

}  // namespace torvex
