// The browser as a player meets it when saving again: typing replaces the
// name shown, every save name ends in ".gam", odd entries of the device
// folder neither hang nor show, and the file list's texts fit their columns.
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "browser_fixture.h"
#include "filebrowser/file_list.h"
#include "platform/edit_box.h"
#include "platform/font.h"
#include "platform/list_view.h"

namespace torvex::testing {
namespace {

using platform::testing::Script;

class BrowserNamingTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        makeFolder(QStringLiteral("My Documents/Deep"));
        writeFile(QStringLiteral("darktomove.gam"), "old game");
        writeFile(QStringLiteral("a.gam"), "another game");
    }
    void makePipe(const QString& relative) const
    {
        ASSERT_EQ(::mkfifo(QFile::encodeName(desktopPath(relative)).constData(), 0600), 0);
    }
    // Taps the middle of the edit box, as the stylus would.
    void tapEditBox() const
    {
        const platform::Rect r = dialog.pathEdit()->windowRect();
        platform::testing::tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    bool editHasFocus() const
    {
        return dialog.pathEdit() && QApplication::focusWidget() == dialog.pathEdit()->widget();
    }
};

TEST_F(BrowserNamingTest, TypingANewNameReplacesTheLastPath)
{
    // The browser remembers the last path from the previous save or load.
    dialog.fileName = QStringLiteral("\\darktomove.gam");
    const int result = browse(SaveMode, [&](Script& s) {
        s.then([&] {
             ASSERT_TRUE(editHasFocus());
             EXPECT_EQ(editText().toStdString(), "\\darktomove.gam");
             platform::testing::typeText(QStringLiteral("Game2"));
         }).then([&] {
            EXPECT_EQ(editText().toStdString(), "Game2");
            clickOk();
        });
    });
    EXPECT_EQ(result, CGameFileDlg::ResultAccepted);
    EXPECT_EQ(dialog.chosenPath.toStdString(), "\\game2.gam");
}

TEST_F(BrowserNamingTest, TappingTheEditBoxAfterTheListSelectsItsWholeText)
{
    const int result = browse(SaveMode, [&](Script& s) {
        s.then([&] { ASSERT_TRUE(tapListRow(QStringLiteral("a.gam"))); })
            .then([&] {
                EXPECT_EQ(editText().toStdString(), "\\a.gam");
                EXPECT_FALSE(editHasFocus());
                tapEditBox();
            })
            .then([&] {
                ASSERT_TRUE(editHasFocus());
                platform::testing::typeText(QStringLiteral("\\My Documents\\Game3"));
            })
            .then([&] {
                EXPECT_EQ(editText().toStdString(), "\\My Documents\\Game3");
                clickOk();
            });
    });
    EXPECT_EQ(result, CGameFileDlg::ResultAccepted);
    EXPECT_EQ(dialog.chosenPath.toStdString(), "\\my documents\\game3.gam");
    EXPECT_FALSE(fileExists(QStringLiteral("My Documents/game3.gam"))) << "only the Save command writes";
}

TEST_F(BrowserNamingTest, PipesInTheDeviceFolderNeitherShowNorHang)
{
    makePipe(QStringLiteral("pipe.gam"));
    makePipe(QStringLiteral("My Documents/Deep/deep.gam"));
    for (const int mode : {LoadMode, SaveMode}) {
        SCOPED_TRACE(mode == LoadMode ? "load" : "save");
        dialog.chosenPath.clear();
        const int result = browse(mode, [&](Script& s) {
            s.then([&] {
                 EXPECT_EQ(listNames(),
                           (QStringList{QStringLiteral("a.gam"), QStringLiteral("darktomove.gam")}));
                 ASSERT_NE(treeItem(QStringLiteral("\\My Documents\\Deep\\")), nullptr);
                 tapTreeItem(QStringLiteral("\\My Documents\\Deep\\"));
             })
                .then([&] {
                    EXPECT_TRUE(listNames().isEmpty());
                    tapTreeItem(QStringLiteral("\\"));
                })
                // In load mode only a tap on a listed game enables OK.
                .then([&] { EXPECT_TRUE(tapListRow(QStringLiteral("a.gam"))); })
                .then([&] {
                    type(QStringLiteral("\\pipe.gam"));
                    clickOk();
                });
        });
        // Named by hand, the path is the command's to refuse with its message.
        EXPECT_EQ(result, CGameFileDlg::ResultAccepted);
        EXPECT_EQ(dialog.chosenPath.toStdString(), "\\pipe.gam");
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(desktopPath(QStringLiteral("pipe.gam"))).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}

TEST_F(BrowserNamingTest, NameSizeAndShortDateFitTheirColumnsInTheSystemFont)
{
    const int result = browse(LoadMode, [&](Script& s) {
        s.then([&] {
            const platform::ListView& list = *dialog.fileList();
            const platform::Font& font = list.textFont();
            EXPECT_EQ(font.metrics().height, platform::kSystemFontCell);
            // What each column leaves for its text: margins on both sides, and the icon in the first.
            const int icon = list.smallImages() ? 16 : 0;
            const struct {
                const char* text;
                int room;
            } texts[] = {
                {"darktomove16.gam", 100 - icon - 3 * 2},
                {"1024K", 50 - 2 * 2},
                {"28 May 2026", 60 - 2 * 2},  // the longest short date of the C locale
                {"12/31/26", 60 - 2 * 2},
            };
            for (const auto& t : texts)
                EXPECT_LE(font.textWidth(QString::fromLatin1(t.text)), t.room) << t.text;
        });
    });
    EXPECT_EQ(result, -1);
}

}  // namespace
}  // namespace torvex::testing
