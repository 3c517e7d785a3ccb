// WXF notation: a piece letter (K, A, E or B, H or N, R, C, P; either case),
// the mover's file 1-9, "+" forward, "-" back, "." or "=" across, and the
// target file or number of points: "C2.5", "C2=5", "H8+7", "R1-2". Two pieces
// of a kind on one file: "+" or "-" for the file ("C+.5", "R-+1") or before
// the letter ("+P+1", "-C.5", "fC+1", "rC+1"). Tandem pawns: "P+.4", "P3.4"
// (the middle one), "++.4" and "--.4" (foremost and rearmost of four or five),
// and "3+.4", "33.4", "3-.4" when two files hold them. Full-width forms
// ("Ｃ２＝５") read the same.
#pragma once

#include <string>

#include "records/file_notation.h"

namespace torvex::interop {

// Whether text has the form of a WXF move (after narrowing full-width
// characters); reads it into written if so.
bool readWxfMove(const std::string& text, FileMove& written);

// Whether text has the form of a WXF move ("33.4" is one, not move 33).
inline bool isWxfMove(const std::string& text)
{
    FileMove unused;
    return readWxfMove(text, unused);
}

}  // namespace torvex::interop
