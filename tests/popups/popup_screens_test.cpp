// The message box and the About screen in the popup look: placement,
// frame, texts and colours, and their "Close" buttons.
#include "app/board_screen_globals.h"
#include "app/panel_table.h"
#include "board_screen_fixture.h"
#include "platform/dialog.h"
#include "platform/testing/test_driver.h"
#include "popups/popup_kit.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

using PopupScreensTest = BoardScreenTest;

TEST_F(PopupScreensTest, MessageBoxShowsItsTextInTheSkinsColourAtEveryPaint)
{
    struct Case {
        int skin;
        platform::Color text;
    };
    const Case cases[] = {{0, DarkBrown}, {1, LightGrey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        boardPainter.SetSkin(c.skin);
        platform::Rect box;
        int result = -1;
        driver::Script script;
        script
            .then([&] {
                result = static_cast<int>(
                    view().send(platform::WM_SHOW_MESSAGE, reinterpret_cast<std::uintptr_t>("Human won!")));
            })
            .waitForModal()
            .then([&] {
                box = platform::Dialog::topModal()->windowRect();
                // 96 x 44 dialog units, centred, its top taken from its width.
                EXPECT_EQ(box.width(), 168);
                EXPECT_EQ(box.left, (240 - box.width()) / 2);
                EXPECT_EQ(box.top, (270 - box.width()) / 2);
                const QImage shown = driver::grabScreen();
                const platform::Rect textBand =
                    platform::Rect{0, 20, box.width(), 40}.translated(box.left, box.top);
                const platform::Rect closeLabel{box.left + 52 + 5, box.top + 45, box.left + 116,
                                                box.top + 65};
                EXPECT_GT(countColour(shown, textBand, c.text), 5);
                EXPECT_GT(countColour(shown, closeLabel, DarkBrown), 5);
                EXPECT_TRUE(theView->messageText.empty());

                // Uncovered again, the whole box comes back with its text,
                // though the view's message was emptied at the first paint.
                platform::Dialog::topModal()->invalidate();
                const QImage repainted = driver::grabScreen();
                EXPECT_EQ(countColour(repainted, textBand, c.text), countColour(shown, textBand, c.text));
                EXPECT_GT(countColour(repainted, closeLabel, DarkBrown), 5);

                // A tap beside the button does nothing.
                driver::tap(box.left + 10, box.top + 55);
                EXPECT_NE(platform::Dialog::topModal(), nullptr);
                const platform::Point close = messageBoxCloseCentre();
                driver::tap(close.x, close.y);
            })
            .waitForNoModal();
        ASSERT_TRUE(script.run()) << script.stepsLeft();
        EXPECT_EQ(result, 0);
    }
}

TEST_F(PopupScreensTest, AboutScreenShowsKingsAndClosesWithResultTwo)
{
    int result = -1;
    driver::Script script;
    script.then([&] { result = openPanel(AboutTemplate, &view()); })
        .waitForModal()
        .then([&] {
            const platform::Rect about = platform::Dialog::topModal()->windowRect();
            EXPECT_EQ(about.left, (240 - about.width()) / 2);
            EXPECT_EQ(about.top, (320 - about.height()) / 2);
            const QImage shown = driver::grabScreen();
            platform::ImageList& pieces = boardPainter.PieceImages();
            EXPECT_DOUBLE_EQ(cellMatch(shown, pieces, 6, about.left + 10, about.top + 20), 1.0);
            EXPECT_DOUBLE_EQ(cellMatch(shown, pieces, 13, about.left + 200, about.top + 20), 1.0);
            EXPECT_GT(countColour(shown, platform::Rect{45, 20, 200, 50}.translated(about.left, about.top),
                                  DarkBrown),
                      10);
            // Close: the hidden button's place, centred on the screen's width, 20 pixels higher.
            const platform::Window* placeholder = platform::Dialog::topModal()->item(1031);
            ASSERT_NE(placeholder, nullptr);
            const platform::Rect hidden = placeholder->windowRect();
            const int left = about.left + (240 - hidden.width()) / 2;
            driver::tap(left + hidden.width() / 2, hidden.top - 20 + hidden.height() / 2);
        })
        .waitForNoModal();
    ASSERT_TRUE(script.run()) << script.stepsLeft();
    EXPECT_EQ(result, 2);
}

}  // namespace
}  // namespace torvex::testing
