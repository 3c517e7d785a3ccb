// The one record of the game and of the engine: game board, record, ply list
// and every working table of the search. Fixed size, never allocates.
#pragma once

#include <atomic>
#include <cstdint>

namespace torvex {

using Square = std::int16_t;  // row * 9 + file, 0..89; row 0 is the top row
using PieceKind = std::uint8_t;
using Side = std::uint8_t;

enum : PieceKind {
    Pawn = 0,
    Advisor = 1,
    Elephant = 2,
    Horse = 3,
    Cannon = 4,
    Rook = 5,
    King = 6,
    Empty = 7
};
enum : Side { Dark = 0, Light = 1, NoSide = 7 };

inline constexpr int BoardSquares = 90;
inline constexpr int RecordCapacity = 64;
inline constexpr int PlyCapacity = 80;
inline constexpr int MoveCapacity = 512;
inline constexpr int SearchPlyCapacity = 80;
inline constexpr std::uint8_t NoMove = 255;  // bestFrom when the search found nothing

struct MoveRecord {
    std::uint8_t from;
    std::uint8_t to;
    PieceKind kind;
    Side side;
    std::int16_t seconds;
    PieceKind captured;
    std::uint8_t spare;
};
static_assert(sizeof(MoveRecord) == 8);

struct PlyEntry {
    std::uint8_t from;
    std::uint8_t to;
    PieceKind captured;
};
static_assert(sizeof(PlyEntry) == 3);

struct MoveEntry {
    std::uint8_t from;
    std::uint8_t to;
    std::int16_t score;
};
static_assert(sizeof(MoveEntry) == 4);

struct PvMove {
    std::uint8_t from;
    std::uint8_t to;
};
static_assert(sizeof(PvMove) == 2);

// The state of play. switchSides flips it to 1 - status, so the two "to move"
// values alternate and a finished game stays over through take-backs.
enum class TurnStatus : std::int16_t {
    GameOverTakenBack = -1,  // a finished game after an odd number of take-backs
    HumanToMove = 0,
    ComputerToMove = 1,
    GameOver = 2,
};

// What switchSides makes of a status.
constexpr TurnStatus switchedTurn(TurnStatus status)
{
    return static_cast<TurnStatus>(1 - static_cast<int>(status));
}

class GameState {
public:
    GameState();
    virtual ~GameState() = default;

    // Every field starts at zero so that a first search reads defined values;
    // the game fields get their real values when a game is started.
    // Touched by the UI thread and the thinking thread: atomic, same widths.
    std::atomic<std::int32_t> moveSeconds;
    std::int32_t soundOn{};
    std::int16_t recordCount{};
    MoveRecord record[RecordCapacity]{};
    std::atomic<std::int32_t> abortSearch;
    std::int16_t sideToMove{};
    std::int16_t otherSide{};
    std::int16_t gamePlyCount{};
    PieceKind boardKind[BoardSquares]{};
    Side boardSide[BoardSquares]{};
    std::atomic<TurnStatus> turnStatus;
    std::uint8_t bestFrom{};
    std::uint8_t bestTo{};
    std::int16_t searchSide{};
    std::int16_t searchOther{};
    std::int16_t searchPly{};
    PieceKind searchKind[BoardSquares]{};
    Side searchSideOf[BoardSquares]{};
    MoveEntry moves[MoveCapacity]{};
    std::int16_t moveStart[SearchPlyCapacity]{};
    std::int16_t moveEnd[SearchPlyCapacity]{};
    PlyEntry plies[PlyCapacity]{};
    std::int16_t plyListLength{};
    std::int16_t history[BoardSquares][BoardSquares]{};
    std::int8_t pieceCount[2][7]{};
    PvMove pv[SearchPlyCapacity][SearchPlyCapacity]{};
    std::int16_t pvLength[SearchPlyCapacity]{};
    std::int32_t followPv{};
};

static_assert(std::atomic<std::int16_t>::is_always_lock_free);
static_assert(std::atomic<TurnStatus>::is_always_lock_free && sizeof(std::atomic<TurnStatus>) == 2);
static_assert(std::atomic<std::int32_t>::is_always_lock_free);

}  // namespace torvex
