// The subcommands of torvex-cli that open the engine and the saved games to
// other programs; each gets the arguments after its name.
#pragma once

#include "cli_commands.h"

namespace torvex::cli {

int runUciMode(const Arguments& args);
int runUcciMode(const Arguments& args);
int runXboardMode(const Arguments& args);
int runExport(const Arguments& args);
int runImport(const Arguments& args);

}  // namespace torvex::cli
