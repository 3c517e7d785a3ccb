// The position the engine modes work on is the record readers' own
// (records/engine_position.h); this name of it is kept for code that has
// not moved to the new one yet.
#pragma once

#include "records/engine_position.h"
