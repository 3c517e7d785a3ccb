#include "app/command_line.h"

#include <cstring>

namespace torvex {

namespace {

constexpr const char* UsageText =
    "Usage: torvex [--help] [--version]\n"
    "\n"
    "TORVEX: Chinese chess (Xiangqi) on a 240 x 320 handheld screen. Tap a piece, then its\n"
    "target; Light moves first. Play the computer at four levels, or a friend on the same board.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  TORVEX_ZOOM=N         window zoom, a whole number from 1 up (default: the largest that\n"
    "                        fits the desktop; a larger one is cut down to it)\n"
    "  TORVEX_DEVICE_ROOT=D  the folder that holds the saved games' folder tree\n"
    "                        (default: ~/.local/share/torvex/device)\n"
    "  TORVEX_CONFIG_DIR=D   the folder of the remembered settings\n"
    "                        (default: ~/.config/torvex)\n"
    "  XDG_DATA_HOME=D       D/torvex/kept.gam keeps the game in progress for the next start\n"
    "                        (default: ~/.local/share); delete it to start afresh\n"
    "\n"
    "Keys: Escape menu, Ctrl+Z undo, Ctrl+N new game, Ctrl+O load, Ctrl+S save, F1 about,\n"
    "Ctrl+Q exit.\n";

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv, std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(UsageText, out);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-v") == 0) {
            std::fprintf(out, "torvex %s\n", TorvexVersion);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace torvex
