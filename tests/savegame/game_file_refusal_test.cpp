// Damaged and foreign files are refused as a whole: the game, the clock and
// the difficulty stay exactly as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game_fixtures.h"
#include "savegame/game_file.h"
#include "savegame/game_text.h"

namespace torvex {
namespace {

namespace fs = std::filesystem;

// Where each value of the mid-game file stands among its words: the word
// "TORVEX", 90 kinds, 90 sides, the count, three entries of six values,
// then the turn, the clock and the difficulty.
constexpr int kindAt(int square)
{
    return 1 + square;
}
constexpr int sideAt(int square)
{
    return 91 + square;
}
constexpr int RecordCountAt = 181;
constexpr int recordAt(int entry, int field)
{
    return 182 + 6 * entry + field;
}
enum RecordField { From, To, Kind, MoverSide, Seconds, Captured };
constexpr int SideToMoveAt = 200;
constexpr int OtherSideAt = 201;
constexpr int TurnStatusAt = 202;
constexpr int HoursAt = 203;
constexpr int MinutesAt = 204;
constexpr int SecondsAt = 205;
constexpr int SearchDepthAt = 206;
constexpr int WordCount = 207;

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string join(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) text += word + ' ';
    return text;
}

std::string midGameText()
{
    GameState state;
    test::setMidGame(state);
    return writeGame(state, GameClock{1, 2, 3}, 5, SaveSource::Play);
}

struct Edit {
    std::size_t word;
    const char* value;
};

struct DamageCase {
    const char* name;
    std::vector<Edit> edits;
};

std::string damaged(const std::vector<Edit>& edits)
{
    std::vector<std::string> words = wordsOf(midGameText());
    for (const Edit& edit : edits) words.at(edit.word) = edit.value;
    return join(words);
}

class GameFileRefusal : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "torvex-refusal-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;

        // The game on the board before the load: a different game with a
        // history, so that any field the load touched would show.
        test::setStartingPosition(state);
        state.record[0] = {70, 67, Cannon, Light, 9, Empty, 0x33};
        state.recordCount = 1;
        state.sideToMove = Dark;
        state.otherSide = Light;
        state.gamePlyCount = 1;
        state.moveSeconds = 4;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Loads `text` from a file and checks that it is refused with nothing changed.
    void expectRefused(const std::string& text)
    {
        const fs::path path = folder / "damaged.gam";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
        }
        const std::vector<unsigned char> before = test::bytesOf(state);
        GameClock clock{7, 8, 9};
        std::int16_t searchDepth = 6;

        const GameFileResult result = loadGame(path, state, clock, searchDepth);
        EXPECT_EQ(result, GameFileResult::InvalidType);
        EXPECT_EQ(gameFileMessage(result), "Invalid file type");
        EXPECT_TRUE(test::bytesOf(state) == before) << "the game changed";
        EXPECT_EQ(clock.hours, 7);
        EXPECT_EQ(clock.minutes, 8);
        EXPECT_EQ(clock.seconds, 9);
        EXPECT_EQ(searchDepth, 6);
    }

    fs::path folder;
    GameState state;
};

TEST_F(GameFileRefusal, UndamagedFileLoads)
{
    ASSERT_EQ(wordsOf(midGameText()).size(), static_cast<std::size_t>(WordCount));
    ASSERT_TRUE(readGame(damaged({})));
}

