// The engine against the plain implementation of the same rules and search
// (tests/engine/reference/plain_engine.h): identical results from the engine's
// table-driven shortcuts on random and deliberately odd positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/attack.h"
#include "engine/evaluation.h"
#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/repetition.h"
#include "engine/search.h"
#include "engine/search_board.h"
#include "engine/search_random.h"
#include "engine/setup_rules.h"
#include "tests/engine/reference/plain_engine.h"

namespace torvex {
namespace {

// ---------------------------------------------------------------------------
// Positions.

// Dark and Light as the 16-bit sides of GameState; also human and computer to move.
constexpr std::int16_t BothSides[] = {0, 1};

struct Piece {
    int square;
    PieceKind kind;
    Side side;
};

// Where a piece of this kind and side can stand by the move masks: advisors
// anywhere in the palace, elephants on their seven points, pawns on their
// points, the rest anywhere.
bool mayStand(PieceKind kind, Side side, int square)
{
    return (plain::bitOf[kind] & plain::maskOf[side == Dark ? square : 89 - square]) != 0;
}

// A random position: each king (now and then missing) somewhere in its
// palace, then `pieces` random pieces on points their moves can reach.
std::vector<Piece> randomPosition(std::mt19937& random, int pieces)
{
    std::vector<Piece> placed;
    bool taken[BoardSquares] = {};
    auto put = [&](int square, PieceKind kind, Side side) {
        if (taken[square]) return false;
        taken[square] = true;
        placed.push_back({square, kind, side});
        return true;
    };
    for (Side side : {Dark, Light}) {
        if (random() % 16 == 0) continue;
        put(plain::palaceOf[side][random() % 9], King, side);
    }
    for (int tries = 0; static_cast<int>(placed.size()) < pieces + 2 && tries < 1000; ++tries) {
        const PieceKind kind = static_cast<PieceKind>(random() % 6);
        const Side side = static_cast<Side>(random() % 2);
        const int square = static_cast<int>(random() % BoardSquares);
        if (mayStand(kind, side, square)) put(square, kind, side);
    }
    return placed;
}

void putOnSearchBoard(GameState& state, const std::vector<Piece>& pieces, Side toMove)
{
    std::fill(std::begin(state.searchKind), std::end(state.searchKind), Empty);
    std::fill(std::begin(state.searchSideOf), std::end(state.searchSideOf), NoSide);
    for (const Piece& piece : pieces) {
        state.searchKind[piece.square] = piece.kind;
        state.searchSideOf[piece.square] = piece.side;
    }
    state.searchSide = toMove;
    state.searchOther = static_cast<std::int16_t>(1 - toMove);
    state.searchPly = 0;
    state.moveStart[0] = 0;
    countPieces(state);
}

void putOnGameBoard(GameState& state, const std::vector<Piece>& pieces, Side toMove)
{
    std::fill(std::begin(state.boardKind), std::end(state.boardKind), Empty);
    std::fill(std::begin(state.boardSide), std::end(state.boardSide), NoSide);
    for (const Piece& piece : pieces) {
        state.boardKind[piece.square] = piece.kind;
        state.boardSide[piece.square] = piece.side;
    }
    state.sideToMove = toMove;
    state.otherSide = static_cast<std::int16_t>(1 - toMove);
    state.gamePlyCount = 0;
}

struct Listed {
    int from;
    int to;
    int score;
    bool operator==(const Listed&) const = default;
};

void PrintTo(const Listed& move, std::ostream* out)
{
    *out << move.from << "-" << move.to << ":" << move.score;
}

std::vector<Listed> listOf(const GameState& state)
{
    std::vector<Listed> list;
    for (int i = state.moveStart[state.searchPly]; i < state.moveEnd[state.searchPly]; ++i)
        list.push_back({state.moves[i].from, state.moves[i].to, state.moves[i].score});
    return list;
}

bool sameSearchBoard(const GameState& a, const GameState& b)
{
    return std::equal(std::begin(a.searchKind), std::end(a.searchKind), std::begin(b.searchKind)) &&
           std::equal(std::begin(a.searchSideOf), std::end(a.searchSideOf), std::begin(b.searchSideOf)) &&
           a.searchSide == b.searchSide && a.searchOther == b.searchOther && a.searchPly == b.searchPly &&
           a.plyListLength == b.plyListLength &&
           std::equal(&a.pieceCount[0][0], &a.pieceCount[0][0] + 14, &b.pieceCount[0][0]);
}

std::string describe(const GameState& state)
{
    std::string text;
    for (int square = 0; square < BoardSquares; ++square) {
        const int kind = state.searchKind[square];
        text += kind == Empty ? '.' : state.searchSideOf[square] == Light ? "PAEHCRK"[kind] : "paehcrk"[kind];
        if (square % 9 == 8) text += '/';
    }
    text += state.searchSide == Light ? " light" : " dark";
    text += " plies";
    for (int i = 0; i < state.plyListLength; ++i) {
        text += ' ' + std::to_string(state.plies[i].from) + '-' + std::to_string(state.plies[i].to);
        if (state.plies[i].captured != Empty) text += 'x';
    }
    return text;
}

// ---------------------------------------------------------------------------
// The rules.

// Random positions, each followed by a walk of moves in which pieces often
// step back where they came from, under both sets of rules (the computer's,
// with the repetition rule, and the human's) and now and then with counts of
// attacking material that no longer match the board, as the game's own test
// after a move sees them. At every step both implementations must agree on
// every attacked point, on check, on the evaluation and on both move lists,
// entry by entry, and leave the board as they found it.
TEST(PlainRules, AttacksChecksEvaluationAndMoveListsAgreeOnRandomWalks)
{
    std::mt19937 random(1221);
    int listsCompared = 0;
    int repetitionRefusals = 0;
    for (int trial = 0; trial < 600; ++trial) {
        auto engineState = std::make_unique<GameState>();
        auto plainState = std::make_unique<GameState>();
        const std::vector<Piece> pieces = randomPosition(random, 2 + static_cast<int>(random() % 30));
        const Side toMove = static_cast<Side>(random() % 2);
        const std::int16_t status = random() % 4 == 0 ? 0 : 1;
        // Earlier plies, as the game leaves them in front of its legality test.
        const int earlier = static_cast<int>(random() % 12);
        std::vector<PlyEntry> history;
        for (int i = 0; i < earlier; ++i) {
            history.push_back({static_cast<std::uint8_t>(random() % 90),
                               static_cast<std::uint8_t>(random() % 90),
                               static_cast<PieceKind>(random() % 5 == 0 ? random() % 7 : unsigned{Empty})});
        }
        const bool staleCounts = random() % 6 == 0;
        for (GameState* state : {engineState.get(), plainState.get()}) {
            putOnSearchBoard(*state, pieces, toMove);
            state->turnStatus = static_cast<TurnStatus>(status);
            std::copy(history.begin(), history.end(), state->plies);
            state->plyListLength = static_cast<std::int16_t>(earlier);
            if (staleCounts) {
                for (PieceKind kind : {Pawn, Horse, Cannon, Rook}) state->pieceCount[trial % 2][kind] = 0;
            }
        }
        plain::Engine reference{*plainState};
        const int walk = 1 + static_cast<int>(random() % 40);
        for (int step = 0; step < walk; ++step) {
            const std::string where = describe(*engineState);
            std::int16_t historyValue[BoardSquares][BoardSquares];
            for (auto& row : historyValue) {
                for (auto& entry : row) entry = static_cast<std::int16_t>(random() % 7);
            }
            // Only the current ply's list matters: where it starts in the table is arbitrary.
            const auto listStart = static_cast<std::int16_t>(random() % 2 == 0 ? 0 : 37);
            for (GameState* state : {engineState.get(), plainState.get()}) {
                std::copy(&historyValue[0][0], &historyValue[0][0] + BoardSquares * BoardSquares,
                          &state->history[0][0]);
                state->moveStart[state->searchPly] = listStart;
            }

            for (int square = 0; square < BoardSquares; ++square) {
                for (const std::int16_t side : BothSides) {
                    ASSERT_EQ(isAttacked(*engineState, static_cast<Square>(square), side),
                              reference.isAttacked(square, side))
                        << where << " square " << square << " side " << side;
                }
            }
            for (const std::int16_t side : BothSides)
                ASSERT_EQ(isInCheck(*engineState, side), reference.isInCheck(side)) << where;
            ASSERT_EQ(evaluate(*engineState), reference.evaluate()) << where;

            for (bool capturesOnly : {true, false}) {
                const int engineResult =
                    capturesOnly ? generateCaptures(*engineState) : generateMoves(*engineState);
                const int plainResult = reference.generate(capturesOnly);
                ASSERT_EQ(listOf(*engineState), listOf(*plainState))
                    << where << (capturesOnly ? " captures" : " all moves") << " turnStatus " << status;
                ASSERT_EQ(engineResult, plainResult) << where;
                const int next = engineState->searchPly + 1;
                ASSERT_EQ(engineState->moveStart[next], plainState->moveStart[next]) << where;
                ASSERT_EQ(engineState->moveEnd[next], plainState->moveEnd[next]) << where;
                ASSERT_TRUE(sameSearchBoard(*engineState, *plainState)) << where;
                ASSERT_TRUE(std::equal(
                    engineState->plies, engineState->plies + engineState->plyListLength, plainState->plies,
                    [](const PlyEntry& a, const PlyEntry& b) {
                        return a.from == b.from && a.to == b.to && a.captured == b.captured;
                    }))
                    << where;
                ++listsCompared;
            }
            if (status == 1) {
                // How many moves only the repetition rule took away.
                plainState->turnStatus = TurnStatus::HumanToMove;
                const int all = reference.generate(false) ? plainState->moveEnd[plainState->searchPly] -
                                                                plainState->moveStart[plainState->searchPly]
                                                          : 0;
                plainState->turnStatus = TurnStatus::ComputerToMove;
                reference.generate(false);
                repetitionRefusals += all - (plainState->moveEnd[plainState->searchPly] -
                                             plainState->moveStart[plainState->searchPly]);
            }

            const std::vector<Listed> moves = listOf(*plainState);
            if (moves.empty() || engineState->searchPly >= 60) break;
            Listed chosen = moves[random() % moves.size()];
            const int n = engineState->plyListLength;
            if (n >= 2 && random() % 3 != 0) {
                const PlyEntry back = engineState->plies[n - 2];
                for (const Listed& move : moves) {
                    if (move.from == back.to && move.to == back.from) chosen = move;
                }
            }
            const auto packed = packMove(chosen.from, chosen.to);
            ASSERT_EQ(makeSearchMove(*engineState, packed), reference.make(packed));
            ASSERT_TRUE(sameSearchBoard(*engineState, *plainState)) << where;
        }
        // Taking the whole walk back restores both alike.
        while (engineState->searchPly > 0) {
            unmakeSearchMove(*engineState);
            reference.unmake();
            ASSERT_TRUE(sameSearchBoard(*engineState, *plainState));
        }
    }
    EXPECT_GT(listsCompared, 5000);
    EXPECT_GT(repetitionRefusals, 50);
}

// Positions built by hand where a shortcut would most easily go wrong: lines
// to the king through one or two screens, pieces pinned by cannons, a horse
// whose leg is the moving piece, a king stepping onto an open file, kings
// missing, and the repetition rule with an attacked piece.
TEST(PlainRules, HandBuiltPositionsAgree)
{
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        Side toMove;
    };
    const Case cases[] = {
        {"cannon behind two screens on the king's file",
         {{4, King, Dark}, {13, Horse, Dark}, {31, Rook, Dark}, {76, Cannon, Light}, {85, King, Light}},
         Dark},
        {"moving either of two screens between a cannon and the king",
         {{4, King, Dark}, {22, Horse, Dark}, {31, Pawn, Dark}, {49, Cannon, Light}, {84, King, Light}},
         Dark},
        {"capturing onto a screen point of the cannon",
         {{4, King, Dark},
          {13, Advisor, Dark},
          {18, Rook, Dark},
          {22, Horse, Light},
          {49, Cannon, Light},
          {84, King, Light}},
         Dark},
        {"a horse leg opened by the moving piece",
         {{4, King, Dark}, {5, Advisor, Dark}, {14, Cannon, Dark}, {23, Horse, Light}, {84, King, Light}},
         Dark},
        {"a horse leg blocked or opened by a piece of the attacker",
         {{13, King, Dark}, {14, Pawn, Light}, {24, Horse, Light}, {31, Rook, Light}, {85, King, Light}},
         Dark},
        {"the only piece between the kings",
         {{4, King, Dark}, {40, Rook, Light}, {30, Horse, Dark}, {85, King, Light}},
         Light},
        {"a king stepping onto the other king's file",
         {{3, King, Dark}, {76, King, Light}, {58, Pawn, Dark}, {67, Advisor, Light}},
         Light},
        {"pawns beside, below and above a Dark king",
         {{13, King, Dark}, {12, Pawn, Light}, {22, Pawn, Light}, {4, Pawn, Light}, {76, King, Light}},
         Dark},
        {"pawns above, beside and below a Light king",
         {{76, King, Light}, {67, Pawn, Dark}, {77, Pawn, Dark}, {85, Pawn, Dark}, {4, King, Dark}},
         Light},
        {"Dark without a king", {{85, King, Light}, {40, Rook, Dark}, {49, Cannon, Light}}, Dark},
        {"Light without a king", {{4, King, Dark}, {40, Rook, Light}, {30, Cannon, Dark}}, Light},
        {"in check with a capture and blocks available",
         {{4, King, Dark},
          {40, Rook, Light},
          {20, Horse, Dark},
          {36, Cannon, Dark},
          {38, Pawn, Dark},
          {85, King, Light}},
         Dark},
    };
    for (const Case& entry : cases) {
        for (const std::int16_t status : BothSides) {
            auto engineState = std::make_unique<GameState>();
            auto plainState = std::make_unique<GameState>();
            for (GameState* state : {engineState.get(), plainState.get()}) {
                putOnSearchBoard(*state, entry.pieces, entry.toMove);
                state->turnStatus = static_cast<TurnStatus>(status);
                state->plyListLength = 0;
            }
            plain::Engine reference{*plainState};
            for (int square = 0; square < BoardSquares; ++square) {
                for (const std::int16_t side : BothSides)
                    ASSERT_EQ(isAttacked(*engineState, static_cast<Square>(square), side),
                              reference.isAttacked(square, side))
                        << entry.what << " square " << square;
            }
            EXPECT_EQ(generateMoves(*engineState), reference.generate(false)) << entry.what;
            EXPECT_EQ(listOf(*engineState), listOf(*plainState)) << entry.what;
            EXPECT_EQ(generateCaptures(*engineState), reference.generate(true)) << entry.what;
            EXPECT_EQ(listOf(*engineState), listOf(*plainState)) << entry.what;
        }
    }
}

// Both rooks tour a loop of distinct points, Dark's a mirror image of Light's,
// and Light's last step closes both loops. With 15 steps each the cycle spans
// exactly the 30 newest plies the rule looks at, Dark's first step being the
// oldest of them, so the closing step is refused; with 16 steps each the loops
// reach beyond those plies and the step is allowed.
TEST(PlainRules, RepetitionLooksAtExactlyThirtyPlies)
{
    const std::vector<int> fifteen = {81, 72, 63, 54, 45, 36, 27, 18, 9, 0, 1, 10, 19, 28, 82, 81};
    std::vector<int> sixteen = fifteen;
    sixteen.insert(sixteen.begin() + 14, 37);
    for (const auto& [tour, refused] : {std::pair{fifteen, true}, std::pair{sixteen, false}}) {
        auto engineState = std::make_unique<GameState>();
        auto plainState = std::make_unique<GameState>();
        plain::Engine reference{*plainState};
        const std::vector<Piece> pieces = {
            {4, King, Dark}, {86, King, Light}, {81, Rook, Light}, {8, Rook, Dark}};
        for (GameState* state : {engineState.get(), plainState.get()}) {
            putOnSearchBoard(*state, pieces, Dark);
            state->turnStatus = TurnStatus::ComputerToMove;
            state->plyListLength = 0;
        }
        const std::size_t steps = tour.size() - 1;
        for (std::size_t step = 0; step < steps; ++step) {
            const auto dark = packMove(89 - tour[step], 89 - tour[step + 1]);
            makeSearchMove(*engineState, dark);
            reference.make(dark);
            if (step == steps - 1) break;  // Light's closing step is the one asked about
            const auto light = packMove(tour[step], tour[step + 1]);
            makeSearchMove(*engineState, light);
            reference.make(light);
        }
        ASSERT_EQ(engineState->plyListLength, static_cast<int>(2 * steps - 1));
        const int last = tour[steps - 1];
        EXPECT_EQ(reference.isLegalMove(last, 81), refused ? 0 : 1) << steps;
        EXPECT_EQ(isLegalMove(*engineState, static_cast<Square>(last), 81), refused ? 0 : 1) << steps;
        generateMoves(*engineState);
        reference.generate(false);
        EXPECT_EQ(listOf(*engineState), listOf(*plainState)) << steps;
    }

    // The game's test after a move reads plies that the last search partly
    // overwrote, so the list need not be a consistent history: here the
    // oldest ply of the 30 is the only one arriving where the rook now leaves
    // from, and it closes the rook's chain; pairs of plies out and back fill
    // the rest. The rook's step is refused.
    auto engineState = std::make_unique<GameState>();
    auto plainState = std::make_unique<GameState>();
    plain::Engine reference{*plainState};
    const std::vector<Piece> pieces = {{4, King, Dark}, {86, King, Light}, {81, Rook, Light}};
    for (GameState* state : {engineState.get(), plainState.get()}) {
        putOnSearchBoard(*state, pieces, Light);
        state->turnStatus = TurnStatus::ComputerToMove;
        state->plies[0] = PlyEntry{72, 81, Empty};
        for (int i = 1; i < 29; ++i) {
            state->plies[i] = i % 2 == 1 ? PlyEntry{45, 46, Empty} : PlyEntry{46, 45, Empty};
        }
        state->plyListLength = 29;
    }
    EXPECT_EQ(reference.isLegalMove(81, 72), 0);
    EXPECT_EQ(isLegalMove(*engineState, 81, 72), 0);
    generateMoves(*engineState);
    reference.generate(false);
    EXPECT_EQ(listOf(*engineState), listOf(*plainState));
}

// ---------------------------------------------------------------------------
// The search.

struct SearchOutcome {
    std::int16_t score;
    int bestFrom;
    int bestTo;
    std::uint64_t nodes;
    bool operator==(const SearchOutcome&) const = default;
};

void PrintTo(const SearchOutcome& outcome, std::ostream* out)
{
    *out << outcome.bestFrom << "-" << outcome.bestTo << " score " << outcome.score << " nodes "
         << outcome.nodes;
}

class PlainSearch : public testing::Test {
protected:
    void TearDown() override
    {
        setSearchSeedSource(nullptr);
        searchDepth = 5;
    }

