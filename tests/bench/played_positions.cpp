#include "tests/bench/played_positions.h"

#include <cstdint>
#include <memory>

#include "engine/fen.h"
#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "engine/setup_rules.h"

namespace torvex {

std::vector<std::string> playedPositions(int count)
{
    std::vector<std::string> fens;
    auto state = std::make_unique<GameState>();
    searchDepth = 3;
    for (std::uint32_t game = 1; static_cast<int>(fens.size()) < count; ++game) {
        newGame(*state, false, true);
        state->soundOn = 0;
        for (int ply = 1; ply <= 60 && static_cast<int>(fens.size()) < count; ++ply) {
            setFixedSearchSeed(game * 1000 + static_cast<std::uint32_t>(ply));
            state->turnStatus = TurnStatus::ComputerToMove;
            think(*state);
            if (state->bestFrom == NoMove) break;
            const bool kingTaken = playMove(*state, state->bestFrom, state->bestTo, false);
            switchSides(*state);
            state->turnStatus = TurnStatus::HumanToMove;
            if (kingTaken || !hasLegalMove(*state)) break;
            if (ply % 4 == 0) {
                char fen[128];
                writeFen(*state, fen, sizeof fen);
                fens.push_back(fen);
            }
        }
    }
    setSearchSeedSource(nullptr);
    return fens;
}

}  // namespace torvex
