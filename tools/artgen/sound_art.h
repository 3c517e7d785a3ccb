#pragma once

#include "wave_file.h"

// The move sound: a short wooden clack of a piece set down on the board (about 0.1 s).
Wave moveSound();

// The win sound: a bright rising pentatonic phrase of plucked strings ending on a chord (about 1 s).
Wave winSound();
