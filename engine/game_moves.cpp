#include "engine/game_moves.h"

#include <algorithm>

namespace torvex {

namespace {

MoveSoundHook moveSoundHook = nullptr;

// The game's plies are appended without limit, but only the newest 30 are
// ever read, and the legality test after each move pushes one more. When the
// list would fill, the newest plies move down to its front.
inline constexpr int KeptGamePlies = 40;
static_assert(KeptGamePlies >= 30 && KeptGamePlies < PlyCapacity - 1);

void appendGamePly(GameState& state, PlyEntry ply)
{
    state.gamePlyCount = std::clamp<std::int16_t>(state.gamePlyCount, 0, PlyCapacity);
    if (state.gamePlyCount >= PlyCapacity - 1) {
        std::copy(state.plies + state.gamePlyCount - KeptGamePlies, state.plies + state.gamePlyCount,
                  state.plies);
        state.gamePlyCount = KeptGamePlies;
    }
    state.plies[state.gamePlyCount] = ply;
    ++state.gamePlyCount;
}

}  // namespace

void setMoveSoundHook(MoveSoundHook hook)
{
    moveSoundHook = hook;
}

bool playMove(GameState& state, Square from, Square to, bool timed)
{
    if (from < 0 || to < 0 || from >= BoardSquares || to >= BoardSquares) return true;
    const PieceKind captured = state.boardKind[to];
    appendGamePly(state, PlyEntry{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), captured});
    const PieceKind mover = state.boardKind[from];
    state.boardKind[to] = mover;
    state.boardSide[to] = state.boardSide[from];
    state.boardKind[from] = Empty;
    state.boardSide[from] = NoSide;

    if (state.recordCount >= RecordCapacity) {
        std::copy(state.record + 2, state.record + RecordCapacity, state.record);
        state.recordCount = RecordCapacity - 2;
    }
    if (state.recordCount < 0) state.recordCount = 0;
    MoveRecord& entry = state.record[state.recordCount];
    entry.from = static_cast<std::uint8_t>(from);
    entry.to = static_cast<std::uint8_t>(to);
    entry.kind = mover;
    entry.side = static_cast<Side>(state.sideToMove);
    entry.captured = captured;
    if (timed) {
        entry.seconds = static_cast<std::int16_t>(state.moveSeconds.load(std::memory_order_relaxed));
        state.moveSeconds.store(0, std::memory_order_relaxed);
    }
    ++state.recordCount;

    if (state.soundOn != 0 && moveSoundHook != nullptr) moveSoundHook();
    return captured == King;
}

void switchSides(GameState& state)
{
    const std::int16_t side = state.sideToMove;
    state.sideToMove = state.otherSide;
    state.otherSide = side;
    state.turnStatus.store(switchedTurn(state.turnStatus.load(std::memory_order_relaxed)),
                           std::memory_order_relaxed);
}

bool takeBack(GameState& state, Square& from, Square& to)
{
    if (state.recordCount <= 0) return false;
    --state.recordCount;
    const MoveRecord entry = state.record[state.recordCount];
    from = entry.from;
    to = entry.to;
    if (state.gamePlyCount > 0) --state.gamePlyCount;
    // A record entry naming no board point (only a damaged record can) moves nothing.
    if (entry.from < BoardSquares && entry.to < BoardSquares) {
        state.boardKind[from] = state.boardKind[to];
        state.boardSide[from] = state.boardSide[to];
        state.boardKind[to] = entry.captured;
        state.boardSide[to] = entry.captured == Empty ? Side{NoSide} : static_cast<Side>(state.sideToMove);
    }
    switchSides(state);
    state.moveSeconds.store(0, std::memory_order_relaxed);
    return true;
}

}  // namespace torvex
