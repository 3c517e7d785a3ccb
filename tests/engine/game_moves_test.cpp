#include "engine/game_moves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/setup_rules.h"
#include "engine_test_support.h"

namespace torvex {
namespace {

using test::squareAt;

// A game from the starting position, Light to move, human on turn.
class GameMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        newGame(state, false, true);
        state.turnStatus = TurnStatus::HumanToMove;
        setMoveSoundHook(nullptr);
    }

    int play(const char* move, bool timed = true)
    {
        const int kingTaken = playMove(state, squareAt(move), squareAt(move + 2), timed);
        switchSides(state);
        return kingTaken;
    }

    bool boardsAgree() const
    {
        for (int square = 0; square < BoardSquares; ++square) {
            if ((state.boardKind[square] == Empty) != (state.boardSide[square] == NoSide)) return false;
        }
        return true;
    }

    GameState state;
};

TEST_F(GameMoves, PlayMoveMovesRecordsAndLeavesTheSidesToTheCaller)
{
    state.moveSeconds = 65536 + 12;
    EXPECT_EQ(playMove(state, squareAt("h2"), squareAt("e2"), true), 0);
    EXPECT_EQ(state.boardKind[squareAt("e2")], Cannon);
    EXPECT_EQ(state.boardSide[squareAt("e2")], Light);
    EXPECT_EQ(state.boardKind[squareAt("h2")], Empty);
    EXPECT_EQ(state.boardSide[squareAt("h2")], NoSide);
    ASSERT_EQ(state.recordCount, 1);
    const MoveRecord& entry = state.record[0];
    EXPECT_EQ(entry.from, squareAt("h2"));
    EXPECT_EQ(entry.to, squareAt("e2"));
    EXPECT_EQ(entry.kind, Cannon);
    EXPECT_EQ(entry.side, Light);
    EXPECT_EQ(entry.captured, Empty);
    EXPECT_EQ(entry.seconds, 12);  // the low 16 bits
    EXPECT_EQ(state.moveSeconds, 0);
    EXPECT_EQ(state.gamePlyCount, 1);
    EXPECT_EQ(state.plies[0].from, squareAt("h2"));
    EXPECT_EQ(state.sideToMove, Light);
    EXPECT_EQ(state.turnStatus, TurnStatus::HumanToMove);
}

TEST_F(GameMoves, NoMoveChangesNothingAndReportsTheEnd)
{
    PieceKind kinds[BoardSquares];
    std::copy(std::begin(state.boardKind), std::end(state.boardKind), kinds);
    Side sides[BoardSquares];
    std::copy(std::begin(state.boardSide), std::end(state.boardSide), sides);
    EXPECT_EQ(playMove(state, -1, squareAt("e2"), true), 1);
    EXPECT_EQ(playMove(state, squareAt("h2"), -1, true), 1);
    EXPECT_EQ(playMove(state, 255, 255, true), 1);  // the search's "no move"
    EXPECT_TRUE(std::equal(std::begin(kinds), std::end(kinds), state.boardKind));
    EXPECT_TRUE(std::equal(std::begin(sides), std::end(sides), state.boardSide));
    EXPECT_EQ(state.recordCount, 0);
    EXPECT_EQ(state.gamePlyCount, 0);
}

TEST_F(GameMoves, TakingBackACaptureRestoresBothPieces)
{
    play("h2e2");
    play("h9g7");
    EXPECT_EQ(play("e2e6"), 0);  // takes the pawn
    EXPECT_EQ(state.record[2].captured, Pawn);
    Square from = 0;
    Square to = 0;
    ASSERT_EQ(takeBack(state, from, to), 1);
    EXPECT_EQ(from, squareAt("e2"));
    EXPECT_EQ(to, squareAt("e6"));
    EXPECT_EQ(state.boardKind[squareAt("e6")], Pawn);
    EXPECT_EQ(state.boardSide[squareAt("e6")], Dark);
    EXPECT_EQ(state.boardKind[squareAt("e2")], Cannon);
    EXPECT_EQ(state.boardSide[squareAt("e2")], Light);
    EXPECT_EQ(state.sideToMove, Light);
    EXPECT_EQ(state.otherSide, Dark);
    EXPECT_EQ(state.gamePlyCount, 2);
    EXPECT_TRUE(boardsAgree());
}

TEST_F(GameMoves, TakeBackWithAnEmptyRecordChangesNothing)
{
    state.turnStatus = TurnStatus::GameOver;
    state.moveSeconds = 9;
    Square from = 5;
    Square to = 6;
    EXPECT_EQ(takeBack(state, from, to), 0);
    EXPECT_EQ(state.turnStatus, TurnStatus::GameOver);
    EXPECT_EQ(state.moveSeconds, 9);
    EXPECT_EQ(state.sideToMove, Light);
    EXPECT_EQ(from, 5);
}

