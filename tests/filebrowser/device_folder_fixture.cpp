/*
 * Gives a test a temporary device root and takes it away afterwards, with helpers that turn a
 * relative path into one below that root. SetUp has to run first, since the helpers all reach the
 * folder through `root`. TearDown ends open dialogs before it deletes the folder.
 */
#include "device_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/dialog.h"
#include "platform/testing/test_driver.h"
#include "res/resources.h"

namespace torvex::testing {

void DeviceFolderTest::SetUp()
{
    torvexInitResources();
    root = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(root->isValid());
    qputenv("TORVEX_DEVICE_ROOT", QFile::encodeName(root->path()));
    makeFolder(QStringLiteral("My Documents"));
}

void DeviceFolderTest::TearDown()
{
    // A failed scenario must not leave its dialog over the next test.
    while (platform::Dialog* top = platform::Dialog::topModal()) top->end(-1);
    platform::testing::processEvents(10);
    root.reset();
}

QString DeviceFolderTest::desktopPath(const QString& relative) const
{
    return root->path() + QLatin1Char('/') + relative;
}

void DeviceFolderTest::makeFolder(const QString& relative) const
{
    // mkpath also creates the parents and succeeds when the folder is already there.
    ASSERT_TRUE(QDir().mkpath(desktopPath(relative)));
}

void DeviceFolderTest::writeFile(const QString& relative, const std::string& contents) const
{
    QFile file(desktopPath(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative.toStdString();
    file.write(contents.data(), static_cast<qint64>(contents.size()));
}

std::string DeviceFolderTest::contentsOf(const QString& relative) const
{
    QFile file(desktopPath(relative));
    // A marker text, so that a comparison can tell a missing file from an empty one.
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

bool DeviceFolderTest::fileExists(const QString& relative) const
{
    // A folder of that name does not count.
    return QFileInfo(desktopPath(relative)).isFile();
}

void DeviceFolderTest::makeLink(const QString& relative, const QString& target) const
{
    ASSERT_TRUE(QFile::link(target, desktopPath(relative))) << relative.toStdString();
}

}  // namespace torvex::testing
