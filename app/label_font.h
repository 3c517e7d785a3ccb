// The bold label font of the toolbar and of every popup screen.
#pragma once

#include "platform/font.h"

namespace torvex {

// Bold "Times New Roman" with a 13-pixel character cell.
inline platform::FontSpec labelFontSpec()
{
    platform::FontSpec spec;
    spec.height = 13;
    spec.weight = 700;
    spec.face = QStringLiteral("Times New Roman");
    return spec;
}

}  // namespace torvex