    // Runs the engine's and the plain search on the same game position twice
    // in a row (the second search starts from what the first left behind) and
    // compares everything a search leaves: score, move, node count, history,
    // principal variation, and the search board back at the root.
    static void expectSameSearches(const std::vector<Piece>& pieces, Side toMove, int depth,
                                   std::uint32_t seed, std::uint64_t abortAt, const std::string& what)
    {
        auto engineState = std::make_unique<GameState>();
        auto plainState = std::make_unique<GameState>();
        for (GameState* state : {engineState.get(), plainState.get()}) {
            putOnGameBoard(*state, pieces, toMove);
            state->turnStatus = TurnStatus::ComputerToMove;
        }
        plain::Engine reference{*plainState};
        searchDepth = static_cast<std::int16_t>(depth);
        for (int round = 0; round < 2; ++round) {
            const std::uint32_t roundSeed = seed + static_cast<std::uint32_t>(round) * 7919u;
            setFixedSearchSeed(roundSeed);
            Search search(*engineState);
            search.stats.hookAtNode = abortAt;
            search.stats.hook = [](GameState& state, void*) { state.abortSearch = 1; };
            const std::int16_t engineScore = search.think();
            reference.abortAtNode = abortAt;
            const std::int16_t plainScore = reference.think(roundSeed, depth);
            const SearchOutcome engineOutcome{engineScore, engineState->bestFrom, engineState->bestTo,
                                              search.stats.nodes};
            const SearchOutcome plainOutcome{plainScore, plainState->bestFrom, plainState->bestTo,
                                             reference.nodes};
            ASSERT_EQ(engineOutcome, plainOutcome) << what << " round " << round;
            ASSERT_TRUE(std::equal(&engineState->history[0][0], &engineState->history[0][0] + 90 * 90,
                                   &plainState->history[0][0]))
                << what;
            ASSERT_EQ(engineState->pvLength[0], plainState->pvLength[0]) << what;
            for (int column = 0; column < engineState->pvLength[0]; ++column) {
                ASSERT_EQ(engineState->pv[0][column].from, plainState->pv[0][column].from) << what;
                ASSERT_EQ(engineState->pv[0][column].to, plainState->pv[0][column].to) << what;
            }
            ASSERT_EQ(engineState->abortSearch, plainState->abortSearch) << what;
            ASSERT_TRUE(sameSearchBoard(*engineState, *plainState)) << what;
            ASSERT_TRUE(std::equal(std::begin(engineState->searchKind), std::end(engineState->searchKind),
                                   std::begin(engineState->boardKind)))
                << what;
        }
    }
};

TEST_F(PlainSearch, RandomPositionsGiveTheSameSearch)
{
    std::mt19937 random(905);
    for (int trial = 0; trial < 150; ++trial) {
        const std::vector<Piece> pieces = randomPosition(random, 3 + static_cast<int>(random() % 18));
        const Side toMove = static_cast<Side>(random() % 2);
        const int depth = 1 + static_cast<int>(random() % 4);
        expectSameSearches(pieces, toMove, depth, static_cast<std::uint32_t>(random()), 0,
                           "trial " + std::to_string(trial));
        if (HasFatalFailure()) return;
    }
}

TEST_F(PlainSearch, StartingPositionAndAbortsGiveTheSameSearch)
{
    std::vector<Piece> start;
    const char* rows[10] = {"rheakaehr", ".........", ".c.....c.", "p.p.p.p.p", ".........",
                            ".........", "p.p.p.p.p", ".c.....c.", ".........", "rheakaehr"};
    const char* letters = "paehcrk";
    for (int row = 0; row < 10; ++row) {
        for (int file = 0; file < 9; ++file) {
            const char letter = rows[row][file];
            if (letter == '.') continue;
            const auto kind = static_cast<PieceKind>(std::string(letters).find(letter));
            start.push_back({row * 9 + file, kind, row < 5 ? Dark : Light});
        }
    }
    expectSameSearches(start, Dark, 4, 17, 0, "start depth 4");
    // Stopped at different moments: at the root, inside the capture search,
    // deep in the tree; the widening of the window afterwards must match too.
    for (std::uint64_t abortAt : {1ull, 2ull, 5ull, 333ull, 4000ull}) {
        expectSameSearches(start, Light, 4, 3, abortAt, "stopped at node " + std::to_string(abortAt));
    }
}

// ---------------------------------------------------------------------------
// Playing, taking back, new games and placement.

TEST(PlainGame, PlayTakeBackAndSwitchFollowTheRecordRules)
{
    std::mt19937 random(64);
    auto state = std::make_unique<GameState>();
    newGame(*state, false, true);
    state->soundOn = 0;
    // The plain game: a record of 64 fixed slots, an unbounded ply list.
    MoveRecord slots[64]{};
    int count = 0;
    std::vector<PlyEntry> plies;
    PieceKind kinds[BoardSquares];
    Side sides[BoardSquares];
    std::copy(std::begin(state->boardKind), std::end(state->boardKind), kinds);
    std::copy(std::begin(state->boardSide), std::end(state->boardSide), sides);
    std::int16_t toMove = Light;
    std::int16_t status = 2;  // a finished game: switching alternates 2 and -1
    state->turnStatus = static_cast<TurnStatus>(status);
    std::int32_t seconds = 0;
    bool compacted = false;  // the engine keeps only the newest plies once its list is full
    for (int step = 0; step < 600; ++step) {
        seconds = static_cast<std::int32_t>(random() % 70000);
        state->moveSeconds = seconds;
        std::vector<int> movable;
        for (int square = 0; square < BoardSquares; ++square) {
            if (sides[square] == toMove) movable.push_back(square);
        }
        if (movable.empty() || random() % 3 == 0) {
            Square from = -5;
            Square to = -5;
            ASSERT_EQ(takeBack(*state, from, to), count == 0 ? 0 : 1);
            if (count > 0) {
                const MoveRecord e = slots[--count];
                if (!plies.empty()) plies.pop_back();
                kinds[e.from] = kinds[e.to];
                sides[e.from] = sides[e.to];
                kinds[e.to] = e.captured;
                sides[e.to] = e.captured == Empty ? Side{NoSide} : static_cast<Side>(toMove);
                toMove = static_cast<std::int16_t>(1 - toMove);
                status = static_cast<std::int16_t>(1 - status);
                seconds = 0;
                ASSERT_EQ(from, e.from);
                ASSERT_EQ(to, e.to);
            }
        } else {
            // The record rules do not look at legality: any piece of the side
            // to move goes to any other point, mostly an empty one.
            const int from = movable[random() % movable.size()];
            int to;
            do to = static_cast<int>(random() % 90);
            while (to == from || (random() % 5 != 0 && sides[to] != NoSide));
            const bool timed = random() % 4 != 0;
            const int result = playMove(*state, static_cast<Square>(from), static_cast<Square>(to), timed);
            const PieceKind captured = kinds[to];
            plies.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), captured});
            if (count >= 64) {
                std::copy(slots + 2, slots + 64, slots);
                count -= 2;
            }
            MoveRecord& entry = slots[count++];
            entry.from = static_cast<std::uint8_t>(from);
            entry.to = static_cast<std::uint8_t>(to);
            entry.kind = kinds[from];
            entry.side = static_cast<Side>(toMove);
            entry.captured = captured;
            if (timed) {
                entry.seconds = static_cast<std::int16_t>(seconds);
                seconds = 0;
            }
            kinds[to] = kinds[from];
            sides[to] = sides[from];
            kinds[from] = Empty;
            sides[from] = NoSide;
            ASSERT_EQ(result, captured == King ? 1 : 0);
            switchSides(*state);
            toMove = static_cast<std::int16_t>(1 - toMove);
            status = static_cast<std::int16_t>(1 - status);
        }
        ASSERT_EQ(state->recordCount, count) << step;
        for (int i = 0; i < 64; ++i) {
            const MoveRecord& a = state->record[i];
            const MoveRecord& b = slots[i];
            ASSERT_TRUE(a.from == b.from && a.to == b.to && a.kind == b.kind && a.side == b.side &&
                        a.captured == b.captured && a.seconds == b.seconds)
                << "step " << step << " slot " << i;
        }
        ASSERT_TRUE(std::equal(std::begin(kinds), std::end(kinds), std::begin(state->boardKind))) << step;
        ASSERT_TRUE(std::equal(std::begin(sides), std::end(sides), std::begin(state->boardSide))) << step;
        ASSERT_EQ(state->sideToMove, toMove);
        ASSERT_EQ(state->otherSide, 1 - toMove);
        ASSERT_EQ(state->turnStatus, static_cast<TurnStatus>(status));
        ASSERT_EQ(state->moveSeconds, seconds);
        // The newest game plies stay readable below gamePlyCount.
        compacted = compacted || plies.size() >= 80;
        if (!compacted) {
            ASSERT_EQ(state->gamePlyCount, static_cast<int>(plies.size()));
        }
        const int readable = std::min<int>({state->gamePlyCount, static_cast<int>(plies.size()), 30});
        for (int i = 1; i <= readable; ++i) {
            const PlyEntry& a = state->plies[state->gamePlyCount - i];
            const PlyEntry& b = plies[plies.size() - static_cast<std::size_t>(i)];
            ASSERT_TRUE(a.from == b.from && a.to == b.to && a.captured == b.captured) << "step " << step;
        }
    }
    EXPECT_EQ(playMove(*state, -1, 5, true), 1);
    EXPECT_EQ(playMove(*state, 5, -1, true), 1);
    EXPECT_EQ(state->recordCount, count);
}

