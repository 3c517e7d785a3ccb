#include "filebrowser/game_file_name.h"

#include <gtest/gtest.h>

namespace torvex {
namespace {

// The browser answers with this path for the text typed or picked, and the
// Save command writes to it.
TEST(GameSavePath, LowerCasedEndingInTheExtension)
{
    struct Case {
        const char* chosen;
        const char* saved;
    };
    const Case cases[] = {
        {"\\My Documents\\Game1", "\\my documents\\game1.gam"},
        {"\\MyGame.GAM", "\\mygame.gam"},
        {"\\a.GAM", "\\a.gam"},
        {"\\a.gam", "\\a.gam"},
        {"\\notes.game", "\\notes.game.gam"},  // only a name ending in ".gam" is listed
        {"\\Old.GAM.bak", "\\old.gam.bak.gam"},
        {"\\x.gam.bak", "\\x.gam.bak.gam"},
        {"\\darktomove.gamGame2", "\\darktomove.gamgame2.gam"},
        {"\\My Documents\\", "\\my documents\\.gam"},  // a folder path names a file ".gam"
        {"Game1", "\\game1.gam"},                      // counted from the root
        {"/Game1", "/game1.gam"},
        {"", "\\.gam"},
        // Letters beyond ASCII are lowered too, as the screen lowers text.
        {"\\Caf\xC3\xA9", "\\caf\xC3\xA9.gam"},
        {"\\CAF\xC3\x89.GAM", "\\caf\xC3\xA9.gam"},        // E acute
        {"\\\xCE\x91\xCE\xA3", "\\\xCE\xB1\xCF\x83.gam"},  // Greek, final sigma too
        {"\\\xD0\x98\xD0\x93\xD0\xA0\xD0\x90", "\\\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0.gam"},  // Cyrillic
        {"\\\xC4\xB0z", "\\i\xCC\x87z.gam"},               // capital I with a dot: two characters
        {"\\\xF0\x90\x90\x80", "\\\xF0\x90\x90\xA8.gam"},  // beyond the first 65536
        {"\\\xE8\xB1\xA1\xE6\xA3\x8B", "\\\xE8\xB1\xA1\xE6\xA3\x8B.gam"},  // no case: kept
        // Bytes that are not UTF-8 are kept, the letters around them lowered.
        {"\\A\xFF"
         "B",
         "\\a\xFF"
         "b.gam"},
        {"\\\xC1\x81X", "\\\xC1\x81x.gam"},          // an over-long "A"
        {"\\\xED\xA0\x80X", "\\\xED\xA0\x80x.gam"},  // a surrogate
        {"\\X\xC3", "\\x\xC3.gam"},                  // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(gameSavePath(c.chosen), c.saved) << c.chosen;
}

// The Load command reads these as PGN records, whatever the case of the
// extension; every other name is a saved game's.
TEST(PgnFilePath, EndsInPgnInAnyCase)
{
    for (const char* path : {"\\a.pgn", "\\My Documents\\Games.PGN", "x.Pgn", ".pgn", "\\a.gam.pgn"})
        EXPECT_TRUE(isPgnFilePath(path)) << path;
    for (const char* path : {"\\a.gam", "\\a.pgn.gam", "\\a.pgnx", "\\apgn", "pgn", "", "\\a.pg"})
        EXPECT_FALSE(isPgnFilePath(path)) << path;
}

}  // namespace
}  // namespace torvex
