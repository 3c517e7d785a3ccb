// The path the browser answers with for the text of its edit box.
#pragma once

#include <QString>

namespace torvex {

// The text in lower case, with ".gam" appended unless it holds ".gam"
// somewhere already ("\notes.game" stays as it is). A path typed without
// the leading "\" counts from the device's root, which it is given.
QString gameFileNameOf(const QString& typed);

}  // namespace torvex
