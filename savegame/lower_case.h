// Lower case for the names of saved games, without Qt: the same mapping the
// Qt screen uses for text (QString::toLower), so a name is lowered the same
// whichever layer does it.
#pragma once

#include <string>
#include <string_view>

namespace torvex {

// The UTF-8 text with every capital letter lowered, one character at a time
// (no rule looks at the neighbours: a final capital sigma becomes "σ");
// capital I with a dot above becomes "i" and a combining dot above. Bytes that
// are not part of a well-formed UTF-8 sequence are kept as they are.
std::string lowerCaseUtf8(std::string_view text);

}  // namespace torvex
