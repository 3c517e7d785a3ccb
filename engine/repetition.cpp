#include "engine/repetition.h"

namespace torvex {

int isForbiddenRepetition(GameState&, std::int16_t) { return 0; }

}  // namespace torvex
