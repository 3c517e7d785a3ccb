#include "savegame/saved_game.h"

#include <algorithm>
#include <memory>

#include "engine/game_moves.h"
#include "engine/setup_rules.h"

namespace torvex {

namespace {

constexpr int Files = 9;

bool isGameOver(std::int16_t turnStatus)
{
    const auto status = static_cast<TurnStatus>(turnStatus);
    return status == TurnStatus::GameOver || status == TurnStatus::GameOverTakenBack;
}

// Codes in range, every piece on a point its kind can stand on (kings in
// their palaces, advisors and elephants on their points, pawns never behind
// where they start) and no side with more of a kind than it starts with;
// the kings found are counted into `kings`.
bool isLegalBoard(const PieceKind (&boardKind)[BoardSquares], const Side (&boardSide)[BoardSquares],
                  int (&kings)[2])
{
    int count[2][Empty] = {};
    for (Square square = 0; square < BoardSquares; ++square) {
        const PieceKind kind = boardKind[square];
        const Side side = boardSide[square];
        if (kind > Empty) return false;
        if ((kind == Empty) != (side == NoSide)) return false;
        if (kind == Empty) continue;
        if (side != Dark && side != Light) return false;
        if (!canPlace(kind, side, square)) return false;
        if (++count[side][kind] > StartingPiecesOfKind[kind]) return false;
    }
    kings[Dark] = count[Dark][King];
    kings[Light] = count[Light][King];
    return true;
}

// The two kings on one file with nothing between them. With `wholeFile`,
// nothing on the rest of their file either: the one such position a new game
// refuses and setup may still save.
bool kingsFace(const PieceKind (&boardKind)[BoardSquares], bool wholeFile)
{
    Square first = -1;
    Square last = -1;
    for (Square square = 0; square < BoardSquares; ++square) {
        if (boardKind[square] != King) continue;
        (first < 0 ? first : last) = square;
    }
    if (last < 0 || first % Files != last % Files) return false;
    const Square from = wholeFile ? static_cast<Square>(first % Files) : static_cast<Square>(first + Files);
    const Square to = wholeFile ? static_cast<Square>(BoardSquares) : last;
    for (Square square = from; square < to; square = static_cast<Square>(square + Files))
        if (square != first && square != last && boardKind[square] != Empty) return false;
    return true;
}

bool isPlayableBoard(const SavedGame& game)
{
    int kings[2];
    if (!isLegalBoard(game.boardKind, game.boardSide, kings)) return false;
    // Only a captured king, which ends the game, leaves a side without one.
    const bool bothKings = kings[Dark] == 1 && kings[Light] == 1;
    return bothKings || isGameOver(game.turnStatus);
}

// Whether the last entry of the record can be taken back from the board as
// it stands: its piece on its "to" point, "from" empty, and the mover the
// side that is not to move, so that a captured piece goes back to the
// other side.
bool canTakeBack(const GameState& state)
{
    const MoveRecord& move = state.record[state.recordCount - 1];
    if (move.from == move.to) return false;
    if (state.boardKind[move.to] != move.kind || state.boardSide[move.to] != move.side) return false;
    if (state.boardKind[move.from] != Empty) return false;
    return move.side == state.otherSide;
}

// Takes the whole record back on a copy of the game, as the record panel
// and "Undo" would, and checks every position on the way: a record that
// does not belong to its board would otherwise bring back two kings, a king
// outside its palace, pieces out of nowhere or kings facing each other.
// Every position that a recorded move led to has both kings (but the last,
// when that move took a king) and never kings facing; the record's first
// position is one a game can start from.
bool isPlayableHistory(const SavedGame& game)
{
    if (game.recordCount == 0) return true;
    if (kingsFace(game.boardKind, false)) return false;
    const auto state = std::make_unique<GameState>();
    applySavedGame(game, *state);
    while (state->recordCount > 0) {
        if (!canTakeBack(*state)) return false;
        Square from = -1;
        Square to = -1;
        takeBack(*state, from, to);
        int kings[2];
        if (!isLegalBoard(state->boardKind, state->boardSide, kings)) return false;
        if (kings[Dark] != 1 || kings[Light] != 1) return false;
        if (kingsFace(state->boardKind, state->recordCount == 0)) return false;
    }
    return true;
}

bool isPlayableRecord(const SavedGame& game)
{
    if (game.recordCount < 0 || game.recordCount > RecordCapacity) return false;
    return std::all_of(game.record, game.record + game.recordCount, [](const MoveRecord& move) {
        return move.from < BoardSquares && move.to < BoardSquares && move.kind < Empty &&
               (move.side == Dark || move.side == Light) && move.captured <= Empty;
    });
}

bool isPlayableTurn(const SavedGame& game)
{
    const bool sidesValid =
        (game.sideToMove == Dark || game.sideToMove == Light) && game.otherSide == 1 - game.sideToMove;
    const bool statusValid = game.turnStatus >= static_cast<std::int16_t>(TurnStatus::GameOverTakenBack) &&
                             game.turnStatus <= static_cast<std::int16_t>(TurnStatus::GameOver);
    return sidesValid && statusValid;
}

bool isPlayableClock(const GameClock& clock)
{
    return clock.hours >= 0 && clock.hours <= MaxLoadedClockHours && clock.minutes >= 0 &&
           clock.minutes < 60 && clock.seconds >= 0 && clock.seconds < 60;
}

}  // namespace

bool isPlayable(const SavedGame& game)
{
    return isPlayableBoard(game) && isPlayableRecord(game) && isPlayableTurn(game) &&
           isPlayableClock(game.clock) && game.searchDepth >= MinSearchDepth &&
           game.searchDepth <= MaxSearchDepth && isPlayableHistory(game);
}

SavedGame savedGameOf(const GameState& state, const GameClock& clock, std::int16_t searchDepth,
                      SaveSource source)
{
    SavedGame game;
    std::copy(state.boardKind, state.boardKind + BoardSquares, game.boardKind);
    std::copy(state.boardSide, state.boardSide + BoardSquares, game.boardSide);
    if (source == SaveSource::Play) {
        game.recordCount = std::clamp<std::int16_t>(state.recordCount, 0, RecordCapacity);
        std::copy(state.record, state.record + game.recordCount, game.record);
        game.clock = clock;
    }
    game.sideToMove = state.sideToMove;
    game.otherSide = state.otherSide;
    game.turnStatus = static_cast<std::int16_t>(state.turnStatus.load());
    game.searchDepth = searchDepth;
    return game;
}

void applySavedGame(const SavedGame& game, GameState& state)
{
    std::copy(game.boardKind, game.boardKind + BoardSquares, state.boardKind);
    std::copy(game.boardSide, game.boardSide + BoardSquares, state.boardSide);
    state.recordCount = game.recordCount;
    for (int i = 0; i < game.recordCount; ++i) {
        // The spare byte is not part of the file and keeps whatever it held.
        MoveRecord& move = state.record[i];
        move.from = game.record[i].from;
        move.to = game.record[i].to;
        move.kind = game.record[i].kind;
        move.side = game.record[i].side;
        move.seconds = game.record[i].seconds;
        move.captured = game.record[i].captured;
    }
    state.sideToMove = game.sideToMove;
    state.otherSide = game.otherSide;
    state.turnStatus = static_cast<TurnStatus>(game.turnStatus);
    state.gamePlyCount = 0;
}

}  // namespace torvex
