// A second, deliberately plain implementation of the engine's rules and
// search, for the conformance tests: it walks the board one step at a time
// exactly as the rules are worded (make every move and look for an attack,
// follow every ply chain, sort with the same quicksort, draw the same random
// numbers), with its own copies of the small board tables. It works on a
// GameState so its results can be compared field by field with the engine's.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/game_state.h"
#include "engine/search_board.h"

namespace torvex {

namespace plain {

using i16 = std::int16_t;

constexpr int kEmpty = 7;
constexpr int kNoSide = 7;

// clang-format off
constexpr int steps[7][8] = {
    { -1,  +1, +13,   0,   0,   0,   0,   0},
    {-12, -14, +12, +14,   0,   0,   0,   0},
    {-28, -24, +24, +28,   0,   0,   0,   0},
    {-11, -15, -25, -27, +11, +15, +25, +27},
    { -1,  +1, -13, +13,   0,   0,   0,   0},
    { -1,  +1, -13, +13,   0,   0,   0,   0},
    { -1,  +1, -13, +13,   0,   0,   0,   0},
};
constexpr int legOf[8] = {+1, -1, -9, -9, -1, +1, +9, +9};
constexpr int eyeOf[4] = {-10, -8, +8, +10};
constexpr int attackLegOf[8] = {-8, -10, -8, -10, +8, +10, +8, +10};
constexpr int bitOf[8] = {8, 2, 4, 1, 1, 1, 2, 0};
constexpr int maskOf[90] = {
    1, 1, 5, 3, 3, 3, 5, 1, 1,
    1, 1, 1, 3, 3, 3, 1, 1, 1,
    5, 1, 1, 3, 7, 3, 1, 1, 5,
    1, 1, 1, 1, 1, 1, 1, 1, 1,
    9, 1, 13, 1, 9, 1, 13, 1, 9,
    9, 9, 9, 9, 9, 9, 9, 9, 9,
    9, 9, 9, 9, 9, 9, 9, 9, 9,
    9, 9, 9, 9, 9, 9, 9, 9, 9,
    9, 9, 9, 9, 9, 9, 9, 9, 9,
    9, 9, 9, 9, 9, 9, 9, 9, 9,
};
constexpr int palaceOf[2][9] = {
    { 3,  4,  5, 12, 13, 14, 21, 22, 23},
    {66, 67, 68, 75, 76, 77, 84, 85, 86},
};
// clang-format on

inline int cellOf(int square)
{
    return 28 + 13 * (square / 9) + square % 9;
}

inline int squareIn(int cell)
{
    const int row = cell / 13 - 2;
    const int file = cell % 13 - 2;
    return row >= 0 && row < 10 && file >= 0 && file < 9 ? row * 9 + file : -1;
}

inline int stepsPerDirection(int kind)
{
    return kind == 4 || kind == 5 ? 9 : 1;
}

struct Engine {
    GameState& s;
    std::uint64_t nodes = 0;
    std::uint64_t abortAtNode = 0;
    std::uint32_t seed = 1;

    int rand()
    {
        seed = seed * 214013u + 2531011u;
        return static_cast<int>((seed >> 16) & 0x7FFF);
    }

    int make(i16 move)
    {
        const int from = move & 0xFF;
        const int to = (move >> 8) & 0xFF;
        const int c = s.searchKind[to];
        if (c != kEmpty) s.pieceCount[s.searchOther][c]--;
        s.plies[s.plyListLength] = PlyEntry{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                            static_cast<std::uint8_t>(c)};
        s.searchKind[to] = s.searchKind[from];
        s.searchSideOf[to] = s.searchSideOf[from];
        s.searchKind[from] = kEmpty;
        s.searchSideOf[from] = kNoSide;
        s.plyListLength++;
        s.searchPly++;
        s.searchSide = s.searchOther;
        s.searchOther = static_cast<i16>(1 - s.searchSide);
        return c == 6;
    }

    void unmake()
    {
        s.plyListLength--;
        s.searchPly--;
        std::swap(s.searchSide, s.searchOther);
        const PlyEntry e = s.plies[s.plyListLength];
        s.searchKind[e.from] = s.searchKind[e.to];
        s.searchSideOf[e.from] = s.searchSideOf[e.to];
        s.searchKind[e.to] = e.captured;
        s.searchSideOf[e.to] = static_cast<std::uint8_t>(e.captured == kEmpty ? kNoSide : s.searchOther);
        if (e.captured != kEmpty) s.pieceCount[s.searchOther][e.captured]++;
    }

