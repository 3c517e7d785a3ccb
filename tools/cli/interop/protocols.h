// The engine modes of torvex-cli: each reads its protocol's commands from
// `in` and answers on `out` until "quit" or the end of the input, which
// stops a search still running (it answers with the deepest depth it
// completed). `cap` bounds every search, whatever the GUI asks (the fuzz
// targets use it); by default there is none. Returns the exit status.
#pragma once

#include <istream>
#include <ostream>

#include "tools/cli/interop/timed_search.h"

namespace torvex::interop {

enum class UciDialect {
    Uci,   // UCI as Xiangqi engines speak it: ICCS moves, ranks 0-9
    Ucci,  // the Chinese chess dialect: "ucci", "time"/"increment", "nobestmove", "bye"
};

int runUciEngine(std::istream& in, std::ostream& out, UciDialect dialect, const SearchCap& cap = {});

// The XBoard (CECP, protocol 2) engine for the variant xiangqi.
int runXboardEngine(std::istream& in, std::ostream& out, const SearchCap& cap = {});

}  // namespace torvex::interop
