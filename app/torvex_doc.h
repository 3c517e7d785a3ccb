// The document: owns the one GameState of the program from start to end.
#pragma once

#include "engine/game_state.h"

namespace torvex {

class CTORVEXDoc {
public:
    CTORVEXDoc();
    virtual ~CTORVEXDoc();

    // Lays the board screen out once and starts a game from the starting
    // position with Light to move.
    bool OnNewDocument();
    // Games are saved by the load and save commands, not here.
    void Serialize() {}

    GameState game;
};

}  // namespace torvex