    int isAttacked(int q, int a)
    {
        const int b = 1 - a;
        const int directions[4] = {-1, +1, -13, +13};
        for (int d = 0; d < 4; ++d) {
            int c = cellOf(q);
            bool screen = false;
            for (int n = 1; n <= 9; ++n) {
                c += directions[d];
                const int t = squareIn(c);
                if (t < 0) break;
                if (s.searchSideOf[t] == kNoSide) continue;
                if (screen) {
                    if (s.searchSideOf[t] == b && s.searchKind[t] == 4) return 1;
                    break;
                }
                if (s.searchSideOf[t] == b) {
                    const int k = s.searchKind[t];
                    if (k == 5) return 1;
                    if (k == 6 && s.searchKind[q] == 6) return 1;
                    if (k == 0 || k == 6) {
                        const bool cannotComeFrom = a == 0 ? d == 2 : d == 3;
                        if (n == 1 && !cannotComeFrom) return 1;
                    }
                }
                screen = true;
            }
        }
        for (int i = 0; i < 8; ++i) {
            const int t = squareIn(cellOf(q) + steps[3][i]);
            if (t >= 0 && s.searchKind[t] == 3 && s.searchSideOf[t] == b &&
                s.searchSideOf[q + attackLegOf[i]] == kNoSide)
                return 1;
        }
        return 0;
    }

    // A side without a king in its palace has nothing to be checked.
    int isInCheck(int side)
    {
        for (int square : palaceOf[side]) {
            if (s.searchKind[square] == 6) return isAttacked(square, side);
        }
        return 0;
    }

    int isForbiddenRepetition(int mover)
    {
        const int n = s.plyListLength;
        if (n < 4) return 0;
        const std::int8_t* count = s.pieceCount[mover];
        if (count[0] == 0 && count[3] == 0 && count[4] == 0 && count[5] == 0) return 0;
        const int w = std::min(n, 30);
        auto ply = [&](int i) { return s.plies[n - 1 - i]; };
        int mark[30] = {};  // w is at most 30
        int chain = 0;
        int cycle = 0;
        int i = 0;
        bool repeated = false;
        while (i < w) {
            if (ply(i).captured != kEmpty) return 0;
            if (mark[i] == 0) {
                mark[i] = ++chain;
                const int target = ply(i).to;
                int cur = ply(i).from;
                bool closed = false;
                for (int j = i + 1; j <= w - 1; ++j) {
                    if (ply(j).to == cur) {
                        mark[j] = chain;
                        cur = ply(j).from;
                        if (cur == target) {
                            cycle = std::max(cycle, j);
                            closed = true;
                            break;
                        }
                    }
                }
                if (!closed) return 0;
            }
            ++i;
            if (i > 2 && i == cycle) {
                if (ply(i).captured != kEmpty) return 0;
                repeated = true;
                break;
            }
        }
        if (!repeated) return 0;
        const int f = ply(0).from;
        const int t = ply(0).to;
        if (isAttacked(t, mover)) return 1;
        unmake();
        const int wasAttacked = isAttacked(f, mover);
        make(static_cast<i16>(f | t << 8));
        return wasAttacked ? 0 : 1;
    }

    int isLegalMove(int from, int to)
    {
        if (s.searchKind[to] == 6) return 1;
        make(static_cast<i16>(from | to << 8));
        const int mover = s.searchOther;
        bool illegal = isInCheck(mover) != 0;
        if (!illegal && s.turnStatus == TurnStatus::ComputerToMove)
            illegal = isForbiddenRepetition(mover) != 0;
        unmake();
        return illegal ? 0 : 1;
    }

    void addMove(int from, int to)
    {
        if (!isLegalMove(from, to)) return;
        const int p = s.searchPly;
        MoveEntry& e = s.moves[s.moveEnd[p]];
        e.from = static_cast<std::uint8_t>(from);
        e.to = static_cast<std::uint8_t>(to);
        e.score = s.searchKind[to] != kEmpty
                      ? static_cast<i16>((s.searchKind[to] + 1) * 100 - s.searchKind[from])
                      : s.history[from][to];
        s.moveEnd[p]++;
    }

