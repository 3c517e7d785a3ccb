#include "platform/device_name.h"

#include <QSysInfo>

namespace platform {

namespace {
// The device keeps its name in a 64-byte buffer: a longer name cannot be read.
constexpr qsizetype kNameBufferBytes = 64;
}  // namespace

QString deviceNameFrom(const QString& hostName)
{
    if (hostName.isEmpty() || hostName.toUtf8().size() >= kNameBufferBytes)
        return QStringLiteral("My Device");
    return hostName;
}

QString deviceName()
{
    return deviceNameFrom(QSysInfo::machineHostName());
}

}  // namespace platform
