// A tap in the file list of the load browser on a file that no longer opens:
// "&OK" keeps the state it had, whichever that was.
#include <QFile>

#include "browser_fixture.h"

namespace torvex::testing {
namespace {

using platform::testing::Script;

class ListTapOkStateTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        makeFolder(QStringLiteral("My Documents"));
        writeFile(QStringLiteral("a.gam"), "old game");
        writeFile(QStringLiteral("gone.gam"), "");
    }

    // The listed file goes away behind the browser's back.
    void removeListedFile() const { ASSERT_TRUE(QFile::remove(desktopPath(QStringLiteral("gone.gam")))); }
};

TEST_F(ListTapOkStateTest, AFileThatDoesNotOpenLeavesOkAsItWas)
{
    browse(LoadMode, [&](Script& s) {
        s.then([&] {
             ASSERT_EQ(listNames(), (QStringList{"a.gam", "gone.gam"}));
             ASSERT_FALSE(okEnabled());
             removeListedFile();
             EXPECT_TRUE(tapListRow(QStringLiteral("gone.gam")));
         })
            .then([&] {
                EXPECT_FALSE(okEnabled()) << "still off: nothing was opened";
                EXPECT_TRUE(tapListRow(QStringLiteral("a.gam")));
            })
            .then([&] {
                ASSERT_TRUE(okEnabled());
                EXPECT_TRUE(tapListRow(QStringLiteral("gone.gam")));
            })
            .then([&] {
                EXPECT_TRUE(okEnabled()) << "still on: the tap that found nothing turns nothing off";
                EXPECT_EQ(editText().toStdString(), "\\gone.gam");
            });
    });
}

}  // namespace
}  // namespace torvex::testing