    int generate(bool capturesOnly)
    {
        const int side = s.searchSide;
        const int o = s.searchOther;
        const int p = s.searchPly;
        s.moveEnd[p] = s.moveStart[p];
        for (int i = 0; i < 90; ++i) {
            if (s.searchSideOf[i] != side) continue;
            const int k = s.searchKind[i];
            for (int j = 0; j < 8 && steps[k][j] != 0; ++j) {
                int c = cellOf(i);
                bool screen = false;
                for (int n = 0; n < stepsPerDirection(k); ++n) {
                    c += k == 0 && side == 1 ? -steps[k][j] : steps[k][j];
                    const int t = squareIn(c);
                    if (t < 0) break;
                    if ((bitOf[k] & maskOf[side == 0 ? t : 89 - t]) == 0) break;
                    const int owner = s.searchSideOf[t];
                    if (!screen) {
                        if (owner != side) {
                            bool condition = true;
                            if (k == 2) condition = s.searchSideOf[i + eyeOf[j]] == kNoSide;
                            if (k == 3) condition = s.searchSideOf[i + legOf[j]] == kNoSide;
                            if (k == 4) condition = owner == kNoSide;
                            if (capturesOnly) condition = condition && owner == o;
                            if (condition) addMove(i, t);
                        }
                        if (owner != kNoSide) {
                            if (k != 4) break;
                            screen = true;
                        }
                    } else if (owner != kNoSide) {
                        if (owner == o) addMove(i, t);
                        break;
                    }
                }
            }
        }
        s.moveStart[p + 1] = s.moveEnd[p];
        s.moveEnd[p + 1] = s.moveEnd[p];
        return s.moveEnd[p] > s.moveStart[p];
    }

    i16 countTerm()
    {
        int w[2][7];
        for (auto& row : w) {
            const int start[7] = {-2, -3, -3, -4, -4, -5, 0};
            std::copy(std::begin(start), std::end(start), row);
        }
        for (int side = 0; side < 2; ++side) {
            const int other = 1 - side;
            if (s.pieceCount[side][1] < 2) {
                w[other][5] += 4;
                w[other][3] += 2;
                w[other][0] += 1;
            }
            if (s.pieceCount[side][2] < 2) {
                w[other][5] += 2;
                w[other][4] += 2;
                w[other][0] += 1;
            }
        }
        auto at = [&](int square, int kind, int side) {
            return s.searchKind[square] == kind && s.searchSideOf[square] == side;
        };
        if (at(0, 5, 0) && at(1, 3, 0)) w[0][6] -= 10;
        if (at(8, 5, 0) && at(7, 3, 0)) w[0][6] -= 10;
        if (at(81, 5, 1) && at(82, 3, 1)) w[1][6] -= 10;
        if (at(89, 5, 1) && at(88, 3, 1)) w[1][6] -= 10;
        const int me = s.searchSide;
        const int opp = s.searchOther;
        i16 term = static_cast<i16>(w[me][6] - w[opp][6]);
        for (int k = 0; k < 6; ++k)
            term = static_cast<i16>(term + w[me][k] * s.pieceCount[me][k] - w[opp][k] * s.pieceCount[opp][k]);
        return term;
    }

    i16 evaluate()
    {
        i16 sum = 0;
        for (int i = 0; i < 90; ++i) {
            const int k = s.searchKind[i];
            if (k == kEmpty) continue;
            if (s.searchSideOf[i] == 0) sum = static_cast<i16>(sum + pieceSquare[k][0][i]);
            if (s.searchSideOf[i] == 1) sum = static_cast<i16>(sum - pieceSquare[k][1][i]);
        }
        if (s.searchSide == 1) sum = static_cast<i16>(-sum);
        return static_cast<i16>(countTerm() + sum);
    }

