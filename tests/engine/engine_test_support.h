// Small helpers shared by the engine tests: positions from FEN, move lists as
// ICCS text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/game_state.h"
#include "engine/move_generation.h"
#include "engine/search_board.h"

namespace torvex::test {

// A game state (large, so on the heap) holding the position, human to move.
inline std::unique_ptr<GameState> positionFromFen(const std::string& fen,
                                                  TurnStatus turnStatus = TurnStatus::HumanToMove)
{
    auto state = std::make_unique<GameState>();
    EXPECT_TRUE(readFen(*state, fen.c_str())) << fen;
    state->turnStatus = turnStatus;
    return state;
}

inline std::string iccs(Square from, Square to)
{
    char text[5];
    formatIccs(from, to, text);
    return text;
}

// Square of an ICCS point such as "e0".
inline Square squareAt(const char* point)
{
    return static_cast<Square>((9 - (point[1] - '0')) * 9 + (point[0] - 'a'));
}

// The list of the current search ply, in generation order.
inline std::vector<std::string> listedMoves(const GameState& state)
{
    std::vector<std::string> moves;
    for (int i = state.moveStart[state.searchPly]; i < state.moveEnd[state.searchPly]; ++i) {
        moves.push_back(iccs(state.moves[i].from, state.moves[i].to));
    }
    return moves;
}

// The legal moves of the side to move in the game position.
inline std::vector<std::string> legalMoves(GameState& state)
{
    copyToSearchBoard(state);
    resetMoveLists(state);
    countPieces(state);
    generateMoves(state);
    return listedMoves(state);
}

inline bool contains(const std::vector<std::string>& moves, const std::string& move)
{
    for (const std::string& listed : moves) {
        if (listed == move) return true;
    }
    return false;
}

}  // namespace torvex::test
