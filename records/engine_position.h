// The position an engine mode or an import works on: a game board reached
// from a FEN by moves, each checked against the game's own rules.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_state.h"

namespace torvex::interop {

inline constexpr const char* StartFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

struct BoardMove {
    Square from;
    Square to;
    bool operator==(const BoardMove&) const = default;
};

// Whether the game takes this position as one to play from: every position
// that arrives from outside (a FEN, a PGN's start, an engine's setboard)
// passes here once it has been read. Returns false with the reason why not.
bool acceptPosition(const GameState& state, std::string& reason);

// The legal moves of the side to move on the game board. With
// computerToMove the repetition rule the computer obeys applies as well.
std::vector<BoardMove> legalMoves(GameState& state, bool computerToMove = false);

// The evaluation of the game position for its side to move, as the search's
// horizon scores it.
std::int16_t staticScore(GameState& state);

// True when the side to move has lost: its king is gone or it cannot move.
bool sideToMoveHasLost(GameState& state);

// Reads an ICCS move ("h2e2", ranks 0-9 from Light's side); false if the
// text is not one.
bool parseCoordinateMove(const std::string& text, BoardMove& move);
std::string coordinateMove(BoardMove move);

// A game position with the moves that led to it from its first position.
class EnginePosition {
public:
    EnginePosition();

    // Sets a position from a FEN (N/B or H/E letters, "w"/"r" or "b"), with no
    // moves; false with the reason, and the position unchanged, when the FEN
    // is unreadable or not a position the game accepts.
    bool setFen(const std::string& fen, std::string& reason);
    void setStart();

    // Plays a legal move of the side to move; false with the reason, and
    // nothing changed, otherwise.
    bool play(BoardMove move, std::string& reason);

    // Takes the last played move back, in constant time however long the
    // game; false when there is none.
    bool undo();

    GameState& state() { return *game; }
    const GameState& state() const { return *game; }
    const std::string& firstFen() const { return first; }
    const std::vector<BoardMove>& moves() const { return played; }
    std::string fen() const;

private:
    // What a move took off the board, for taking it back.
    struct Captured {
        PieceKind kind;
        Side side;
    };

    std::unique_ptr<GameState> game;
    std::string first;
    std::vector<BoardMove> played;
    std::vector<Captured> captures;  // one for each played move
};

}  // namespace torvex::interop
