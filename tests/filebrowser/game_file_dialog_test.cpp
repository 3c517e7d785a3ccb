#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "browser_fixture.h"
#include "filebrowser/file_list.h"
#include "filebrowser/folder_tree.h"
#include "filebrowser/game_file_template.h"
#include "platform/device_files.h"
#include "platform/device_name.h"
#include "platform/draw_context.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/locale_data.h"
#include "platform/message.h"
#include "platform/push_button.h"
#include "platform/tree_view.h"

namespace torvex::testing {
namespace {

using platform::testing::Script;

class GameFileDialogTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        makeFolder(QStringLiteral("My Documents/Games/Old"));
        makeFolder(QStringLiteral("Tools"));
        makeFolder(QStringLiteral("x.gam"));  // a folder that matches the pattern
        writeFile(QStringLiteral("a.gam"), "old game");
        writeFile(QStringLiteral("B.GAM"), "");
        writeFile(QStringLiteral("notes.txt"), "");
        writeFile(QStringLiteral("My Documents/Games/Match.GAM"), "match");
    }
};

std::string text(const QString& s)
{
    return s.toStdString();
}

TEST_F(GameFileDialogTest, OpensOnTheWholeDeviceTreeAndTheRootFolderFiles)
{
    const int result = browse(LoadMode, [&](Script& s) {
        s.then([&] {
            const platform::TreeView& tree = *dialog.folderTree();
            const platform::TreeItem deviceItem = tree.rootItem();
            ASSERT_NE(deviceItem, nullptr);
            EXPECT_EQ(text(tree.itemText(deviceItem)), text(platform::deviceName()));
            EXPECT_EQ(tree.itemData(deviceItem), RootItemData);
            EXPECT_TRUE(tree.isExpanded(deviceItem));
            ASSERT_EQ(tree.childCount(deviceItem), 3);
            EXPECT_EQ(text(tree.itemText(tree.childItem(deviceItem, 0))), "My Documents");
            EXPECT_EQ(text(tree.itemText(tree.childItem(deviceItem, 1))), "Tools");
            EXPECT_EQ(text(tree.itemText(tree.childItem(deviceItem, 2))), "x.gam");
            for (const char* folder :
                 {"\\My Documents\\", "\\My Documents\\Games\\", "\\My Documents\\Games\\Old\\"}) {
                const platform::TreeItem item = treeItem(QString::fromUtf8(folder));
                ASSERT_NE(item, nullptr) << folder;
                EXPECT_EQ(tree.itemData(item), FolderItemData) << folder;
            }
            // Files of the root only, the pattern matched without regard to case.
            EXPECT_EQ(listNames(), (QStringList{"a.gam", "B.GAM"}));
            EXPECT_EQ(text(dialog.currentFolder), "\\");
            EXPECT_FALSE(okEnabled());
            EXPECT_EQ(dialog.windowRect(), (platform::Rect{0, 0, 240, 320}));
            // The edit box has the focus: the input-panel layout.
            const BrowserLayout& placed = dialog.lastLayout();
            EXPECT_EQ(dialog.folderTree()->rectInParent(), placed.tree);
            EXPECT_EQ(placed.tree, (platform::Rect{5, 7, 233, 127}));
            EXPECT_EQ(placed.cancel, (platform::Rect{178, 215, 236, 235}));
            EXPECT_EQ(dialog.pathEdit()->rectInParent(), placed.edit);
        });
    });
    EXPECT_TRUE(leftOpen);
    EXPECT_EQ(result, -1);
}

TEST_F(GameFileDialogTest, CoversTheWholeScreenWithItsOwnFace)
{
    // Whatever lies beneath (the board) must not show between the controls.
    platform::Window beneath([](platform::Window& w, const platform::Message& m) -> std::intptr_t {
        if (m.id == platform::MsgPaint) m.paint->fillSolid(w.clientRect(), platform::rgb(0, 0, 0));
        return m.id == platform::MsgPaint ? 0 : w.defaultHandling(m);
    });
    ASSERT_TRUE(beneath.create(nullptr, {0, 0, 240, 320}));
    browse(LoadMode, [&](Script& s) {
        s.then([] { platform::testing::processEvents(50); }).then([&] {
            const QImage screen = platform::testing::grabScreen();
            for (const platform::Point p : {platform::Point{120, 300}, platform::Point{238, 130}})
                EXPECT_EQ(platform::testing::pixelAt(screen, p.x, p.y), 0xFFFFFFu) << p.x << ", " << p.y;
        });
    });
    beneath.destroy();
}

TEST_F(GameFileDialogTest, SaveModeKeepsOkEnabledThroughout)
{
    browse(SaveMode, [&](Script& s) {
        s.then([&] { EXPECT_TRUE(okEnabled()); })
            .then([&] { tapTreeItem(QStringLiteral("\\My Documents\\")); })
            .then([&] { EXPECT_TRUE(okEnabled()); });
    });
}

