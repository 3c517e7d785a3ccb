// A running board screen with the real menu screen, game settings dialog,
// piece palette, message box and save and load commands. The file browser
// is a stand-in that answers with a fixed path on a private device root.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "app/torvex_app.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "engine/game_state.h"
#include "platform/geometry.h"
#include "platform/image_list.h"
#include "platform/testing/test_driver.h"

namespace torvex::testing {

// The settings dialog (180 x 115) stands at (30, 45) with OK centred at
// (85, 144) and Cancel at (155, 144); the message box's Close lies 55
// pixels below its top, centred.
inline constexpr platform::Point SettingsOkCentre{85, 144};
inline constexpr platform::Point SettingsCancelCentre{155, 144};

platform::Point squareCentre(Square square);
platform::Point buttonCentre(ToolbarButton button);
platform::Point menuItemCentre(int item);
platform::Point messageBoxCloseCentre();

bool menuOnTop();
bool settingsOnTop();
bool paletteOnTop();
bool messageBoxOnTop();
// Where the palette stands on the screen, and the screen rectangle of
// palette piece i, from the template (the palette need not be open).
platform::Rect paletteScreenRect();
platform::Rect palettePieceRect(int index);
platform::Point palettePieceCentre(int index);
// Picks an entry of a drop-down list of the dialog on top.
void pickInTopDialog(int boxId, int index);

// Share of the picture cell's visible pixels that the screenshot shows at
// (x, y): 1.0 when the cell is drawn exactly there.
double cellMatch(const QImage& screenshot, const platform::ImageList& images, int cell, int x, int y);

struct PlacedPiece {
    Square square;
    PieceKind kind;
    Side side;
};

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CTORVEXView& view() const { return *app->View(); }
    GameState& game() const { return app->Document()->game; }

    // Standard FEN on the board, status 0, empty record.
    void loadPosition(const char* fen);
    // "Menu", then "Posture" in the real menu screen.
    void enterSetupThroughMenu();
    // Setup mode entered directly, without the menu, with the board given
    // as (square, kind, side) beside the two kings.
    void enterSetupWith(std::initializer_list<PlacedPiece> pieces);

    void tapSquare(Square square);
    void tapButton(ToolbarButton button);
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
    // What the stand-ins and the message box saw.
    static std::vector<std::string>& shownMessages();
    static std::vector<int>& browserModes();
    static int browserAnswer;

    // Where the "Save as" command writes, as the browser would answer.
    static QString chosenPath();

protected:
    std::unique_ptr<CTORVEXApp> app;
    std::unique_ptr<QTemporaryDir> deviceRoot;
};

}  // namespace torvex::testing
