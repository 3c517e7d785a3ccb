// What the game answers on its command line before any window opens.
#pragma once

#include <cstdio>
#include <optional>

namespace torvex {

inline constexpr const char* TorvexVersion = "1.0";

// "--help" (or "-h") prints how to start the game and what it reads from the environment, "--version"
// (or "-v") prints the version; both answer with exit code 0. Anything else is left to Qt, which takes
// its own options: nullopt, start the game.
std::optional<int> answerCommandLine(int argc, char** argv, std::FILE* out);

}  // namespace torvex
