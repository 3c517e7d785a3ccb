#include "engine/fen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/setup_rules.h"
#include "engine_test_support.h"

namespace torvex {
namespace {

TEST(Fen, ReadsAndWritesTheStartingPosition)
{
    GameState state;
    ASSERT_TRUE(readFen(state, StartFen));
    GameState reference;
    newGame(reference, false, true);
    EXPECT_TRUE(std::equal(std::begin(state.boardKind), std::end(state.boardKind), reference.boardKind));
    EXPECT_TRUE(std::equal(std::begin(state.boardSide), std::end(state.boardSide), reference.boardSide));
    EXPECT_EQ(state.sideToMove, Light);
    EXPECT_EQ(state.otherSide, Dark);
    char text[128];
    EXPECT_EQ(writeFen(state, text, sizeof text), static_cast<int>(std::strlen(StartFen)));
    EXPECT_STREQ(text, StartFen);
}

TEST(Fen, RoundTripsAPositionWithDarkToMove)
{
    const char* fen = "2bak4/4a4/4b1n2/p3C3p/2p6/6r2/P3P3P/2N1B4/4A4/2BK1A3 b - - 0 1";
    GameState state;
    ASSERT_TRUE(readFen(state, fen));
    EXPECT_EQ(state.sideToMove, Dark);
    EXPECT_EQ(state.boardKind[test::squareAt("e6")], Cannon);
    EXPECT_EQ(state.boardSide[test::squareAt("e6")], Light);
    EXPECT_EQ(state.boardKind[test::squareAt("g4")], Rook);
    EXPECT_EQ(state.boardSide[test::squareAt("g4")], Dark);
    char text[128];
    writeFen(state, text, sizeof text);
    EXPECT_STREQ(text, fen);
}

TEST(Fen, ReadsTheOtherLettersAndStartsTheHistoryAfresh)
{
    GameState state;
    state.gamePlyCount = 12;
    state.recordCount = 12;
    ASSERT_TRUE(readFen(state, "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w"));
    EXPECT_EQ(state.boardKind[1], Horse);
    EXPECT_EQ(state.boardKind[2], Elephant);
    EXPECT_EQ(state.gamePlyCount, 0);
    EXPECT_EQ(state.recordCount, 0);
}

TEST(Fen, RefusesMalformedTextAndChangesNothing)
{
    const char* malformed[] = {
        "",
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9 w",              // nine ranks
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 w",  // eleven
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN w",     // short rank
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNRR w",   // long rank
        "rnbakabnr/9/1c5c2/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",    // digits past the edge
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNQ w",    // unknown letter
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x",    // side to move
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR ww",
        "rnbaaabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",  // no dark king
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBKKABNR w",  // two light kings
        "k8/9/9/9/9/9/9/9/9/4K4 w",                                       // king outside its palace
        "3k5/9/9/9/9/9/9/9/9/9/ w",
    };
    GameState state;
    newGame(state, false, true);
    state.gamePlyCount = 3;
    for (const char* fen : malformed) {
        EXPECT_FALSE(readFen(state, fen)) << fen;
        char text[128];
        writeFen(state, text, sizeof text);
        EXPECT_STREQ(text, StartFen) << fen;
        EXPECT_EQ(state.gamePlyCount, 3);
    }
    EXPECT_FALSE(readFen(state, nullptr));
}

TEST(Fen, WriteRefusesATooSmallBuffer)
{
    GameState state;
    newGame(state, false, true);
    const int length = static_cast<int>(std::strlen(StartFen));
    char text[128];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(writeFen(state, text, length), -1);
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(text[1], 'x');
    EXPECT_EQ(writeFen(state, text, length + 1), length);
}

struct IccsCase {
    const char* text;
    Square from;
    Square to;
};

const IccsCase iccsCases[] = {
    {"h2e2", 70, 67},
    {"a0i9", 81, 8},
    {"e9e8", 4, 13},
    {"i0a9", 89, 0},
};

TEST(Iccs, FormatsAndParsesBoardPoints)
{
    for (const IccsCase& entry : iccsCases) {
        char text[5];
        formatIccs(entry.from, entry.to, text);
        EXPECT_STREQ(text, entry.text);
        Square from = -1;
        Square to = -1;
        ASSERT_TRUE(parseIccs(entry.text, from, to)) << entry.text;
        EXPECT_EQ(from, entry.from);
        EXPECT_EQ(to, entry.to);
    }
    Square from = -1;
    Square to = -1;
    EXPECT_TRUE(parseIccs("H2E2", from, to));
    EXPECT_EQ(from, 70);
}

TEST(Iccs, RefusesWhatIsNotAMove)
{
    for (const char* text : {"", "h", "h2e", "j2e2", "h2e:", "h2e2x", "2he2", "h2-e2"}) {
        Square from = 7;
        Square to = 7;
        EXPECT_FALSE(parseIccs(text, from, to)) << text;
        EXPECT_EQ(from, 7);
    }
}

}  // namespace
}  // namespace torvex
