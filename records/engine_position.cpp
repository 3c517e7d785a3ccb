#include "records/engine_position.h"

#include "engine/evaluation.h"
#include "engine/fen.h"
#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/perft.h"
#include "records/position_rules.h"

namespace torvex::interop {

bool acceptPosition(const GameState& state, std::string& reason)
{
    // Every way in (FEN, PGN, setboard, import) refuses the same positions
    // with the same words as the tool's other commands.
    reason = positionRuleViolation(state);
    return reason.empty();
}

std::vector<BoardMove> legalMoves(GameState& state, bool computerToMove)
{
    const TurnStatus status = state.turnStatus.load();
    state.turnStatus = computerToMove ? TurnStatus::ComputerToMove : TurnStatus::HumanToMove;
    preparePerft(state);  // the game position on a fresh search board
    std::vector<BoardMove> list;
    if (generateMoves(state)) {
        for (int i = state.moveStart[0]; i < state.moveEnd[0]; ++i)
            list.push_back({state.moves[i].from, state.moves[i].to});
    }
    state.turnStatus = status;
    return list;
}

std::int16_t staticScore(GameState& state)
{
    preparePerft(state);
    return evaluate(state);
}

bool sideToMoveHasLost(GameState& state)
{
    bool hasKing = false;
    for (int square = 0; square < BoardSquares; ++square)
        hasKing |= state.boardKind[square] == King && state.boardSide[square] == state.sideToMove;
    return !hasKing || legalMoves(state).empty();
}

bool parseCoordinateMove(const std::string& text, BoardMove& move)
{
    if (text.size() != 4) return false;
    return parseIccs(text.c_str(), move.from, move.to);
}

std::string coordinateMove(BoardMove move)
{
    char text[5];
    formatIccs(move.from, move.to, text);
    return text;
}

EnginePosition::EnginePosition() : game(std::make_unique<GameState>())
{
    setStart();
}

void EnginePosition::setStart()
{
    std::string reason;
    setFen(StartFen, reason);
}

bool EnginePosition::setFen(const std::string& fen, std::string& reason)
{
    auto trial = std::make_unique<GameState>();
    if (!readFen(*trial, fen.c_str())) {
        reason = "not a valid Xiangqi FEN";
        return false;
    }
    if (!acceptPosition(*trial, reason)) return false;
    game = std::move(trial);
    game->turnStatus = TurnStatus::HumanToMove;
    game->soundOn = 0;
    first = fen;
    played.clear();
    captures.clear();
    return true;
}

bool EnginePosition::play(BoardMove move, std::string& reason)
{
    const auto legal = legalMoves(*game);
    bool found = false;
    for (const BoardMove& candidate : legal) found |= candidate == move;
    if (!found) {
        const Side mover = game->boardSide[move.from];
        if (legal.empty()) {
            reason = "the side to move has no legal move";
        } else if (game->boardKind[move.from] == Empty) {
            reason = "no piece on " + coordinateMove(move).substr(0, 2);
        } else if (mover != game->sideToMove) {
            reason = "the piece on " + coordinateMove(move).substr(0, 2) + " is not the side to move's";
        } else {
            reason = "the piece cannot move there, or the move leaves its king in check";
        }
        return false;
    }
    captures.push_back({game->boardKind[move.to], game->boardSide[move.to]});
    playMove(*game, move.from, move.to, false);
    switchSides(*game);
    game->turnStatus = TurnStatus::HumanToMove;
    played.push_back(move);
    return true;
}

bool EnginePosition::undo()
{
    if (played.empty()) return false;
    const BoardMove move = played.back();
    const Captured captured = captures.back();
    played.pop_back();
    captures.pop_back();
    // The board as the move found it. The game record and the ply list keep
    // only the newest moves: each loses its last entry, as long as it has one.
    GameState& state = *game;
    state.boardKind[move.from] = state.boardKind[move.to];
    state.boardSide[move.from] = state.boardSide[move.to];
    state.boardKind[move.to] = captured.kind;
    state.boardSide[move.to] = captured.side;
    if (state.recordCount > 0) --state.recordCount;
    if (state.gamePlyCount > 0) --state.gamePlyCount;
    switchSides(state);
    state.turnStatus = TurnStatus::HumanToMove;
    return true;
}

std::string EnginePosition::fen() const
{
    char text[128];
    writeFen(*game, text, sizeof text);
    return text;
}

}  // namespace torvex::interop
