// The contents of a ".gam" file: what a save takes from the game and what a
// load gives back to it, checked before the game takes it.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/difficulty.h"
#include "engine/game_state.h"

namespace torvex {

// The game clock as the board screen counts it: minutes and seconds 0..59.
struct GameClock {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// The most hours the game clock shows: a load refuses more, and the running
// clock stops at this hour's last second, so every game the game saves loads
// again. Nine digits still fit in the clock's place on the screen (over
// 100,000 years of play).
inline constexpr int MaxLoadedClockHours = 999'999'999;
static_assert(MaxLoadedClockHours < std::numeric_limits<int>::max());

// The difficulty field: the built-in levels' depths, shallowest to deepest
// (3 "Easiest" to 6 "Hard"), then one code for each of the hosted engine's
// levels, 7 "Expert", 8 "Master" and 9 "Grandmaster" (played at "Hard" where
// no engine answers).
inline constexpr std::int16_t MinSearchDepth = ShallowestDifficultyDepth;
inline constexpr std::int16_t EngineLevelCodeCount = 3;
inline constexpr std::int16_t MaxSearchDepth = DeepestDifficultyDepth + EngineLevelCodeCount;

// As many of a kind as a side starts with, by PieceKind: no play adds a
// piece, and setup hands out no more.
inline constexpr int StartingPiecesOfKind[Empty] = {5, 2, 2, 2, 2, 2, 1};
static_assert(StartingPiecesOfKind[Pawn] == 5 && StartingPiecesOfKind[King] == 1);

struct SavedGame {
    PieceKind boardKind[BoardSquares]{};
    Side boardSide[BoardSquares]{};
    std::int16_t recordCount = 0;
    MoveRecord record[RecordCapacity]{};
    std::int16_t sideToMove = 0;
    std::int16_t otherSide = 0;
    std::int16_t turnStatus = 0;
    GameClock clock;
    std::int16_t searchDepth = 0;
};

// Whether the engine and the board screen can take this game as it stands:
// codes in range, kings where the rules allow them, a consistent turn, a
// clock that can keep running, a level of the difficulty table, and a
// record that takes back move by move
// to legal positions.
bool isPlayable(const SavedGame& game);

// The game board, record, sides and state of play of `state` as a save
// stores them. A save from setup mode keeps only the position: no record
// and a zero clock.
enum class SaveSource { Play, Setup };
SavedGame savedGameOf(const GameState& state, const GameClock& clock, std::int16_t searchDepth,
                      SaveSource source);

// Puts a checked game on the board. The loaded game has no ply history, so
// the repetition rule starts afresh; the move timer, the game mode and the
// board screen's mode are not the file's business.
void applySavedGame(const SavedGame& game, GameState& state);

}  // namespace torvex
