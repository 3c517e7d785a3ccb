// Positions and games shared by the saved-game tests.
#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "savegame/saved_game.h"

namespace torvex::test {

// A file's bytes, and a file written with exactly the given bytes.
inline std::string contentsOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// clang-format off
inline constexpr PieceKind StartKinds[BoardSquares] = {
    5, 3, 2, 1, 6, 1, 2, 3, 5,
    7, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 4, 7, 7, 7, 7, 7, 4, 7,
    0, 7, 0, 7, 0, 7, 0, 7, 0,
    7, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7,
    0, 7, 0, 7, 0, 7, 0, 7, 0,
    7, 4, 7, 7, 7, 7, 7, 4, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7,
    5, 3, 2, 1, 6, 1, 2, 3, 5,
};
// clang-format on

inline void setStartingPosition(GameState& state)
{
    for (int square = 0; square < BoardSquares; ++square) {
        state.boardKind[square] = StartKinds[square];
        state.boardSide[square] = StartKinds[square] == Empty ? NoSide : (square < 45 ? Dark : Light);
    }
    state.recordCount = 0;
    state.sideToMove = Light;
    state.otherSide = Dark;
    state.turnStatus = TurnStatus::HumanToMove;
    state.gamePlyCount = 0;
}

inline void putPiece(GameState& state, Square square, PieceKind kind, Side side)
{
    state.boardKind[square] = kind;
    state.boardSide[square] = side;
}

inline void clearSquare(GameState& state, Square square)
{
    putPiece(state, square, Empty, NoSide);
}

// A game three moves in, Dark (the computer) to move: Light's cannon took a
// Dark horse. The record holds a capture, seconds at both ends of their
// range and spare bytes that the file does not carry.
inline void setMidGame(GameState& state)
{
    setStartingPosition(state);
    clearSquare(state, 64);
    clearSquare(state, 1);
    putPiece(state, 1, Cannon, Light);
    clearSquare(state, 27);
    putPiece(state, 36, Pawn, Dark);
    clearSquare(state, 58);
    putPiece(state, 49, Pawn, Light);
    state.record[0] = {64, 1, Cannon, Light, 12, Horse, 0xA5};
    state.record[1] = {27, 36, Pawn, Dark, -32768, Empty, 0x5A};
    state.record[2] = {58, 49, Pawn, Light, 32767, Empty, 0xFF};
    state.recordCount = 3;
    state.sideToMove = Dark;
    state.otherSide = Light;
    state.turnStatus = TurnStatus::ComputerToMove;
    state.gamePlyCount = 3;
}

inline std::vector<unsigned char> bytesOf(const GameState& state)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(&state);
    return {begin, begin + sizeof(GameState)};
}

inline bool sameRecordEntry(const MoveRecord& a, const MoveRecord& b)
{
    return a.from == b.from && a.to == b.to && a.kind == b.kind && a.side == b.side &&
           a.seconds == b.seconds && a.captured == b.captured;
}

}  // namespace torvex::test
