#include "savegame/save_path.h"

#include <gtest/gtest.h>

namespace torvex {
namespace {

TEST(GameSavePath, LowerCasedEndingInTheExtension)
{
    struct Case {
        const char* chosen;
        const char* saved;
    };
    const Case cases[] = {
        {"\\My Documents\\Game1", "\\my documents\\game1.gam"},
        {"\\MyGame.GAM", "\\mygame.gam"},
        {"\\a.gam", "\\a.gam"},
        {"\\notes.game", "\\notes.game.gam"},          // only a name ending in ".gam" is listed
        {"\\Old.GAM.bak", "\\old.gam.bak.gam"},
        {"\\darktomove.gamGame2", "\\darktomove.gamgame2.gam"},
        {"\\My Documents\\", "\\my documents\\.gam"},  // a folder path names a file ".gam"
        {"\\Caf\xC3\xA9", "\\caf\xC3\xA9.gam"},        // bytes beyond ASCII are kept
    };
    for (const Case& c : cases) EXPECT_EQ(gameSavePath(c.chosen), c.saved) << c.chosen;
}

}  // namespace
}  // namespace torvex