    void sort(int lo, int hi)
    {
        const i16 pivot = s.moves[(lo + hi) / 2].score;
        int i = lo;
        int j = hi;
        do {
            while (s.moves[i].score > pivot) ++i;
            while (s.moves[j].score < pivot) --j;
            if (i <= j) {
                std::swap(s.moves[i], s.moves[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j) sort(lo, j);
        if (i < hi) sort(i, hi);
    }

    void sortMoves() { sort(s.moveStart[s.searchPly], s.moveEnd[s.searchPly] - 1); }

    void boostPvMove()
    {
        const int p = s.searchPly;
        s.followPv = 0;
        for (int i = s.moveStart[p]; i < s.moveEnd[p]; ++i) {
            if (s.moves[i].from == s.pv[0][p].from && s.moves[i].to == s.pv[0][p].to) {
                s.moves[i].score = static_cast<i16>(s.moves[i].score + 1000);
                s.followPv = 1;
                return;
            }
        }
    }

    void countNode()
    {
        if (++nodes == abortAtNode) s.abortSearch = 1;
    }

    void improve(int p, const MoveEntry& m)
    {
        s.pv[p][p] = PvMove{m.from, m.to};
        for (int column = p + 1; column < s.pvLength[p + 1]; ++column) s.pv[p][column] = s.pv[p + 1][column];
        s.pvLength[p] = s.pvLength[p + 1];
    }

    i16 alphaBeta(i16 alpha, i16 beta, i16 depth)
    {
        countNode();
        const int p = s.searchPly;
        if (depth == 0) return quiesce(alpha, beta);
        if (p >= MaxSearchPly) return evaluate();  // the engine's table guard, never met here
        if (!generate(false)) return static_cast<i16>(p - 1000);
        if (s.followPv == 1) boostPvMove();
        sortMoves();
        s.pvLength[p] = static_cast<i16>(p);
        i16 best = -20000;
        for (int i = s.moveStart[p]; i < s.moveEnd[p]; ++i) {
            if (best >= beta) break;
            if (s.abortSearch != 0) return 20000;
            if (best > alpha) alpha = best;
            const MoveEntry m = s.moves[i];
            i16 v;
            if (make(static_cast<i16>(m.from | m.to << 8))) {
                v = static_cast<i16>(1000 - s.searchPly);
            } else {
                v = static_cast<i16>(-alphaBeta(static_cast<i16>(-beta), static_cast<i16>(-alpha),
                                                static_cast<i16>(depth - 1)));
            }
            unmake();
            if (v > best) {
                s.history[m.from][m.to] = depth;
                if (p == 0) {
                    s.bestFrom = m.from;
                    s.bestTo = m.to;
                }
                improve(p, m);
                best = v;
            }
        }
        return best;
    }

    i16 quiesce(i16 alpha, i16 beta)
    {
        countNode();
        const int p = s.searchPly;
        const i16 stand = evaluate();
        if (stand >= beta) return stand;
        if (stand > alpha) alpha = stand;
        if (p >= MaxSearchPly) return stand;  // the engine's table guard, never met here
        if (!generate(true)) {
            if (!isInCheck(s.searchSide)) return stand;
            if (!generate(false)) return static_cast<i16>(p - 1000);
        }
        if (s.followPv == 1) boostPvMove();
        sortMoves();
        s.pvLength[p] = static_cast<i16>(p);
        i16 best = -20000;
        for (int i = s.moveStart[p]; i < s.moveEnd[p]; ++i) {
            if (best >= beta) break;
            if (best > alpha) alpha = best;
            const MoveEntry m = s.moves[i];
            i16 v;
            if (make(static_cast<i16>(m.from | m.to << 8))) {
                v = static_cast<i16>(1000 - s.searchPly);
            } else {
                v = static_cast<i16>(-quiesce(static_cast<i16>(-beta), static_cast<i16>(-alpha)));
            }
            unmake();
            if (v > best) {
                improve(p, m);
                best = v;
            }
        }
        return best;
    }

    i16 think(std::uint32_t randomSeed, int maxDepth)
    {
        s.abortSearch = 0;
        std::copy(std::begin(s.boardKind), std::end(s.boardKind), s.searchKind);
        std::copy(std::begin(s.boardSide), std::end(s.boardSide), s.searchSideOf);
        s.plyListLength = s.gamePlyCount;
        s.searchSide = s.sideToMove;
        s.searchOther = s.otherSide;
        s.moveStart[0] = 0;
        s.searchPly = 0;
        s.plyListLength = 0;
        for (auto& side : s.pieceCount) std::fill(std::begin(side), std::end(side), 0);
        for (int i = 0; i < 90; ++i) {
            if (s.searchKind[i] != kEmpty) s.pieceCount[s.searchSideOf[i]][s.searchKind[i]]++;
        }
        s.pv[0][0].from = 1;
        for (auto& row : s.history) std::fill(std::begin(row), std::end(row), 0);
        s.bestFrom = 255;
        seed = randomSeed;
        nodes = 0;
        i16 alpha = -20000;
        i16 beta = 20000;
        i16 depth = 1;
        for (;;) {
            s.followPv = 1;
            const i16 v = alphaBeta(alpha, beta, depth);
            if (v <= alpha) {
                alpha = static_cast<i16>(alpha - rand() % 20 - 20);
            } else if (v >= beta) {
                beta = static_cast<i16>(beta + rand() % 20 + 20);
            } else {
                ++depth;
                if (depth > maxDepth) return v;
                alpha = static_cast<i16>(v - rand() % 20 - 20);
                beta = static_cast<i16>(v + rand() % 20 + 20);
            }
        }
    }
};

}  // namespace plain

}  // namespace torvex
