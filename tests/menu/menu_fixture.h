// A running board screen with the real menu screen and settings dialogs; the
// file browser is a stand-in that notes its calls and answers with the path
// already in the view's browser.
#pragma once

#include <functional>
#include <vector>

#include <QImage>

#include "filebrowser/game_file_dialog.h"
#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/testing/test_driver.h"
#include "tests/support/board_screen_support.h"
#include "tests/support/screen_pixels.h"

namespace torvex::testing {

// Fixed places on the screen. The menu (175 x 221) stands at (32, 49), its
// items 115 x 24 from (62, 62). The two settings dialogs (180 x 115) stand at
// (30, 45): captions from (63, 60) and (63, 94), OK at (53, 134, 117, 154),
// Cancel at (123, 134, 187, 154).
inline constexpr platform::Point MenuButtonCentre{17, 301};
inline constexpr platform::Rect MenuWindowRect{32, 49, 207, 270};
constexpr platform::Point menuItemCentre(int item)
{
    return {119, 74 + 24 * item};
}
constexpr platform::Rect menuItemScreenRect(int item)
{
    return {62, 62 + 24 * item, 177, 86 + 24 * item};
}
inline constexpr platform::Rect TwoListWindowRect{30, 45, 210, 160};
inline constexpr platform::Point OkCentre{85, 144};
inline constexpr platform::Point CancelCentre{155, 144};
inline constexpr platform::Rect OkRect{53, 134, 117, 154};
inline constexpr platform::Rect UpperCaptionRect{63, 60, 177, 73};
inline constexpr platform::Rect LowerCaptionRect{63, 94, 177, 107};

// Which popup is on top.
bool menuOnTop();
bool gameSettingsOnTop();
bool skinSoundOnTop();
bool aboutOnTop();
// The entry chosen in a drop-down list of the dialog on top; -2 without it.
int selectionInTopDialog(int boxId);

// A script step's condition that holds once `milliseconds` have passed since
// it was first asked; the script keeps serving events (and paints) meanwhile.
std::function<bool()> pause(int milliseconds);

class MenuTest : public RunningBoardScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    bool boardIsStartingPosition() const;

    // Adds "Menu" and the wait for the menu to a script.
    static platform::testing::Script& openMenu(platform::testing::Script& script);

public:
    // What the browser stand-in saw, and whether it answers with a file.
    static std::vector<FileDialogMode>& browserModes();
    static bool browserChoosesFile;
};

// Pixels within 16 of this colour in every channel: the cores of smoothed
// letters.
int countNearColour(const QImage& screenshot, const platform::Rect& rect, platform::Color colour);
// Mean grey level of a rectangle, 0 black to 255 white.
int meanGrey(const QImage& screenshot, const platform::Rect& rect);
// Share of the rectangle's pixels that equal the picture at the same place.
double pictureMatch(const QImage& screenshot, int pictureNumber, const platform::Rect& rect, int pictureX,
                    int pictureY);

}  // namespace torvex::testing
