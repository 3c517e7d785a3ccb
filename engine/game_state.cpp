/*
 * Gives the atomic fields and soundOn their starting values.
 */
#include "game_state.h"

namespace torvex {

// The 1 here overrides soundOn's in-class zero.
GameState::GameState() : moveSeconds(0), soundOn(1), abortSearch(0), turnStatus(TurnStatus::HumanToMove) {}

}  // namespace torvex
