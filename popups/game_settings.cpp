#include "popups/game_settings.h"

#include "app/board_screen_globals.h"
#include "app/difficulty_commands.h"
#include "app/hosted_engine.h"
#include "app/panel_table.h"
#include "app/player_state.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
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

    // The engine's levels follow "Hard" once it has answered its handshake;
    // a check not yet made starts now and lists them at the next opening.
    HostedEngine& engine = HostedEngine::instance();
    engine.checkInBackground();
    const int count = engine.offered() ? ListedLevelCount : DifficultyCount;
    QString levels[ListedLevelCount];
    for (int i = 0; i < count; ++i) levels[i] = QString::fromLatin1(listedLevelName(i));
    const int shown = listedLevelIndex(searchDepth);
    fillTwoListBox(twoListBox(dialog, DifficultyBoxId), levels, count, shown < count ? shown : -1);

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
        started = applySettings(level, static_cast<GameMode>(mode), fromPlay()) && theView &&
                  theView->applyStartsGame;
    }
    dialog.destroy();
    // The level and mode of a game that starts are the player's new choices.
    if (started) rememberSettingsNow(*theView);
    // A set-up position that leaves the player to move without a legal move
    // is decided already: it ends as a loaded decided game does. The
    // computer's own turn finds that out by itself.
    if (started && !platform::quitRequested()) theView->EndGameIfNoReply();
}

void cancel(platform::Window& dialog)
{
    const bool reopenMenu = fromPlay();
    settingsCancelled = true;
    dialog.destroy();
    if (reopenMenu) openPanel(MenuScreenTemplate, theView);
}

}  // namespace

bool applySettings(int level, GameMode mode, bool fromStartingPosition)
{
    if (!theView) return false;
    GameStart start;
    // None selected keeps the depth.
    start.depth = listedLevelCode(level);
    start.mode = mode;
    start.fromStartingPosition = fromStartingPosition;
    return theView->StartGame(start);
}

std::intptr_t GameSettingsProc(platform::Window& dialog, const platform::Message& message)
{
    return handleTwoListMessage(dialog, message, captions(), buttons, {&init, &ok, &cancel});
}

void registerGameSettings()
{
    platform::registerDialogTemplateOnce(GameSettingsTemplate,
                                         twoListTemplate(DifficultyBoxId, GameModeBoxId));
    registerPanel(GameSettingsTemplate, &GameSettingsProc);
}

}  // namespace torvex
