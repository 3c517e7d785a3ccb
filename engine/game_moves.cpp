#include "engine/game_moves.h"

namespace torvex {

void setMoveSoundHook(MoveSoundHook) {}
int playMove(GameState&, Square, Square, bool) { return 0; }
void switchSides(GameState&) {}
int takeBack(GameState&, Square&, Square&) { return 0; }

}  // namespace torvex
