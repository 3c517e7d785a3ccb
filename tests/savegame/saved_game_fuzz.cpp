// Feeds arbitrary bytes to the ".gam" reader. Whatever it accepts must be a
// playable game that the board can take, and must save and read back as
// the very same game; nothing it is given may crash it or trip a sanitizer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "savegame/game_text.h"
#include "savegame/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<torvex::SavedGame> game = torvex::readGame(text);
    if (!game) return 0;
    if (!torvex::isPlayable(*game)) std::abort();

    const std::string saved = torvex::writeGame(*game);
    const std::optional<torvex::SavedGame> again = torvex::readGame(saved);
    if (!again || torvex::writeGame(*again) != saved) std::abort();

    // Large and reused: the board state the load command fills.
    static torvex::GameState state;
    torvex::applySavedGame(*game, state);
    return 0;
}
