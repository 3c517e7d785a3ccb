#include "app/game_file_commands.h"

#include <filesystem>
#include <string>

#include <QFile>

#include "app/board_painter.h"
#include "app/panel_table.h"
#include "app/torvex_view.h"
#include "engine/search.h"
#include "filebrowser/game_file_dialog.h"
#include "platform/device_files.h"
#include "platform/message.h"
#include "platform/message_loop.h"
#include "savegame/game_file.h"
#include "savegame/save_path.h"

namespace torvex {

namespace {

// The message box shows the text at its first paint and empties it there.
void showResult(CTORVEXView& view, GameFileResult result)
{
    view.messageText = std::string(gameFileMessage(result));
    openPanel(MessageBoxTemplate, &view);
}

GameFileBrowser& browserStandIn()
{
    static GameFileBrowser browser;
    return browser;
}

GameClock clockOnScreen()
{
    return {boardPainter.clockHours, boardPainter.clockMinutes, boardPainter.clockSeconds};
}

// The loaded game goes on the board; the board screen starts from a clean
// selection and running clocks, and the computer moves if it is to.
void takeLoadedGame(CTORVEXView& view, const SavedGame& game)
{
    view.PutSavedGame(game);
    view.GoOnWithGame();
}

}  // namespace

bool browseForGameFile(CTORVEXView& view, FileDialogMode mode)
{
    if (browserStandIn()) return browserStandIn()(view, mode);
    view.fileDialog.saveMode = mode;
    return view.fileDialog.DoModal() == CGameFileDlg::ResultAccepted;
}

void setGameFileBrowser(GameFileBrowser browser)
{
    browserStandIn() = std::move(browser);
}

GameFileResult runSaveCommand(CTORVEXView& view, const QString& chosenPath)
{
    const QString savePath = QString::fromStdString(gameSavePath(chosenPath.toStdString()));
    const auto entry = platform::openDeviceEntry(savePath);
    const SaveSource source = view.boardMode == Setup ? SaveSource::Setup : SaveSource::Play;
    const GameFileResult result =
        entry ? saveGameAt(entry->folder(), entry->name(), view.Game(), clockOnScreen(), searchDepth, source)
              : GameFileResult::CantCreate;
    showResult(view, result);
    return result;
}

GameFileResult runLoadCommand(CTORVEXView& view, const QString& chosenPath)
{
    const auto entry = platform::openDeviceEntry(chosenPath);
    GameFileContents contents = entry ? readGameFileAt(entry->folder(), entry->name())
                                      : GameFileContents{GameFileResult::CantOpen, {}};
    if (contents.result != GameFileResult::Loaded || !contents.game) {
        const GameFileResult refusal =
            contents.result == GameFileResult::Loaded ? GameFileResult::InvalidType : contents.result;
        showResult(view, refusal);
        return refusal;
    }
    const SavedGame game = *contents.game;
    if (!view.ThinkingRunning()) {
        takeLoadedGame(view, game);
        return GameFileResult::Loaded;
    }
    // A search still runs on the old game: it is stopped first, and the game
    // changes only once its thread has ended and the stop has settled.
    view.ResetWhenIdle(
        [&view, game] { platform::postToUiThread([&view, game] { takeLoadedGame(view, game); }); });
    return GameFileResult::Loaded;
}

GameFileResult runSaveCommand(CTORVEXView& view, const CGameFileDlg& fileDialog)
{
    return runSaveCommand(view, fileDialog.chosenPath);
}

GameFileResult runLoadCommand(CTORVEXView& view, const CGameFileDlg& fileDialog)
{
    return runLoadCommand(view, fileDialog.chosenPath);
}

}  // namespace torvex
