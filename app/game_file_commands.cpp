#include "app/game_file_commands.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <QFile>

#include "app/board_painter.h"
#include "app/panel_table.h"
#include "app/torvex_view.h"
#include "engine/search.h"
#include "filebrowser/game_file_dialog.h"
#include "filebrowser/game_file_name.h"
#include "platform/device_files.h"
#include "platform/message.h"
#include "platform/message_loop.h"
#include "records/record_file.h"
#include "savegame/game_file.h"
#include "savegame/game_text.h"

namespace torvex {

namespace {

// The message box shows the text at its first paint and empties it there.
void showMessage(CTORVEXView& view, std::string text)
{
    view.messageText = std::move(text);
    openPanel(MessageBoxTemplate, &view);
}

void showResult(CTORVEXView& view, GameFileResult result)
{
    showMessage(view, std::string(gameFileMessage(result)));
}

// A reason of the record reader as the message box shows it: a sentence
// of its own, so its first letter is a capital.
std::string reasonMessage(std::string reason)
{
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    return reason;
}

// What a load read from the file: the game, or the refusal and its message.
struct LoadedFile {
    GameFileContents contents;
    std::string message;  // the refusal's message when it is not the result's own
};

// A PGN file (or a FEN in one), read in the device folder the walk opened
// and imported as `torvex-cli import` imports it: its first game. The game
// then goes through the ".gam" reader's own checks, written as the import
// would save it, so that it is taken exactly as a saved game would be.
LoadedFile readPgnFileAt(const platform::DeviceFolderEntry& entry)
{
    std::string text;
    std::string reason;
    struct stat identity {};
    const interop::RecordRead read =
        interop::readRecordFile(entry.folder(), entry.name(), interop::RecordLinks::Refuse,
                                interop::MaxRecordFileBytes, text, identity, reason);
    if (read == interop::RecordRead::TooLarge)
        return {{GameFileResult::CantOpen, {}},
                "Can't open a file over " + std::to_string(interop::MaxRecordFileBytes >> 20) + " MB"};
    if (read != interop::RecordRead::Read) return {{GameFileResult::CantOpen, {}}, {}};
    const interop::RecordGames games = interop::splitRecordText(text);
    SavedGame imported;
    interop::ImportNotes notes;
    // The screen has room for the move and what is wrong with it, not for
    // what the other count of ranks met.
    if (!interop::importRecordGame(games, 1, imported, reason, &notes))
        return {{GameFileResult::InvalidType, {}},
                reasonMessage(notes.briefReason.empty() ? reason : notes.briefReason)};
    const std::optional<SavedGame> game = readGame(writeGame(imported));
    if (!game) return {{GameFileResult::InvalidType, {}}, {}};
    return {{GameFileResult::Loaded, game}, {}};
}

LoadedFile readLoadedFile(const QString& chosenPath)
{
    const auto entry = platform::openDeviceEntry(chosenPath);
    if (!entry) return {{GameFileResult::CantOpen, {}}, {}};
    if (isPgnFilePath(entry->name())) return readPgnFileAt(*entry);
    return {readGameFileAt(entry->folder(), entry->name()), {}};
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

// Saves at a path the name rule has made already.
GameFileResult saveAtPath(CTORVEXView& view, const QString& savePath)
{
    const auto entry = platform::openDeviceEntry(savePath);
    const SaveSource source = view.boardMode == Setup ? SaveSource::Setup : SaveSource::Play;
    const GameFileResult result =
        entry ? saveGameAt(entry->folder(), entry->name(), view.Game(), clockOnScreen(), searchDepth, source)
              : GameFileResult::CantCreate;
    showResult(view, result);
    return result;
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
    return saveAtPath(view, QString::fromStdString(gameSavePath(chosenPath.toStdString())));
}

GameFileResult runLoadCommand(CTORVEXView& view, const QString& chosenPath)
{
    const LoadedFile loaded = readLoadedFile(chosenPath);
    const GameFileContents& contents = loaded.contents;
    if (contents.result != GameFileResult::Loaded || !contents.game) {
        const GameFileResult refusal =
            contents.result == GameFileResult::Loaded ? GameFileResult::InvalidType : contents.result;
        if (loaded.message.empty())
            showResult(view, refusal);
        else
            showMessage(view, loaded.message);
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
    // The browser's answer has been through the name rule already.
    return saveAtPath(view, fileDialog.chosenPath);
}

GameFileResult runLoadCommand(CTORVEXView& view, const CGameFileDlg& fileDialog)
{
    return runLoadCommand(view, fileDialog.chosenPath);
}

}  // namespace torvex
