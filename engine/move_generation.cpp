#include "engine/move_generation.h"

namespace torvex {

int generateMoves(GameState&) { return 0; }
int generateCaptures(GameState&) { return 0; }
void addMove(GameState&, Square, Square) {}
int isLegalMove(GameState&, Square, Square) { return 0; }
int hasLegalMove(GameState&) { return 0; }
int isLegalHumanMove(GameState&, Square, Square) { return 0; }

}  // namespace torvex
