#include "setup_fixture.h"

#include <QDir>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/game_file_commands.h"
#include "app/panel_table.h"
#include "app/setup_mode.h"
#include "filebrowser/game_file_name.h"
#include "platform/dialog.h"
#include "popups/game_settings.h"
#include "popups/menu_screen.h"
#include "popups/piece_palette.h"

namespace torvex::testing {

namespace driver = platform::testing;

bool SetupTest::browserChoosesFile = false;

std::vector<FileDialogMode>& SetupTest::browserModes()
{
    static std::vector<FileDialogMode> modes;
    return modes;
}

QString SetupTest::chosenPath()
{
    return QStringLiteral("\\My Documents\\Endgame");
}

namespace {

platform::Dialog* top()
{
    return platform::Dialog::topModal();
}

platform::Point centreOf(const platform::Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

platform::Point menuItemCentre(int item)
{
    const platform::Rect window = top() ? top()->windowRect() : platform::Rect{};
    const platform::Rect r = menuItemRect(item, window.width(), window.height());
    return centreOf(r.translated(window.left, window.top));
}

bool menuOnTop()
{
    return top() && top()->owner() == theView && !top()->item(DifficultyBoxId) &&
           !top()->item(FirstPalettePieceId) && top()->windowRect().height() == 221;
}

bool settingsOnTop()
{
    return top() && top()->item(DifficultyBoxId) != nullptr;
}

bool paletteOnTop()
{
    return top() && top()->item(FirstPalettePieceId) != nullptr;
}

bool messageBoxOnTop()
{
    // 96 x 44 dialog units: 168 x 72 pixels, with no controls.
    return top() && top()->windowRect().width() == 168 && top()->windowRect().height() == 72;
}

platform::Rect paletteScreenRect()
{
    const platform::DialogTemplate t = piecePaletteTemplate();
    const int w = platform::dialogUnitsToPixelsX(t.cx);
    const int h = platform::dialogUnitsToPixelsY(t.cy);
    return platform::Rect::fromSize(240 - w, 285 - h, w, h);
}

platform::Rect palettePieceRect(int index)
{
    const platform::Rect palette = paletteScreenRect();
    return platform::dialogItemRect(piecePaletteTemplate().items.at(static_cast<std::size_t>(index)))
        .translated(palette.left, palette.top);
}

platform::Point palettePieceCentre(int index)
{
    return centreOf(palettePieceRect(index));
}

void SetupTest::SetUp()
{
    deviceRoot = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(deviceRoot->isValid());
    ASSERT_TRUE(QDir(deviceRoot->path()).mkpath(QStringLiteral("My Documents")));
    qputenv("TORVEX_DEVICE_ROOT", deviceRoot->path().toLocal8Bit());

    registerRecordingPopups();
    registerMenuScreens();
    registerPiecePalette();
    browserModes().clear();
    browserChoosesFile = true;
    setGameFileBrowser([](CTORVEXView& v, FileDialogMode mode) {
        browserModes().push_back(mode);
        // The browser answers with the path the name rule makes of the typed one.
        if (browserChoosesFile)
            v.fileDialog.chosenPath = QString::fromStdString(gameSavePath(chosenPath().toStdString()));
        return browserChoosesFile;
    });

    settingsCancelled = false;
    ASSERT_NO_FATAL_FAILURE(startApp());
    driver::processEvents(20);
}

void SetupTest::TearDown()
{
    stopApp();
    setGameFileBrowser({});
    driver::processEvents();
    qunsetenv("TORVEX_DEVICE_ROOT");
    deviceRoot.reset();
}

void SetupTest::enterSetupThroughMenu()
{
    const platform::Point menu = buttonCentre(MenuButton);
    driver::Script s;
    s.tap(menu.x, menu.y)
        .waitForModal()
        .waitFor(menuOnTop)
        .then([] {
            const platform::Point posture = menuItemCentre(PostureItem);
            driver::tap(posture.x, posture.y);
        })
        .waitForNoModal();
    ASSERT_TRUE(s.run(20000)) << s.stepsLeft() << " steps left";
    driver::processEvents();
}

void SetupTest::enterSetupWith(std::initializer_list<PlacedPiece> pieces)
{
    view().TakeMenuSnapshot();
    view().clocksPaused = true;
    EnterSetupMode(view());
    for (const PlacedPiece& p : pieces) {
        game().boardKind[p.square] = p.kind;
        game().boardSide[p.square] = p.side;
    }
    view().invalidate();
    driver::processEvents();
}

bool SetupTest::showAndTap(platform::Point point)
{
    const platform::Point show = buttonCentre(ReplayButton);
    driver::Script s;
    s.tap(show.x, show.y).waitForModal().waitFor(paletteOnTop).tap(point.x, point.y).waitForNoModal();
    const bool ran = s.run(20000);
    driver::processEvents();
    return ran;
}

void SetupTest::confirmSettings(ToolbarButton button, int gameMode, bool endsWithMessage)
{
    const platform::Point p = buttonCentre(button);
    driver::Script s;
    s.tap(p.x, p.y)
        .waitForModal()
        .waitFor(settingsOnTop)
        .then([gameMode] { pickInTopDialog(GameModeBoxId, gameMode); })
        .tap(SettingsOkCentre.x, SettingsOkCentre.y);
    if (endsWithMessage) {
        s.waitFor(messageBoxOnTop).then([] {
            const platform::Point close = messageBoxCloseCentre();
            driver::tap(close.x, close.y);
        });
    }
    s.waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    driver::processEvents();
}

int SetupTest::piecesOnBoard() const
{
    int count = 0;
    for (int i = 0; i < BoardSquares; ++i)
        if (game().boardKind[i] != Empty) ++count;
    return count;
}

}  // namespace torvex::testing