TEST_F(GameFileDialogTest, LoadModeFollowsTreeSelectionsAndListTaps)
{
    const int result = browse(LoadMode, [&](Script& s) {
        s.then([&] { tapTreeItem(QStringLiteral("\\My Documents\\Games\\")); })
            .then([&] {
                EXPECT_EQ(text(editText()), "\\My Documents\\Games\\");
                EXPECT_EQ(text(dialog.currentFolder), "\\My Documents\\Games\\");
                EXPECT_EQ(listNames(), QStringList{"Match.GAM"});
                EXPECT_FALSE(okEnabled());
                EXPECT_TRUE(tapListRow(QStringLiteral("Match.GAM")));
            })
            .then([&] {
                EXPECT_EQ(text(editText()), "\\My Documents\\Games\\Match.GAM");
                EXPECT_EQ(text(dialog.chosenPath), "Match.GAM");
                EXPECT_TRUE(okEnabled());
                // Another folder turns OK off again; the root lists its own files.
                tapTreeItem(QStringLiteral("\\"));
            })
            .then([&] {
                EXPECT_EQ(text(editText()), "\\");
                EXPECT_EQ(listNames(), (QStringList{"a.gam", "B.GAM"}));
                EXPECT_FALSE(okEnabled());
                EXPECT_TRUE(tapListRow(QStringLiteral("B.GAM")));
            })
            .then([&] {
                EXPECT_EQ(text(editText()), "\\B.GAM");
                EXPECT_TRUE(okEnabled());
                clickOk();
            });
    });
    EXPECT_EQ(result, CGameFileDlg::ResultAccepted);
    EXPECT_EQ(text(dialog.chosenPath), "\\B.GAM");
}

// Names that differ only in case are two games: the one picked or typed is
// the one loaded, never its lower-case twin.
TEST_F(GameFileDialogTest, LoadModeAnswersTheNameInItsOwnCase)
{
    writeFile(QStringLiteral("Case.gam"), "upper");
    writeFile(QStringLiteral("case.gam"), "lower");
    struct Case {
        const char* name;
        const char* row;    // tapped in the list
        const char* typed;  // then typed over it, or null
        const char* chosenPath;
        const char* contents;
    };
    const Case cases[] = {
        {"tapped capital", "Case.gam", nullptr, "\\Case.gam", "upper"},
        {"tapped lower case", "case.gam", nullptr, "\\case.gam", "lower"},
        {"typed capital without extension", "case.gam", "\\Case", "\\Case.gam", "upper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int result = browse(LoadMode, [&](Script& s) {
            s.then([&] { EXPECT_TRUE(tapListRow(QString::fromLatin1(c.row))); })
                .then([&] {
                    if (c.typed) type(QString::fromLatin1(c.typed));
                })
                .then([&] { clickOk(); });
        });
        ASSERT_EQ(result, CGameFileDlg::ResultAccepted);
        EXPECT_EQ(text(dialog.chosenPath), c.chosenPath);
        const auto path = platform::resolveDevicePath(dialog.chosenPath);
        ASSERT_TRUE(path);
        QFile file(*path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), c.contents);
    }
}

// Loading lists the records of other programs beside the saved games, in
// one order by name and with the same columns; saving lists saved games
// only. A record picked or typed is answered as it is, its ".pgn" kept.
TEST_F(GameFileDialogTest, LoadModeListsPgnRecordsBesideGamesAndSaveModeDoesNot)
{
    writeFile(QStringLiteral("C.PGN"), "1. h2e2 *");
    writeFile(QStringLiteral("aa.pgn"), "1. h2e2 *");
    writeFile(QStringLiteral("b.pgn.txt"), "");
    makeFolder(QStringLiteral("d.pgn"));
    struct Case {
        const char* name;
        int mode;
        QStringList listed;
    };
    const Case cases[] = {
        {"load", LoadMode, {"a.gam", "aa.pgn", "B.GAM", "C.PGN"}},
        {"save", SaveMode, {"a.gam", "B.GAM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browse(c.mode, [&](Script& s) {
            s.then([&] {
                EXPECT_EQ(listNames(), c.listed);
                platform::ListView& list = *dialog.fileList();
                for (int row = 0; row < list.itemCount(); ++row) {
                    SCOPED_TRACE(text(list.itemText(row, NameColumn)));
                    EXPECT_FALSE(list.itemText(row, SizeColumn).isEmpty());
                    EXPECT_FALSE(list.itemText(row, DateColumn).isEmpty());
                }
            });
        });
    }
    struct Pick {
        const char* row;    // tapped
        const char* typed;  // then typed over it, or null
        const char* chosenPath;
    };
    for (const Pick& p : {Pick{"C.PGN", nullptr, "\\C.PGN"}, Pick{"aa.pgn", "\\AA.pgn", "\\AA.pgn"},
                          Pick{"aa.pgn", "\\A", "\\A.gam"}}) {
        SCOPED_TRACE(p.chosenPath);
        const int result = browse(LoadMode, [&](Script& s) {
            s.then([&] { EXPECT_TRUE(tapListRow(QString::fromLatin1(p.row))); }).then([&] {
                if (p.typed) type(QString::fromLatin1(p.typed));
                clickOk();
            });
        });
        EXPECT_EQ(result, CGameFileDlg::ResultAccepted);
        EXPECT_EQ(text(dialog.chosenPath), p.chosenPath);
    }
}

