#include "filebrowser/game_file_name.h"

#include <gtest/gtest.h>

namespace torvex {
namespace {

TEST(GameFileName, LowerCasedEndingInTheExtension)
{
    struct Case {
        const char* typed;
        const char* accepted;
    };
    const Case cases[] = {
        {"\\My Documents\\Game1", "\\my documents\\game1.gam"},
        {"\\a.GAM", "\\a.gam"},
        {"\\MyGame.GAM", "\\mygame.gam"},
        {"\\notes.game", "\\notes.game.gam"},          // only a name ending in ".gam" is listed
        {"\\x.gam.bak", "\\x.gam.bak.gam"},
        {"\\darktomove.gamGame2", "\\darktomove.gamgame2.gam"},
        {"\\My Documents\\", "\\my documents\\.gam"},  // a folder path names a file ".gam"
        {"Game1", "\\game1.gam"},                      // counted from the root
        {"", "\\.gam"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gameFileNameOf(QString::fromUtf8(c.typed)).toStdString(), c.accepted)
            << "typed " << c.typed;
    }
}

}  // namespace
}  // namespace torvex
