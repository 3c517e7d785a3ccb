// The path the browser answers with for the text of its edit box.
#pragma once

#include <QString>

namespace torvex {

// The text in lower case, with ".gam" appended unless it ends in ".gam"
// already ("\notes.game" becomes "\notes.game.gam"), so that every saved
// game shows in the list of ".gam" files. A path typed without
// the leading "\" counts from the device's root, which it is given.
QString gameFileNameOf(const QString& typed);

}  // namespace torvex
