#include "savegame/game_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixtures.h"
#include "savegame/game_text.h"

namespace torvex {
namespace {

using test::contentsOf;
using test::writeFile;

namespace fs = std::filesystem;

class GameFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "torvex-savegame-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Files in the folder, for checking that no partial file is left behind.
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

TEST_F(GameFileTest, SaveWritesTheGameTextAndLoadReadsItBack)
{
    GameState saved;
    test::setMidGame(saved);
    const GameClock clock{0, 41, 7};
    const fs::path path = folder / "game1.gam";
    writeFile(path, "an older game");

    ASSERT_EQ(saveGame(path, saved, clock, 3, SaveSource::Play), GameFileResult::Saved);
    EXPECT_EQ(contentsOf(path), writeGame(saved, clock, 3, SaveSource::Play));
    EXPECT_EQ(folderNames(), std::vector<std::string>{"game1.gam"});

    GameState loaded;
    test::setStartingPosition(loaded);
    GameClock loadedClock;
    std::int16_t searchDepth = 5;
    ASSERT_EQ(loadGame(path, loaded, loadedClock, searchDepth), GameFileResult::Loaded);
    EXPECT_EQ(writeGame(loaded, loadedClock, searchDepth, SaveSource::Play),
              writeGame(saved, clock, 3, SaveSource::Play));
}

// Lets the write of the new file fail part-way, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(GameFileTest, FailedSaveLeavesTheOldFileAndReportsCantCreateFile)
{
    GameState state;
    test::setMidGame(state);
    const std::string oldGame = writeGame(state, GameClock{}, 5, SaveSource::Setup);
    const fs::path target = folder / "kept.gam";
    writeFile(target, oldGame);

    struct Case {
        const char* name;
        fs::path path;
        rlim_t sizeLimit;  // 0: no limit
    };
    fs::create_directory(folder / "taken.gam");
    const Case cases[] = {
        {"folder missing", folder / "no such folder" / "kept.gam", 0},
        {"a folder stands at the path", folder / "taken.gam", 0},
        {"disk full during the write", target, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFileResult result;
        if (c.sizeLimit != 0) {
            FileSizeLimit limit(c.sizeLimit);
            result = saveGame(c.path, state, GameClock{2, 3, 4}, 6, SaveSource::Play);
        } else {
            result = saveGame(c.path, state, GameClock{2, 3, 4}, 6, SaveSource::Play);
        }
        EXPECT_EQ(result, GameFileResult::CantCreate);
        EXPECT_EQ(gameFileMessage(result), "Can't create file");
        EXPECT_EQ(contentsOf(target), oldGame);
        EXPECT_TRUE(fs::is_directory(folder / "taken.gam"));
        EXPECT_EQ(folderNames(), (std::vector<std::string>{"kept.gam", "taken.gam"}));
    }
}

TEST_F(GameFileTest, FileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    GameState state;
    test::setMidGame(state);
    const std::vector<unsigned char> before = test::bytesOf(state);
    GameClock clock{1, 2, 3};
    std::int16_t searchDepth = 4;

    for (const fs::path& path : {folder / "missing.gam", folder}) {
        SCOPED_TRACE(path.string());
        const GameFileResult result = loadGame(path, state, clock, searchDepth);
        EXPECT_EQ(result, GameFileResult::CantOpen);
        EXPECT_EQ(gameFileMessage(result), "Can't open this file");
        EXPECT_EQ(test::bytesOf(state), before);
        EXPECT_EQ(clock.hours * 3600 + clock.minutes * 60 + clock.seconds, 3723);
        EXPECT_EQ(searchDepth, 4);
    }
}

TEST(GameFileMessage, EachResultHasItsText)
{
    EXPECT_EQ(gameFileMessage(GameFileResult::CantCreate), "Can't create file");
    EXPECT_EQ(gameFileMessage(GameFileResult::Saved), "The game has been saved");
    EXPECT_EQ(gameFileMessage(GameFileResult::CantOpen), "Can't open this file");
    EXPECT_EQ(gameFileMessage(GameFileResult::InvalidType), "Invalid file type");
    EXPECT_EQ(gameFileMessage(GameFileResult::Loaded), "");
}

}  // namespace
}  // namespace torvex
