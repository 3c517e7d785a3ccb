#pragma once

#include <QString>

namespace platform {

// Where an installed copy keeps the files it reads at run time, seen from the folder of the program
// file: <prefix>/share/torvex beside <prefix>/games (or <prefix>/bin). The install rules put "Win.wav" there.
inline constexpr const char* InstalledDataFolder = "../share/torvex";

// A file the program reads at run time ("Win.wav"): the one beside the program file when it is there
// (the build folder), else the one in the installed data folder; beside the program when neither
// exists, so a missing file stays missing in the usual place.
QString programDataFile(const QString& name);
// The same, for a program file in `programFolder`.
QString programDataFileFrom(const QString& programFolder, const QString& name);

}  // namespace platform
