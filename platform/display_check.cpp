#include "platform/display_check.h"

#include <QStringList>

namespace platform {

QString missingDisplayMessage()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").trimmed();
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Qt may be told a list ("wayland;xcb"); any one that can open is enough.
    bool needsDesktop = platform.isEmpty();
    bool found = x11 || wayland;
    if (!platform.isEmpty()) {
        found = false;
        for (const QString& name : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (name.startsWith(QLatin1String("xcb"))) {
                needsDesktop = true;
                found = found || x11;
            } else if (name.startsWith(QLatin1String("wayland"))) {
                needsDesktop = true;
                found = found || wayland;
            } else {
                found = true;
            }
        }
    }
    if (!needsDesktop || found) return {};
    return QStringLiteral(
        "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start TORVEX "
        "from a desktop session, or on a virtual display with xvfb-run");
}

}  // namespace platform