TEST_F(GameMoves, TakingBackAfterTheEndKeepsPlayStopped)
{
    play("h2e2");
    play("h9g7");
    state.turnStatus = TurnStatus::GameOver;
    state.moveSeconds = 4;
    Square from;
    Square to;
    takeBack(state, from, to);
    EXPECT_EQ(state.turnStatus, TurnStatus::GameOverTakenBack);
    EXPECT_EQ(state.moveSeconds, 0);
    takeBack(state, from, to);
    EXPECT_EQ(state.turnStatus, TurnStatus::GameOver);
}

TEST_F(GameMoves, CapturingTheKingReportsIt)
{
    auto position = test::positionFromFen("4k4/9/9/9/9/9/9/9/9/3KR4 w");
    EXPECT_EQ(playMove(*position, squareAt("e0"), squareAt("e9"), true), 1);
}

TEST_F(GameMoves, TheRecordDropsItsTwoOldestEntriesWhenFull)
{
    // Horses out and back, 16 plies a round, four rounds: 64 moves.
    const char* round[] = {"b0c2", "b9c7", "h0g2", "h9g7", "c2b0", "c7b9", "g2h0", "g7h9"};
    for (int i = 0; i < RecordCapacity; ++i) play(round[i % 8]);
    ASSERT_EQ(state.recordCount, 64);
    EXPECT_EQ(state.record[0].from, squareAt("b0"));
    play(round[0]);
    EXPECT_EQ(state.recordCount, 63);
    EXPECT_EQ(state.record[0].from, squareAt("h0"));  // was the third entry
    EXPECT_EQ(state.record[62].to, squareAt("c2"));
    play(round[1]);
    EXPECT_EQ(state.recordCount, 64);

    Square from;
    Square to;
    int takenBack = 0;
    while (takeBack(state, from, to) == 1) ++takenBack;
    EXPECT_EQ(takenBack, 64);
    EXPECT_EQ(state.gamePlyCount, 2);  // the two dropped moves stay played
    EXPECT_TRUE(boardsAgree());
    // The moves that were dropped cannot come back: both horses pairs are still out.
    EXPECT_EQ(state.boardKind[squareAt("c2")], Horse);
    EXPECT_EQ(state.boardKind[squareAt("c7")], Horse);
}

TEST_F(GameMoves, GamePlyCountNeverGoesBelowZero)
{
    play("h2e2");
    state.gamePlyCount = 0;  // as after loading a saved game
    Square from;
    Square to;
    EXPECT_EQ(takeBack(state, from, to), 1);
    EXPECT_EQ(state.gamePlyCount, 0);
}

TEST_F(GameMoves, ALongGameKeepsItsNewestPliesWithinTheList)
{
    const char* round[] = {"b0c2", "b9c7", "h0g2", "h9g7", "c2b0", "c7b9", "g2h0", "g7h9"};
    for (int i = 0; i < 500; ++i) {
        play(round[i % 8]);
        ASSERT_LT(state.gamePlyCount, PlyCapacity) << "after ply " << i;
        ASSERT_GE(state.gamePlyCount, std::min(i + 1, 30));
        // The newest plies read back downwards from gamePlyCount - 1, newest first.
        for (int back = 0; back < 30 && back <= i; ++back) {
            const PlyEntry& ply = state.plies[state.gamePlyCount - 1 - back];
            ASSERT_EQ(ply.from, squareAt(round[(i - back) % 8])) << "ply " << i << " back " << back;
        }
        ASSERT_EQ(hasLegalMove(state), 1);
    }
}

TEST_F(GameMoves, UntimedReplayKeepsTheRecordedSeconds)
{
    state.moveSeconds = 17;
    play("h2e2");
    Square from;
    Square to;
    takeBack(state, from, to);
    state.moveSeconds = 3;
    playMove(state, from, to, false);
    EXPECT_EQ(state.record[0].seconds, 17);
    EXPECT_EQ(state.moveSeconds, 3);
}

int soundsPlayed = 0;

TEST_F(GameMoves, TheMoveSoundPlaysOnlyWhenSoundIsOn)
{
    soundsPlayed = 0;
    setMoveSoundHook([] { ++soundsPlayed; });
    state.soundOn = 1;
    play("h2e2");
    EXPECT_EQ(soundsPlayed, 1);
    state.soundOn = 0;
    play("h9g7");
    EXPECT_EQ(soundsPlayed, 1);
    setMoveSoundHook(nullptr);
}

}  // namespace
}  // namespace torvex
