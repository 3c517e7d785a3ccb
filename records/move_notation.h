// A move of a game record in whichever notation it is written: ICCS
// coordinates and short algebraic (san_notation.h), WXF (wxf_notation.h) or
// Chinese (chinese_notation.h). Coordinates and short algebraic name ranks,
// which XBoard counts 0-9 and Fairy-Stockfish and the web sites that use it
// count 1-10 ("Che2" and "Che3" are the same move); one game keeps to one of
// the two, so the count is decided per game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "records/engine_position.h"

namespace torvex::interop {

enum class RankCount { FromZero, FromOne };

// Finds the legal move of the side to move that text names; false with the
// reason otherwise.
bool findWrittenMove(GameState& state, const std::string& text, RankCount ranks, BoardMove& move,
                     std::string& reason);

// How a game's ranks are counted: the count under which all its moves are
// legal from startFen; when both are, the Site tag (the web sites that count
// 1-10) decides, else 0-9. When neither is, the count under which the game
// goes further, and in note what the other count met, for the refusal.
RankCount decideRankCount(const std::string& startFen, const std::vector<std::string>& moves,
                          const std::map<std::string, std::string>& tags, std::string& note);

}  // namespace torvex::interop
