#include "engine/search_board.h"

namespace torvex {

void copyToSearchBoard(GameState&) {}
void resetMoveLists(GameState&) {}
void countPieces(GameState&) {}
int makeSearchMove(GameState&, std::int16_t) { return 0; }
void unmakeSearchMove(GameState&) {}

}  // namespace torvex
