#include "engine/setup_rules.h"

namespace torvex {

int newGame(GameState&, bool, bool) { return 0; }
int canPlace(PieceKind, Side, Square) { return 0; }
void clearBoardForSetup(GameState&) {}

}  // namespace torvex
