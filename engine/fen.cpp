#include "engine/fen.h"

namespace torvex {

bool readFen(GameState&, const char*) { return false; }
int writeFen(const GameState&, char*, int) { return -1; }
void formatIccs(Square, Square, char out[5]) { out[0] = 0; }
bool parseIccs(const char*, Square&, Square&) { return false; }

}  // namespace torvex
