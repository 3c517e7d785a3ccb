// Where the hosted engine's program is. A configured value with a "/" is a
// path, used as given (a relative one from the working folder, as exec takes
// it); a bare name is looked for in the folders of PATH, as execvp does, but
// only in absolute ones, so an empty or relative PATH entry never starts a
// program from the working folder. Without a configured value: the name
// "fairy-stockfish" on PATH, else /usr/games/fairy-stockfish (Debian's games
// folder, which not every PATH has).
#pragma once

#include <string>

namespace torvex::uci {

inline constexpr const char* DefaultEngineName = "fairy-stockfish";
inline constexpr const char* DefaultEnginePath = "/usr/games/fairy-stockfish";

// The program to start, or empty when there is none that can be run.
std::string findEngineProgram(const std::string& configured, const char* pathVariable);

}  // namespace torvex::uci
