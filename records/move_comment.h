// What a move's comment says about the time the move took, as engines'
// GUIs write it after each move: "{+0.12/13 1.0}" (score/depth seconds),
// or with decimal commas where the locale writes them ("{+0,04/7 1,7}").
#pragma once

#include <string_view>

namespace torvex::interop {

// The seconds of a "score/depth seconds" comment, rounded to whole seconds
// (at most a year); false when the comment is not of that form.
bool engineCommentSeconds(std::string_view comment, long long& seconds);

}  // namespace torvex::interop
