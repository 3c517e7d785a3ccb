// A running board screen with the real menu screen, game settings dialog,
// piece palette, message box and save and load commands. The file browser
// is a stand-in that answers with a fixed path on a private device root.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "engine/game_state.h"
#include "filebrowser/game_file_dialog.h"
#include "platform/geometry.h"
#include "platform/testing/test_driver.h"
#include "tests/support/board_screen_support.h"
#include "tests/support/screen_pixels.h"

namespace torvex::testing {

// The settings dialog (180 x 115) stands at (30, 45) with OK centred at
// (85, 144) and Cancel at (155, 144).
inline constexpr platform::Point SettingsOkCentre{85, 144};
inline constexpr platform::Point SettingsCancelCentre{155, 144};

platform::Point menuItemCentre(int item);

bool menuOnTop();
bool settingsOnTop();
bool paletteOnTop();
bool messageBoxOnTop();
// Where the palette stands on the screen, and the screen rectangle of
// palette piece i, from the template (the palette need not be open).
platform::Rect paletteScreenRect();
platform::Rect palettePieceRect(int index);
platform::Point palettePieceCentre(int index);

struct PlacedPiece {
    Square square;
    PieceKind kind;
    Side side;
};

class SetupTest : public RunningBoardScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // "Menu", then "Posture" in the real menu screen.
    void enterSetupThroughMenu();
    // Setup mode entered directly, without the menu, with the board given
    // as (square, kind, side) beside the two kings.
    void enterSetupWith(std::initializer_list<PlacedPiece> pieces);

    // "Show", then one tap in the palette at the point; answers false when
    // the palette did not open and close as expected.
    bool showAndTap(platform::Point point);
    bool showAndPick(int paletteIndex) { return showAndTap(palettePieceCentre(paletteIndex)); }
    // "Play" or "Save" through the settings dialog with the game mode chosen,
    // confirmed with OK; the message box expected at the end (a refused
    // position, a save's outcome) is closed.
    void confirmSettings(ToolbarButton button, int gameMode, bool endsWithMessage);

    // Pieces on the board other than empty squares.
    int piecesOnBoard() const;

public:
    // What the stand-in browser saw, and whether it answers with a file.
    static std::vector<FileDialogMode>& browserModes();
    static bool browserChoosesFile;

    // Where the "Save as" command writes: the path the stand-in browser
    // answers with.
    static QString chosenPath();

protected:
    std::unique_ptr<QTemporaryDir> deviceRoot;
};

}  // namespace torvex::testing
