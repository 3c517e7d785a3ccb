// The ".gam" text: the word "TORVEX", then decimal integers separated by
// white space, in a fixed order (board kinds, board sides, record, turn,
// clock, difficulty). The difficulty is 3 to 6 for the built-in levels and 7
// to 9 for the hosted engine's (see MaxSearchDepth).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "savegame/saved_game.h"

namespace torvex {

inline constexpr std::string_view GameFileMagic = "TORVEX";

std::string writeGame(const SavedGame& game);

inline std::string writeGame(const GameState& state, const GameClock& clock, std::int16_t depth,
                             SaveSource source)
{
    return writeGame(savedGameOf(state, clock, depth, source));
}

// The game a text holds, or nothing when the first word is not exactly
// "TORVEX", a value is missing or malformed, does not fit its field, or the
// game it describes is not playable (see isPlayable). Text after the last
// value is ignored.
std::optional<SavedGame> readGame(std::string_view text);

}  // namespace torvex
