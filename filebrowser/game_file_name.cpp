#include "filebrowser/game_file_name.h"

namespace torvex {

QString gameFileNameOf(const QString& typed)
{
    QString name = typed.toLower();
    if (!name.endsWith(QLatin1String(".gam"))) name += QLatin1String(".gam");
    if (!name.startsWith(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('/')))
        name.prepend(QLatin1Char('\\'));
    return name;
}

}  // namespace torvex
