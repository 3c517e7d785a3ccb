// The engine modes of torvex-cli: each reads its protocol's commands from
// `in` and answers on `out` until "quit" or the end of the input (a search
// still running then ends by its own limits first). Returns the exit status.
#pragma once

#include <istream>
#include <ostream>

namespace torvex::interop {

enum class UciDialect {
    Uci,   // UCI as Xiangqi engines speak it: ICCS moves, ranks 0-9
    Ucci,  // the Chinese chess dialect: "ucci", "time"/"increment", "nobestmove", "bye"
};

int runUciEngine(std::istream& in, std::ostream& out, UciDialect dialect);

// The XBoard (CECP, protocol 2) engine for the variant xiangqi.
int runXboardEngine(std::istream& in, std::ostream& out);

}  // namespace torvex::interop