TEST_F(GameFileRefusal, DamagedValuesAreRefused)
{
    // Squares of the mid game: 4 Dark's king, 85 Light's king, 0 a Dark
    // rook, 10 and 13 and 76 empty, 31 a Dark pawn.
    const DamageCase cases[] = {
        {"magic word in lower case", {{0, "torvex"}}},
        {"magic word with more letters", {{0, "TORVEXX"}}},
        {"kind 8", {{kindAt(10), "8"}}},
        {"kind that wraps to empty in a byte", {{kindAt(10), "263"}}},
        {"negative kind that wraps to empty", {{kindAt(10), "-249"}}},
        {"side 2 on a piece", {{sideAt(0), "2"}}},
        {"piece without a side", {{sideAt(0), "7"}}},
        {"side on an empty point", {{sideAt(10), "0"}}},
        {"side that wraps to none in a byte", {{sideAt(10), "263"}}},
        {"second Dark king", {{kindAt(13), "6"}, {sideAt(13), "0"}}},
        {"second Light king, in Dark's palace", {{kindAt(13), "6"}, {sideAt(13), "1"}}},
        {"Dark king outside any palace", {{kindAt(4), "7"}, {sideAt(4), "7"}, {kindAt(31), "6"}}},
        {"Dark king in Light's palace",
         {{kindAt(4), "7"}, {sideAt(4), "7"}, {kindAt(76), "6"}, {sideAt(76), "0"}}},
        {"third Light rook", {{kindAt(76), "5"}, {sideAt(76), "1"}}},
        {"sixth Dark pawn", {{kindAt(76), "0"}, {sideAt(76), "0"}}},
        {"Dark advisor off the advisors' points", {{kindAt(10), "1"}, {sideAt(10), "0"}}},
        {"Dark elephant off the elephants' points", {{kindAt(10), "2"}, {sideAt(10), "0"}}},
        {"Dark elephant across the river",
         {{kindAt(76), "2"}, {sideAt(76), "0"}, {kindAt(2), "7"}, {sideAt(2), "7"}}},
        {"Dark pawn behind where pawns start",
         {{kindAt(31), "7"}, {sideAt(31), "7"}, {kindAt(10), "0"}, {sideAt(10), "0"}}},
        {"Dark pawn flipped to a sixth Light pawn", {{sideAt(31), "1"}}},
        {"Light king missing while the game goes on", {{kindAt(85), "7"}, {sideAt(85), "7"}}},
        {"both kings missing while a human is to move",
         {{kindAt(85), "7"}, {sideAt(85), "7"}, {kindAt(4), "7"}, {sideAt(4), "7"}, {TurnStatusAt, "0"}}},
        {"record count -1", {{RecordCountAt, "-1"}}},
        {"record from-square 90", {{recordAt(0, From), "90"}}},
        {"record to-square 90", {{recordAt(1, To), "90"}}},
        {"record square that wraps in a byte", {{recordAt(1, To), "292"}}},
        {"record kind empty", {{recordAt(0, Kind), "7"}}},
        {"record side none", {{recordAt(2, MoverSide), "7"}}},
        {"record side 2", {{recordAt(2, MoverSide), "2"}}},
        {"record seconds beyond 16 bits", {{recordAt(0, Seconds), "32768"}}},
        {"record seconds below 16 bits", {{recordAt(0, Seconds), "-32769"}}},
        {"record captured kind 8", {{recordAt(0, Captured), "8"}}},
        {"side to move 2", {{SideToMoveAt, "2"}, {OtherSideAt, "-1"}}},
        {"both sides the same", {{SideToMoveAt, "1"}}},
        {"turn status 3", {{TurnStatusAt, "3"}}},
        {"turn status -2", {{TurnStatusAt, "-2"}}},
        {"negative hours", {{HoursAt, "-1"}}},
        {"hours beyond an int", {{HoursAt, "2147483648"}}},
        {"60 minutes", {{MinutesAt, "60"}}},
        {"60 seconds", {{SecondsAt, "60"}}},
        {"negative seconds", {{SecondsAt, "-1"}}},
        {"difficulty 2", {{SearchDepthAt, "2"}}},
        {"difficulty 10, past the engine's levels", {{SearchDepthAt, "10"}}},
        {"difficulty that wraps to 3 in 16 bits", {{SearchDepthAt, "65539"}}},
        {"letter after a value", {{kindAt(10), "7x"}}},
        {"decimal fraction", {{kindAt(10), "7.0"}}},
        {"lone minus sign", {{SearchDepthAt, "-"}}},
        {"two signs", {{SearchDepthAt, "+-5"}}},
        {"number beyond 64 bits", {{kindAt(10), "99999999999999999999999"}}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(damaged(c.edits));
    }
}

// 7 to 9 are the hosted engine's levels: they load and keep their code.
TEST_F(GameFileRefusal, EngineLevelCodesLoad)
{
    for (const char* code : {"7", "8", "9"}) {
        SCOPED_TRACE(code);
        const fs::path path = folder / "engine-level.gam";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << damaged({{SearchDepthAt, code}});
        }
        GameClock clock{};
        std::int16_t searchDepth = 5;
        ASSERT_EQ(loadGame(path, state, clock, searchDepth), GameFileResult::Loaded);
        EXPECT_EQ(searchDepth, std::stoi(code));
    }
}

TEST_F(GameFileRefusal, RecordLongerThanItsTableIsRefused)
{
    // 65 complete entries: a reader that trusted the count would write past
    // the end of the record.
    std::vector<std::string> words = wordsOf(midGameText());
    words.at(RecordCountAt) = "65";
    const std::vector<std::string> entry(words.begin() + recordAt(2, From),
                                         words.begin() + recordAt(2, Captured) + 1);
    for (int i = 3; i < 65; ++i) words.insert(words.begin() + recordAt(i, From), entry.begin(), entry.end());
    expectRefused(join(words));
}

TEST_F(GameFileRefusal, FileThatEndsEarlyIsRefused)
{
    const std::vector<std::string> words = wordsOf(midGameText());
    for (int kept = 0; kept < WordCount; ++kept) {
        SCOPED_TRACE("file ends after " + std::to_string(kept) + " words");
        expectRefused(join({words.begin(), words.begin() + kept}));
    }
}

}  // namespace
}  // namespace torvex
