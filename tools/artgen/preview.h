#pragma once

#include <QDir>

// Writes mock screens built from the generated pictures in `pictures` (board with the starting position,
// toolbar and clock; the menu and a message box over it), one per skin, enlarged three times, into `out`.
bool writePreviews(const QDir& pictures, const QDir& out);