TEST(PlainGame, PlacementAndTheKingFileRuleOfNewGames)
{
    const int advisorPoints[2][5] = {{3, 5, 13, 21, 23}, {66, 68, 76, 84, 86}};
    const int elephantPoints[2][7] = {{2, 6, 18, 22, 26, 38, 42}, {47, 51, 63, 67, 71, 83, 87}};
    for (Side side : {Dark, Light}) {
        for (int kind = Pawn; kind <= King; ++kind) {
            for (int square = 0; square < BoardSquares; ++square) {
                const int row = square / 9;
                const bool evenFile = square % 9 % 2 == 0;
                bool expected = true;
                switch (kind) {
                    case King:
                        expected = std::count(plain::palaceOf[side], plain::palaceOf[side] + 9, square) == 1;
                        break;
                    case Advisor:
                        expected = std::count(advisorPoints[side], advisorPoints[side] + 5, square) == 1;
                        break;
                    case Elephant:
                        expected = std::count(elephantPoints[side], elephantPoints[side] + 7, square) == 1;
                        break;
                    case Pawn:
                        if (side == Dark) {
                            expected = row >= 5 || (row >= 3 && evenFile);
                        } else {
                            expected = row <= 4 || (row <= 6 && evenFile);
                        }
                        break;
                    default:
                        break;
                }
                ASSERT_EQ(canPlace(static_cast<PieceKind>(kind), side, static_cast<Square>(square)),
                          expected ? 1 : 0)
                    << "kind " << kind << " side " << int{side} << " square " << square;
            }
        }
    }

    // Two kings and a few pieces, often on the kings' file.
    std::mt19937 random(7);
    for (int trial = 0; trial < 3000; ++trial) {
        auto state = std::make_unique<GameState>();
        std::vector<Piece> pieces;
        const int darkKing = plain::palaceOf[Dark][random() % 9];
        const int lightKing = random() % 2 == 0 ? darkKing % 9 + 81 - 9 * static_cast<int>(random() % 3)
                                                : plain::palaceOf[Light][random() % 9];
        pieces.push_back({darkKing, King, Dark});
        pieces.push_back({lightKing, King, Light});
        const int extra = static_cast<int>(random() % 3);
        for (int i = 0; i < extra; ++i) {
            const int square = random() % 2 == 0 ? darkKing % 9 + 9 * static_cast<int>(random() % 10)
                                                 : static_cast<int>(random() % 90);
            if (square != darkKing && square != lightKing) pieces.push_back({square, Rook, Light});
        }
        putOnGameBoard(*state, pieces, Light);
        state->recordCount = 5;
        state->gamePlyCount = 5;
        bool accepted = darkKing % 9 != lightKing % 9;
        for (int row = 0; row < 10 && !accepted; ++row) {
            const int square = row * 9 + darkKing % 9;
            accepted = square != darkKing && square != lightKing && state->boardKind[square] != Empty;
        }
        const bool darkFirst = random() % 2 == 0;
        ASSERT_EQ(newGame(*state, darkFirst, false), accepted ? 1 : 0) << trial;
        ASSERT_EQ(state->sideToMove, accepted ? (darkFirst ? Dark : Light) : Light);
        ASSERT_EQ(state->otherSide, 1 - state->sideToMove);
        ASSERT_EQ(state->recordCount, accepted ? 0 : 5);
        ASSERT_EQ(state->gamePlyCount, accepted ? 0 : 5);
    }
}

}  // namespace
}  // namespace torvex
