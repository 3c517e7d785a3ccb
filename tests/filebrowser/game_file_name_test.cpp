#include "filebrowser/game_file_name.h"

#include <gtest/gtest.h>

namespace torvex {
namespace {

TEST(GameFileName, LowerCasedWithTheExtensionOnlyWhenNoneIsThere)
{
    struct Case {
        const char* typed;
        const char* accepted;
    };
    const Case cases[] = {
        {"\\My Documents\\Game1", "\\my documents\\game1.gam"},
        {"\\a.GAM", "\\a.gam"},
        {"\\MyGame.GAM", "\\mygame.gam"},
        {"\\notes.game", "\\notes.game"},              // holds ".gam" already
        {"\\x.gam.bak", "\\x.gam.bak"},                // anywhere in the name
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
