#include "engine/attack.h"

namespace torvex {

int isAttacked(GameState&, Square, std::int16_t) { return 0; }
int isInCheck(GameState&, std::int16_t) { return 0; }

}  // namespace torvex