TEST_F(GameFileDialogTest, LoadModeOkDoesNothingForANameThatDoesNotOpen)
{
    const int result = browse(LoadMode, [&](Script& s) {
        s.then([&] { EXPECT_TRUE(tapListRow(QStringLiteral("a.gam"))); })
            .then([&] {
                type(QStringLiteral("\\My Documents\\missing"));
                clickOk();
            })
            .then([&] {
                EXPECT_TRUE(dialog.isRunning());
                EXPECT_FALSE(QFileInfo::exists(desktopPath(QStringLiteral("My Documents/missing.gam"))));
                // Typed without its extension and in other letters, an existing game opens.
                type(QStringLiteral("\\MY DOCUMENTS\\games\\match"));
                clickOk();
            });
    });
    EXPECT_EQ(result, CGameFileDlg::ResultAccepted);
    EXPECT_EQ(text(dialog.chosenPath), "\\MY DOCUMENTS\\games\\match.gam");
}

// The browser only names the file: the save command alone writes it, so a
// save that fails or never comes leaves no empty game behind.
TEST_F(GameFileDialogTest, SaveModeAcceptsTheTypedNameAndCreatesNothing)
{
    struct Case {
        const char* name;
        const char* typed;  // null: a folder tapped in the tree instead
        const char* treeFolder;
        int result;
        const char* chosenPath;
        const char* named;  // relative to the device root; null: nothing
    };
    const Case cases[] = {
        {"typed name without extension", "\\My Documents\\Game1", nullptr, 1, "\\my documents\\game1.gam",
         "My Documents/game1.gam"},
        {"name that holds .gam but ends otherwise", "\\notes.game", nullptr, 1, "\\notes.game.gam",
         "notes.game.gam"},
        {"letters beyond ASCII", "\\My Documents\\CAF\xC3\x89", nullptr, 1, "\\my documents\\caf\xC3\xA9.gam",
         "My Documents/caf\xC3\xA9.gam"},
        // OK right after picking a folder: ".gam" alone names no game.
        {"folder path after a tree selection", nullptr, "\\My Documents\\", -1, "", "My Documents/.gam"},
        {"nothing before the extension", "\\My Documents\\.GAM", nullptr, -1, "", "My Documents/.gam"},
        {"folder that does not exist", "\\Nowhere\\x", nullptr, -1, "", nullptr},
        {"path above the root", "\\..\\escape", nullptr, -1, "", nullptr},
        {"a folder stands at the name", "\\x.gam", nullptr, -1, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.chosenPath.clear();
        const int result = browse(SaveMode, [&](Script& s) {
            s.then([&] {
                 if (c.typed)
                     type(QString::fromUtf8(c.typed));
                 else
                     tapTreeItem(QString::fromUtf8(c.treeFolder));
             }).then([&] { clickOk(); });
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(leftOpen, c.result != 1);
        EXPECT_EQ(text(dialog.chosenPath), c.chosenPath);
        if (c.named) {
            EXPECT_FALSE(QFileInfo::exists(desktopPath(QString::fromUtf8(c.named))));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(desktopPath(QStringLiteral("Nowhere"))));
    EXPECT_FALSE(QFileInfo::exists(root->path() + QStringLiteral("/../escape.gam")));
    EXPECT_TRUE(QFileInfo(desktopPath(QStringLiteral("x.gam"))).isDir());
}

TEST_F(GameFileDialogTest, OverwriteQuestionAnsweredBothWays)
{
    bool asked = false;
    const int result = browse(SaveMode, [&](Script& s) {
        s.then([&] {
             type(QStringLiteral("\\a.GAM"));
             clickOk();  // returns once the question is answered
         })
            .waitFor([] { return question() != nullptr; })
            .then([] { question()->send(platform::MsgKeyDown, Qt::Key_Escape); })
            .waitFor([] { return question() == nullptr; })
            .then([&] {
                // Cancel: the browser stays, the text as typed, the file as it was.
                EXPECT_TRUE(dialog.isRunning());
                EXPECT_EQ(text(editText()), "\\a.GAM");
                EXPECT_EQ(contentsOf(QStringLiteral("a.gam")), "old game");
                clickOk();
            })
            .waitFor([] { return question() != nullptr; })
            .then([&] {
                asked = true;
                question()->send(platform::MsgKeyDown, Qt::Key_Return);
            });
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(result, CGameFileDlg::ResultAccepted);
    EXPECT_EQ(text(dialog.chosenPath), "\\a.gam");
    // The browser itself writes no game: the save command does.
    EXPECT_EQ(contentsOf(QStringLiteral("a.gam")), "old game");
    EXPECT_FALSE(fileExists(QStringLiteral("a.gam.gam")));
}

TEST_F(GameFileDialogTest, CancelButtonAndEscapeCancelEnterDoesNot)
{
    const int byButton = browse(SaveMode, [&](Script& s) {
        s.then([&] { tapTreeItem(QStringLiteral("\\Tools\\")); })
            .then([&] { type(QStringLiteral("\\kept")); })
            .then([&] { dialog.itemAs<platform::PushButton>(CancelButtonId)->click(); });
    });
    EXPECT_EQ(byButton, CGameFileDlg::ResultCancelled);
    EXPECT_FALSE(fileExists(QStringLiteral("kept.gam")));

    const int byKeys = browse(LoadMode, [&](Script& s) {
        s.then([&] {
             // The name of the last run, as the tree tap left it: a cancelled
             // run does not take what was typed.
             EXPECT_EQ(text(editText()), "\\Tools\\");
             dialog.send(platform::MsgKeyDown, Qt::Key_Return);
         }).then([&] {
            EXPECT_TRUE(dialog.isRunning());
            dialog.send(platform::MsgKeyDown, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(byKeys, CGameFileDlg::ResultCancelled);
}

TEST_F(GameFileDialogTest, LayoutIsMeasuredOnTheScreenAndPlacedInTheDialog)
{
    // A dialog whose client area does not begin at the screen's origin.
    constexpr int Offset = 30;
    browse(LoadMode, [&](Script& s) {
        s.then([&] {
            const platform::Rect treeBefore = dialog.folderTree()->windowRect();
            dialog.move({0, Offset, 240, 320 + Offset});
            dialog.send(platform::MsgCommand, platform::makeCommand(PathEditId, platform::NotifySetFocus),
                        reinterpret_cast<std::intptr_t>(dialog.pathEdit()));
            const platform::Rect tree = dialog.folderTree()->windowRect();
            EXPECT_EQ(tree.top, treeBefore.top + Offset);
            EXPECT_EQ(dialog.folderTree()->rectInParent().top, 7);
            EXPECT_EQ(dialog.fileList()->windowRect().top, tree.top + 120 + 5);
            EXPECT_EQ(dialog.pathEdit()->windowRect().top, tree.top + 120 + 5 + 78 + 5);
            EXPECT_EQ(dialog.okButton()->windowRect().left, dialog.pathEdit()->windowRect().right + 10);
        });
    });
}

TEST_F(GameFileDialogTest, FileRowsCarryNameSizeAndLocalDate)
{
    writeFile(QStringLiteral("Tools/empty.gam"), "");
    writeFile(QStringLiteral("Tools/small.gam"), std::string(1025, 'x'));
    QFile big(desktopPath(QStringLiteral("Tools/big.gam")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(5'000'000));
    big.close();
    const QDateTime accessed(QDate(2004, 3, 5), QTime(13, 7, 9), Qt::LocalTime);
    for (const char* name : {"Tools/empty.gam", "Tools/small.gam", "Tools/big.gam"}) {
        QFile file(desktopPath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(accessed, QFileDevice::FileAccessTime));
    }

    EXPECT_EQ(text(dialog.datePicture), text(platform::shortDatePicture()));
    dialog.datePicture = QStringLiteral("yyyy-MM-dd HH:mm 'at' h t");
    browse(LoadMode, [&](Script& s) {
        s.then([&] { tapTreeItem(QStringLiteral("\\Tools\\")); }).then([&] {
            const platform::ListView& list = *dialog.fileList();
            ASSERT_EQ(list.itemCount(), 3);
            struct Row {
                const char* name;
                const char* size;
            };
            const Row rows[] = {{"big.gam", "4M"}, {"empty.gam", "0"}, {"small.gam", "1K"}};
            for (int row = 0; row < 3; ++row) {
                EXPECT_EQ(text(list.itemText(row, 0)), rows[row].name);
                EXPECT_EQ(text(list.itemText(row, 1)), rows[row].size) << rows[row].name;
                EXPECT_EQ(text(list.itemText(row, 2)),
                          "2004-03-05 13:07 at 1 " + text(platform::afternoonDesignator().left(1)))
                    << rows[row].name;
            }
        });
    });
}

}  // namespace
}  // namespace torvex::testing
