#pragma once

#include <QString>

namespace platform {

// The name of the device: the desktop's host name, or "My Device" when it is empty or takes
// 64 bytes or more.
QString deviceName();
// The rule on its own, for a given host name.
QString deviceNameFrom(const QString& hostName);

}  // namespace platform
