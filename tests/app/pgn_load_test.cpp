// "Load game" on a PGN file, as the player does it: Ctrl+O, the real file
// browser over a device folder of the test's own, a row tapped and OK. The
// game that comes out of a record of another program is then played and
// saved as a ".gam" like any other; a record the import refuses says why in
// the message box and leaves the game alone.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/game_file_commands.h"
#include "engine/fen.h"
#include "filebrowser/folder_tree.h"
#include "filebrowser/game_file_dialog.h"
#include "filebrowser/game_file_template.h"
#include "platform/dialog.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/push_button.h"
#include "platform/screen.h"
#include "platform/testing/test_driver.h"
#include "platform/tree_view.h"
#include "savegame/game_text.h"
#include "tests/support/board_screen_support.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

// The position every notation of the central-cannon game leads to after
// its 18 moves, as Fairy-Stockfish gives it.
constexpr const char* CentralCannonBoard =
    "r1b1kabr1/4a1c2/1cn6/p1p1pR2p/6pn1/2PN5/P3P1P1P/1C2C1N2/9/R1BAKAB2 w";

std::string recordFile(const std::string& name)
{
    std::ifstream file(std::filesystem::path(TORVEX_CLI_RECORDS) / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The board and the side to move of a FEN: what a record decides.
std::string boardAndSide(const GameState& state)
{
    char fen[128];
    writeFen(state, fen, sizeof fen);
    const std::string text = fen;
    return text.substr(0, text.find(' ', text.find(' ') + 1));
}

CGameFileDlg* browser()
{
    return dynamic_cast<CGameFileDlg*>(platform::Dialog::topModal());
}

bool browserOnTop()
{
    const platform::Dialog* top = platform::Dialog::topModal();
    return top && top->templateNumber() == GameFileTemplate;
}

class PgnLoadTest : public RunningBoardScreenTest {
protected:
    void SetUp() override
    {
        root = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(root->isValid());
        qputenv("TORVEX_DEVICE_ROOT", QFile::encodeName(root->path()));
        ASSERT_TRUE(QDir().mkpath(root->path() + QStringLiteral("/My Documents")));
        setGameFileBrowser({});
        registerRecordingPopups();
        startApp();
    }
    void TearDown() override
    {
        stopApp();
        root.reset();
    }

    void writeFile(const QString& relative, const std::string& contents) const
    {
        QFile file(root->path() + QLatin1Char('/') + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents.data(), static_cast<qint64>(contents.size()));
    }
    std::string contentsOf(const QString& relative) const
    {
        QFile file(root->path() + QLatin1Char('/') + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // Opens the browser with a key as the player would, in "My Documents".
    static void openBrowserInMyDocuments(driver::Script& s, int key)
    {
        s.then([key] { driver::key(key, Qt::ControlModifier); }).waitFor(browserOnTop).then([] {
            CGameFileDlg& dialog = *browser();
            platform::TreeView& tree = *dialog.folderTree();
            const platform::TreeItem root = tree.rootItem();
            for (int i = 0; i < tree.childCount(root); ++i) {
                const platform::TreeItem item = tree.childItem(root, i);
                if (folderPathOf(tree, item) == QStringLiteral("\\My Documents\\")) tree.selectItem(item);
            }
        });
    }
    static QStringList listedNames()
    {
        QStringList names;
        const platform::ListView* list = browser() ? browser()->fileList() : nullptr;
        for (int row = 0; list && row < list->itemCount(); ++row) names << list->itemText(row, 0);
        return names;
    }
    // Taps the row of that name, through the screen.
    static void tapRow(const QString& name)
    {
        platform::ListView* list = browser()->fileList();
        for (int row = 0; row < list->itemCount(); ++row) {
            if (list->itemText(row, 0) != name) continue;
            const platform::Rect r = list->itemRect(row);
            const platform::Rect onScreen = list->windowRect();
            driver::tap(onScreen.left + r.left + 20, onScreen.top + (r.top + r.bottom) / 2);
            return;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    static void clickOk() { browser()->okButton()->click(); }

    // Loads the named file of "My Documents" through the browser, then
    // takes the steps `after` adds; the names the browser listed there come
    // back in `listed`.
    static bool loadThroughBrowser(const QString& name, QStringList& listed,
                                   const std::function<void(driver::Script&)>& after)
    {
        driver::Script s;
        openBrowserInMyDocuments(s, Qt::Key_O);
        s.then([&] {
             listed = listedNames();
             tapRow(name);
         }).then(clickOk);
        after(s);
        const bool ran = s.run(20000);
        EXPECT_TRUE(ran) << s.stepsLeft() << " steps left";
        return ran;
    }

    std::unique_ptr<QTemporaryDir> root;
};

// A Chinese record in GBK, in a folder that also holds saved games: the
// browser lists both in one order by name, and the record's game is on the
// board, its moves in the record, until it is saved as a ".gam" of its own.
TEST_F(PgnLoadTest, ARecordOfAnotherProgramIsPlayedAndSavedAsAGame)
{
    writeFile(QStringLiteral("My Documents/central-cannon-gbk.pgn"), recordFile("central-cannon-gbk.pgn"));
    writeFile(QStringLiteral("My Documents/a.gam"), writeGame(game(), GameClock{}, 3, SaveSource::Play));
    writeFile(QStringLiteral("My Documents/z.gam"), writeGame(game(), GameClock{}, 3, SaveSource::Play));
    writeFile(QStringLiteral("My Documents/notes.txt"), "not a game");

    QStringList listed;
    ASSERT_TRUE(loadThroughBrowser(QStringLiteral("central-cannon-gbk.pgn"), listed,
                                   [](driver::Script& s) { s.waitForNoModal(); }));
    EXPECT_EQ(listed, (QStringList{"a.gam", "central-cannon-gbk.pgn", "z.gam"}));
    EXPECT_TRUE(shownMessages().empty()) << shownMessages().front();
    EXPECT_EQ(boardAndSide(game()), CentralCannonBoard);
    ASSERT_EQ(game().recordCount, 18);
    // 炮二平五: Light's cannon h2-e2 first; 马７进８: Dark's horse last.
    EXPECT_EQ(game().record[0].from, 70);
    EXPECT_EQ(game().record[0].to, 67);
    EXPECT_EQ(game().record[0].kind, Cannon);
    EXPECT_EQ(game().record[17].kind, Horse);
    EXPECT_EQ(game().record[17].side, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_FALSE(view().clocksPaused);

    // Saving lists and writes saved games only.
    QStringList listedForSave;
    driver::Script s;
    openBrowserInMyDocuments(s, Qt::Key_S);
    s.then([&] {
         listedForSave = listedNames();
         browser()->pathEdit()->setText(QStringLiteral("\\My Documents\\Cannon"));
     })
        .then(clickOk)
        .waitFor([] { return !shownMessages().empty(); })
        .then([] { driver::key(Qt::Key_Escape); })
        .waitForNoModal();
    ASSERT_TRUE(s.run(20000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(listedForSave, (QStringList{"a.gam", "z.gam"}));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"The game has been saved"});
    const std::optional<SavedGame> saved = readGame(contentsOf(QStringLiteral("My Documents/cannon.gam")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->recordCount, 18);
    GameState reloaded;
    applySavedGame(*saved, reloaded);
    EXPECT_EQ(boardAndSide(reloaded), CentralCannonBoard);
}

// The import's reason, in the box widened and wrapped to hold it, its
// "Close" below the last line; the game the menu paused goes on as it was.
TEST_F(PgnLoadTest, ARefusedRecordSaysWhyAndLeavesTheGame)
{
    // Dark's rook cannot pass its own cannon on h7.
    writeFile(QStringLiteral("My Documents/blocked.pgn"),
              "[Event \"x\"]\n\n1. h2e2 h9g7 2. h0g2 i9h9 3. i0h0 h9h0 *\n");
    tapSquare(60);  // Light: pawn g4 to g5, and Dark's answer
    tapSquare(51);
    ASSERT_TRUE(waitForComputer());
    const std::string before = boardAndSide(game());
    const int recordBefore = game().recordCount;

    platform::Rect box;
    QStringList listed;
    ASSERT_TRUE(loadThroughBrowser(QStringLiteral("blocked.pgn"), listed, [&box](driver::Script& s) {
        s.waitFor([] { return !shownMessages().empty(); })
            .then([] { driver::processEvents(20); })
            .then([&box] {
                box = platform::Dialog::topModal()->windowRect();
                // "Close" keeps its distance from the box's bottom edge.
                driver::tap((box.left + box.right) / 2, box.bottom - platform::dialogUnitsToPixelsY(44) + 55);
            })
            .waitForNoModal();
    }));
    EXPECT_EQ(shownMessages(),
              std::vector<std::string>{
                  "Move 3 (Dark) 'h9h0': the piece on h9 cannot go to h0 (or its king would be in check)"});
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, platform::kScreenWidth);
    EXPECT_GT(box.width(), platform::dialogUnitsToPixelsX(96)) << "widened for the reason";
    EXPECT_GT(box.height(), platform::dialogUnitsToPixelsY(44)) << "a line more for each line of the reason";
    EXPECT_LE(box.bottom, platform::kScreenHeight);

    EXPECT_EQ(boardAndSide(game()), before);
    EXPECT_EQ(game().recordCount, recordBefore);
    EXPECT_FALSE(view().clocksPaused);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
}

}  // namespace
}  // namespace torvex::testing
