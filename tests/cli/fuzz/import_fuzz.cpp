// Feeds arbitrary bytes to torvex-cli's importer, as a file's contents or a
// FEN argument. Nothing may crash, hang or trip a sanitizer; a refusal says
// why in one printable line; whatever it accepts must be a game the game
// loads, must save and read back unchanged, and must export to PGN and
// import again as exactly the same game.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/pgn_game.h"
#include "savegame/game_text.h"
#include "savegame/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace torvex;
    const std::string text(reinterpret_cast<const char*>(data), size);
    SavedGame game;
    std::string reason;
    if (!interop::importText(text, game, reason)) {
        // A refusal always says why, in one printable line.
        if (reason.empty()) std::abort();
        for (const char c : reason)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
        return 0;
    }
    if (!isPlayable(game)) std::abort();
    const std::string saved = writeGame(game);
    const std::optional<SavedGame> loaded = readGame(saved);
    if (!loaded || writeGame(*loaded) != saved) std::abort();

    const std::string pgn = interop::exportPgn(game, interop::PgnTags{}, reason);
    if (pgn.empty()) std::abort();
    SavedGame again;
    if (!interop::importText(pgn, again, reason)) std::abort();
    if (writeGame(again) != saved) std::abort();
    return 0;
}
