// Colours of a drop-down list, so that it sits well on a painted popup.
#pragma once

#include "platform/geometry.h"

namespace platform {

class ComboBox;

struct ComboLook {
    Color face;           // the closed box and the dropped list
    Color text;           // their entries
    Color frame;          // the box's outline and the arrow's field
    Color highlight;      // the entry under the stylus in the dropped list
    Color highlightText;  // its text
};

// Applies the colours to the box and to its dropped list; a box that does not
// exist yet is left alone.
void setComboLook(ComboBox& box, const ComboLook& look);

}  // namespace platform
