// Saving and loading on a folder that holds traps: links, pipes, a
// read-only folder, the longest names, a save killed half-way. A save
// writes only its own new file and the target; a load never waits on
// anything but a regular file.
#include "savegame/game_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_fixtures.h"
#include "savegame/game_text.h"

namespace torvex {
namespace {

using test::contentsOf;
using test::writeFile;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string midGameText(int seconds = 7)
{
    GameState state;
    test::setMidGame(state);
    return writeGame(state, GameClock{0, 41, seconds}, 3, SaveSource::Play);
}

class GameFileSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (fs::path* made : {&folder, &outside}) {
            std::string pattern = (fs::temp_directory_path() / "torvex-safety-XXXXXX").string();
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            *made = pattern;
        }
    }
    void TearDown() override
    {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
        fs::remove_all(outside);
    }

    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    fs::path outside;
};

TEST_F(GameFileSafety, LinksWhereTheNewFileCouldGoAreNeverFollowed)
{
    const fs::path victim = outside / "victim.txt";
    writeFile(victim, "not a game");
    // Links under every name a temporary file of this process could take,
    // the old fixed name included.
    fs::create_symlink(victim, folder / "trap.gam.part");
    for (int n = 0; n < 300; ++n)
        fs::create_symlink(
            victim, folder / (".torvex-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp"));
    const std::size_t namesBefore = folderNames().size();

    ASSERT_EQ(saveGameFile(folder / "trap.gam", midGameText()), GameFileResult::Saved);
    EXPECT_EQ(contentsOf(victim), "not a game");
    EXPECT_EQ(contentsOf(folder / "trap.gam"), midGameText());
    EXPECT_EQ(folderNames().size(), namesBefore + 1);
    EXPECT_TRUE(fs::is_symlink(folder / "trap.gam.part"));
}

TEST_F(GameFileSafety, ALinkAtTheTargetIsNotAFileToSaveOrLoad)
{
    const fs::path victim = outside / "victim.gam";
    writeFile(victim, midGameText());
    fs::create_symlink(victim, folder / "link.gam");
    EXPECT_EQ(saveGameFile(folder / "link.gam", midGameText(9)), GameFileResult::CantCreate);
    EXPECT_EQ(readGameFile(folder / "link.gam").result, GameFileResult::CantOpen);
    EXPECT_EQ(contentsOf(victim), midGameText());
    EXPECT_TRUE(fs::is_symlink(folder / "link.gam"));
}

TEST_F(GameFileSafety, PipeNamedLikeAGameNeitherHangsNorIsReplaced)
{
    const fs::path pipe = folder / "x.gam";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    auto load = std::async(std::launch::async, [&] { return readGameFile(pipe).result; });
    if (load.wait_for(5s) != std::future_status::ready) {
        // Let the blocked open go before failing, so that the test can end.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        load.wait();
        FAIL() << "loading a pipe waited for a writer";
    }
    EXPECT_EQ(load.get(), GameFileResult::CantOpen);

    EXPECT_EQ(saveGameFile(pipe, midGameText()), GameFileResult::CantCreate);
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
    EXPECT_EQ(folderNames(), std::vector<std::string>{"x.gam"});
}

TEST_F(GameFileSafety, ReadOnlyFolderRefusesTheSaveAndKeepsTheOldGame)
{
    writeFile(folder / "kept.gam", midGameText(1));
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder / "kept.gam", fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read);
    const auto savesRefused = [&] {
        bool refused = true;
        for (const char* name : {"kept.gam", "new.gam"}) {
            refused = refused && saveGameFile(folder / name, midGameText(2)) == GameFileResult::CantCreate &&
                      contentsOf(folder / "kept.gam") == midGameText(1) &&
                      folderNames() == std::vector<std::string>{"kept.gam"};
        }
        return refused;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(savesRefused());
        return;
    }
    // Permissions do not hold for root: the saves run as a user who may only read the folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(savesRefused() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a save was not refused or changed the folder; 2: no other user";
    EXPECT_EQ(contentsOf(folder / "kept.gam"), midGameText(1));
    EXPECT_EQ(folderNames(), std::vector<std::string>{"kept.gam"});
}

TEST_F(GameFileSafety, LongestNameSavesAndLoads)
{
    // 251 characters and ".gam": the most a folder entry can hold.
    const std::string name = std::string(251, 'n') + ".gam";
    ASSERT_EQ(name.size(), 255u);
    ASSERT_EQ(saveGameFile(folder / name, midGameText()), GameFileResult::Saved);
    EXPECT_EQ(folderNames(), std::vector<std::string>{name});
    EXPECT_EQ(readGameFile(folder / name).result, GameFileResult::Loaded);
    // Saved again over itself, as a second save under the same name is.
    ASSERT_EQ(saveGameFile(folder / name, midGameText(8)), GameFileResult::Saved);
    EXPECT_EQ(contentsOf(folder / name), midGameText(8));
}

TEST_F(GameFileSafety, SaveKilledAtAnyMomentLeavesOnlyGamesThatLoad)
{
    const std::string games[] = {midGameText(1), midGameText(2)};
    writeFile(folder / "loop.gam", games[0]);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                saveGameFile(folder / "loop.gam", games[i % 2]);
                saveGameFile(folder / ("loop" + std::to_string(i % 3) + ".gam"), games[i % 2]);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + round * 3));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".gam") continue;
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_EQ(readGameFile(entry.path()).result, GameFileResult::Loaded);
            const std::string text = contentsOf(entry.path());
            EXPECT_TRUE(text == games[0] || text == games[1]);
        }
    }
}

TEST_F(GameFileSafety, TemporaryFilesOfEndedProcessesGoAtTheNextSave)
{
    // A process that has ended: its pid names no running process now.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string gone = ".torvex-" + std::to_string(ended) + "-";
    const std::string running = ".torvex-" + std::to_string(getppid()) + "-";

    writeFile(folder / (gone + "0.tmp"), "half a game");
    writeFile(folder / (gone + "17.tmp"), "");
    // Left alone: a running process's file, names not of that form, a link and a folder.
    writeFile(folder / (running + "0.tmp"), "being written");
    writeFile(folder / ".torvex-x-1.tmp", "");
    writeFile(folder / (gone + "1.tmp.gam"), "");
    writeFile(folder / "notes.tmp", "");
    writeFile(outside / "victim", "not ours");
    fs::create_symlink(outside / "victim", folder / (gone + "2.tmp"));
    fs::create_directory(folder / (gone + "3.tmp"));

    ASSERT_EQ(saveGameFile(folder / "game.gam", midGameText()), GameFileResult::Saved);
    const std::vector<std::string> expected = {gone + "1.tmp.gam", gone + "2.tmp",    gone + "3.tmp",
                                               running + "0.tmp",  ".torvex-x-1.tmp", "game.gam",
                                               "notes.tmp"};
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(folderNames(), sorted);
    EXPECT_EQ(contentsOf(outside / "victim"), "not ours");
}

}  // namespace
}  // namespace torvex
