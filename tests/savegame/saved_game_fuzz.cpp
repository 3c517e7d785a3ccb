// Feeds arbitrary bytes to the ".gam" reader. Whatever it accepts must be a
// playable game that the board can take, must save and read back as the
// very same game, and must take back move by move, as "Undo" would, through
// positions where each side has at most one king, in its palace; nothing it
// is given may crash it or trip a sanitizer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/game_moves.h"
#include "savegame/game_text.h"
#include "savegame/saved_game.h"

namespace {

using namespace torvex;

bool inOwnPalace(int square, Side side)
{
    const int row = square / 9;
    const int file = square % 9;
    return file >= 3 && file <= 5 && (side == Dark ? row <= 2 : row >= 7);
}

// Each square's codes agree, and each side has at most one king, in its palace.
bool kingsInPlace(const GameState& state)
{
    int kings[2] = {0, 0};
    for (int square = 0; square < BoardSquares; ++square) {
        const PieceKind kind = state.boardKind[square];
        const Side side = state.boardSide[square];
        if (kind > Empty || (kind == Empty) != (side == NoSide)) return false;
        if (kind == Empty) continue;
        if (side != Dark && side != Light) return false;
        if (kind == King) {
            if (!inOwnPalace(square, side)) return false;
            ++kings[side];
        }
    }
    return kings[Dark] <= 1 && kings[Light] <= 1;
}

// Takes the whole record back: each entry's piece must stand on its "to"
// point and leave "from" empty, and every position must keep the kings legal.
void replayRecordBackwards(const SavedGame& game)
{
    static GameState state;
    applySavedGame(game, state);
    if (!kingsInPlace(state)) std::abort();
    while (state.recordCount > 0) {
        const MoveRecord move = state.record[state.recordCount - 1];
        if (state.boardKind[move.to] != move.kind || state.boardSide[move.to] != move.side ||
            state.boardKind[move.from] != Empty || move.side != state.otherSide)
            std::abort();
        Square from = -1;
        Square to = -1;
        if (takeBack(state, from, to) != 1) std::abort();
        if (!kingsInPlace(state)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<torvex::SavedGame> game = torvex::readGame(text);
    if (!game) return 0;
    if (!torvex::isPlayable(*game)) std::abort();
    if (game->clock.hours > torvex::MaxLoadedClockHours) std::abort();

    const std::string saved = torvex::writeGame(*game);
    const std::optional<torvex::SavedGame> again = torvex::readGame(saved);
    if (!again || torvex::writeGame(*again) != saved) std::abort();

    replayRecordBackwards(*game);

    // Large and reused: the board state the load command fills.
    static torvex::GameState state;
    torvex::applySavedGame(*game, state);
    return 0;
}
