#include "platform/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString programDataFileFrom(const QString& programFolder, const QString& name)
{
    const QDir folder(programFolder);
    QString beside = folder.filePath(name);  // not const: returned by move
    if (QFileInfo(beside).isFile()) return beside;
    const QString installed =
        QDir::cleanPath(folder.filePath(QLatin1String(InstalledDataFolder) + QLatin1Char('/') + name));
    return QFileInfo(installed).isFile() ? installed : beside;
}

QString programDataFile(const QString& name)
{
    return programDataFileFrom(QCoreApplication::applicationDirPath(), name);
}

}  // namespace platform
