// Plays a match between two of the game's opponents to calibrate the levels
// above "Hard": "hard" is the game's own search at depth 6, called directly
// as the computer's turn calls it; an engine level is the hosted engine
// through the uciengine client, exactly as the game asks it. Each opening of
// four random plies is played twice, once with each player as Light.
//
// Adjudication: a side to move with no legal move loses (Xiangqi has no
// stalemate draw); the same position with the same side to move a third time
// is a draw, and so is a game still going after the ply cap. An engine
// failure ends the run.
//
// usage: torvex_level_match A B [games 40] [seed 1] [max-plies 300] [engine-path]
//   A, B: hard | Expert | Master | Grandmaster | skill,nodes,milliseconds
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/search.h"
#include "engine/search_board.h"
#include "uciengine/engine_levels.h"
#include "uciengine/uci_engine.h"

namespace {

using torvex::GameState;
using torvex::uci::EngineLevel;
using torvex::uci::EngineMove;

struct Player {
    std::string label;
    std::optional<EngineLevel> level;  // none: the game's own search at depth 6
};

std::optional<Player> parsePlayer(const std::string& text)
{
    if (text == "hard") return Player{text, std::nullopt};
    for (const EngineLevel& level : torvex::uci::EngineLevels) {
        if (text == level.name) return Player{text, level};
    }
    int skill = 0;
    unsigned long long nodes = 0;
    int milliseconds = 0;
    if (std::sscanf(text.c_str(), "%d,%llu,%d", &skill, &nodes, &milliseconds) == 3)
        return Player{text, EngineLevel{"custom", skill, nodes, milliseconds}};
    return std::nullopt;
}

std::vector<EngineMove> legalMoves(GameState& state, torvex::TurnStatus turn)
{
    state.turnStatus = turn;
    torvex::copyToSearchBoard(state);
    torvex::resetMoveLists(state);
    torvex::countPieces(state);
    std::vector<EngineMove> list;
    if (torvex::generateMoves(state)) {
        for (int i = state.moveStart[0]; i < state.moveEnd[0]; ++i)
            list.push_back({state.moves[i].from, state.moves[i].to});
    }
    return list;
}

std::string positionKey(const GameState& state)
{
    char fen[128];
    torvex::writeFen(state, fen, sizeof fen);
    return fen;
}

enum class Result { LightWins, DarkWins, Draw };

struct GameOutcome {
    Result result;
    int plies;
    const char* why;
};

// Each player that is an engine level has an engine process of its own, so
// that neither profits from what the other's search left in its tables.
struct Side {
    const Player& player;
    torvex::uci::UciEngine& engine;
};

GameOutcome playGame(const std::vector<EngineMove>& opening, const Side& light, const Side& dark,
                     int maxPlies)
{
    auto state = std::make_unique<GameState>();
    torvex::readFen(*state, torvex::StartFen);
    state->soundOn = 0;
    std::vector<EngineMove> moves;
    std::map<std::string, int> seen;
    for (int ply = 0;; ++ply) {
        const bool lightToMove = state->sideToMove == torvex::Light;
        const Result moverLoses = lightToMove ? Result::DarkWins : Result::LightWins;
        if (legalMoves(*state, torvex::TurnStatus::HumanToMove).empty())
            return {moverLoses, ply, "no legal move"};
        if (++seen[positionKey(*state)] >= 3) return {Result::Draw, ply, "repetition"};
        if (ply >= maxPlies) return {Result::Draw, ply, "ply cap"};

        EngineMove move{};
        if (ply < static_cast<int>(opening.size())) {
            move = opening[static_cast<std::size_t>(ply)];
        } else {
            const Player& mover = (lightToMove ? light : dark).player;
            torvex::uci::UciEngine& engine = (lightToMove ? light : dark).engine;
            if (!mover.level) {
                state->turnStatus = torvex::TurnStatus::ComputerToMove;
                torvex::think(*state);
                if (state->bestFrom == torvex::NoMove) return {moverLoses, ply, "no move allowed"};
                move = {state->bestFrom, state->bestTo};
            } else {
                const torvex::uci::EngineAnswer answer =
                    engine.bestMove({torvex::StartFen, moves, true}, *mover.level);
                if (answer.kind == torvex::uci::EngineAnswer::Kind::NoLegalMove)
                    return {moverLoses, ply, "no move allowed"};
                if (answer.kind != torvex::uci::EngineAnswer::Kind::Move) {
                    std::fprintf(stderr, "engine failed: %s\n", answer.reason.c_str());
                    std::exit(1);
                }
                move = answer.move;
            }
        }
        torvex::playMove(*state, move.from, move.to, false);
        torvex::switchSides(*state);
        moves.push_back(move);
    }
}

std::vector<EngineMove> randomOpening(std::mt19937& random, int plies)
{
    auto state = std::make_unique<GameState>();
    torvex::readFen(*state, torvex::StartFen);
    state->soundOn = 0;
    std::vector<EngineMove> opening;
    for (int ply = 0; ply < plies; ++ply) {
        const std::vector<EngineMove> legal = legalMoves(*state, torvex::TurnStatus::HumanToMove);
        const EngineMove move =
            legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)];
        torvex::playMove(*state, move.from, move.to, false);
        torvex::switchSides(*state);
        opening.push_back(move);
    }
    return opening;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s A B [games] [seed] [max-plies] [engine-path]\n", argv[0]);
        return 2;
    }
    const std::optional<Player> first = parsePlayer(argv[1]);
    const std::optional<Player> second = parsePlayer(argv[2]);
    if (!first || !second) {
        std::fprintf(stderr, "a player is hard, a level name or skill,nodes,milliseconds\n");
        return 2;
    }
    const int games = argc > 3 ? std::atoi(argv[3]) : 40;
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1u;
    const int maxPlies = argc > 5 ? std::atoi(argv[5]) : 300;
    torvex::uci::EngineSettings settings;
    if (argc > 6) settings.program = argv[6];
    torvex::uci::UciEngine firstEngine(settings);
    torvex::uci::UciEngine secondEngine(settings);
    torvex::searchDepth = 6;

    std::mt19937 random(seed);
    std::vector<EngineMove> opening;
    int wins = 0, draws = 0, losses = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int game = 0; game < games; ++game) {
        if (game % 2 == 0) opening = randomOpening(random, 4);
        const bool firstIsLight = game % 2 == 0;
        const Side firstSide{*first, firstEngine};
        const Side secondSide{*second, secondEngine};
        const GameOutcome outcome = playGame(opening, firstIsLight ? firstSide : secondSide,
                                             firstIsLight ? secondSide : firstSide, maxPlies);
        const char* score = "draw";
        if (outcome.result == Result::Draw) {
            ++draws;
        } else if ((outcome.result == Result::LightWins) == firstIsLight) {
            ++wins, score = "win";
        } else {
            ++losses, score = "loss";
        }
        std::printf("game %d: %s as %s, %s, %s after %d plies\n", game + 1, first->label.c_str(),
                    firstIsLight ? "Light" : "Dark", score, outcome.why, outcome.plies);
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%s vs %s: games %d, score %.1f%%, W/D/L %d/%d/%d, %.0f s\n", first->label.c_str(),
                second->label.c_str(), games, 100.0 * (wins + 0.5 * draws) / games, wins, draws, losses,
                seconds);
    return 0;
}
