#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/device_files.h"
#include "platform/device_name.h"
#include "platform/folder_walk.h"

namespace platform {
namespace {

// A device root in a temporary folder:
//   My Documents/Game1.gam, My Documents/X.GAM, My Documents/notes.txt, My Documents/Old.gam/ (folder)
//   Saves/loop -> .. (a link back up), outside -> a folder beside the root, Game1link.gam -> Game1.gam
class DeviceFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        root_ = temp_.path() + "/device";
        outside_ = temp_.path() + "/elsewhere";
        savedRoot_ = qgetenv("TORVEX_DEVICE_ROOT");
        qputenv("TORVEX_DEVICE_ROOT", root_.toUtf8());
        ASSERT_TRUE(ensureDeviceRoot());
        QDir root(root_);
        ASSERT_TRUE(root.exists("My Documents"));
        write(root_ + "/My Documents/Game1.gam", "TORVEX");
        write(root_ + "/My Documents/X.GAM", "TORVEX 2");
        write(root_ + "/My Documents/notes.txt", "");
        ASSERT_TRUE(root.mkpath("My Documents/Old.gam"));
        ASSERT_TRUE(root.mkpath("Saves"));
        ASSERT_TRUE(QDir().mkpath(outside_));
        write(outside_ + "/secret", "do not read");
        ASSERT_TRUE(QFile::link(root_, root_ + "/Saves/loop"));
        ASSERT_TRUE(QFile::link(outside_, root_ + "/outside"));
        ASSERT_TRUE(QFile::link(root_ + "/My Documents/Game1.gam", root_ + "/My Documents/Game1link.gam"));
    }
    void TearDown() override
    {
        if (savedRoot_.isEmpty())
            qunsetenv("TORVEX_DEVICE_ROOT");
        else
            qputenv("TORVEX_DEVICE_ROOT", savedRoot_);
    }
    static void write(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir temp_;
    QString root_;
    QString outside_;
    QByteArray savedRoot_;
};

TEST_F(DeviceFilesTest, PathsResolveInsideTheRootOnly)
{
    struct Case {
        const char* devicePath;
        const char* expected;  // relative to the root; nullptr: refused
    };
    const Case cases[] = {
        {"\\", ""},
        {"\\my documents\\GAME1.GAM", "/My Documents/Game1.gam"},
        {"\\MY DOCUMENTS\\x.gam", "/My Documents/X.GAM"},
        {"\\My Documents\\New Game.gam", "/My Documents/New Game.gam"},
        {"\\my documents\\Sub\\Deeper.gam", "/My Documents/Sub/Deeper.gam"},
        {"My Documents/Game1.gam", "/My Documents/Game1.gam"},
        {"\\\\My Documents\\\\.\\Game1.gam", "/My Documents/Game1.gam"},
        {"\\My Documents\\..\\saves", "/Saves"},
        {"\\..\\elsewhere\\secret", nullptr},
        {"\\Saves\\..\\..\\elsewhere", nullptr},
        {"..", nullptr},
        {"\\outside\\secret", nullptr},
        {"\\OUTSIDE", nullptr},
        {"\\Saves\\loop\\My Documents\\Game1.gam", nullptr},
        {"\\My Documents\\game1link.gam", nullptr},
        {"\\bad*name.gam", nullptr},
        {"\\c:\\x.gam", nullptr},
    };
    for (const auto& c : cases) {
        const auto resolved = resolveDevicePath(QString::fromUtf8(c.devicePath));
        if (!c.expected) {
            EXPECT_FALSE(resolved.has_value())
                << c.devicePath << " -> " << resolved.value_or("").toStdString();
            continue;
        }
        ASSERT_TRUE(resolved.has_value()) << c.devicePath;
        EXPECT_EQ(*resolved, root_ + QString::fromUtf8(c.expected)) << c.devicePath;
    }
}

TEST_F(DeviceFilesTest, EntriesOpenTheirFolderFromTheRootNeverThroughALink)
{
    struct Case {
        const char* devicePath;
        const char* folder;  // relative to the root; nullptr: refused
        const char* name;
    };
    const Case cases[] = {
        {"\\my documents\\GAME1.GAM", "/My Documents", "Game1.gam"},
        {"\\MY DOCUMENTS\\x.gam", "/My Documents", "X.GAM"},
        {"\\My Documents\\New Game.gam", "/My Documents", "New Game.gam"},
        {"Saves/..\\My Documents\\Old.gam", "/My Documents", "Old.gam"},
        {"\\top.gam", "", "top.gam"},
        // The last name may be a link: what is read or written there refuses it itself.
        {"\\My Documents\\game1link.gam", "/My Documents", "Game1link.gam"},
        {"\\", nullptr, nullptr},
        {"\\..\\elsewhere\\secret", nullptr, nullptr},
        {"\\outside\\secret", nullptr, nullptr},
        {"\\Saves\\loop\\My Documents\\Game1.gam", nullptr, nullptr},
        {"\\My Documents\\Sub\\Deeper.gam", nullptr, nullptr},
        {"\\My Documents\\Game1.gam\\x.gam", nullptr, nullptr},
        {"\\bad*name.gam", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devicePath);
        const auto entry = openDeviceEntry(QString::fromUtf8(c.devicePath));
        if (!c.folder) {
            EXPECT_FALSE(entry.has_value()) << (entry ? entry->name() : std::string());
            continue;
        }
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->name(), c.name);
        struct stat opened {};
        struct stat expected {};
        ASSERT_EQ(::fstat(entry->folder(), &opened), 0);
        ASSERT_EQ(::stat(QFile::encodeName(root_ + QString::fromUtf8(c.folder)).constData(), &expected), 0);
        EXPECT_EQ(opened.st_ino, expected.st_ino);
        EXPECT_EQ(opened.st_dev, expected.st_dev);
    }
}

TEST_F(DeviceFilesTest, FilesOpenThroughTheirDevicePath)
{
    std::FILE* f = openDeviceFile("\\my documents\\game1.gam", "r");
    ASSERT_NE(f, nullptr);
    char word[16] = {};
    EXPECT_EQ(std::fscanf(f, "%15s", word), 1);
    EXPECT_STREQ(word, "TORVEX");
    std::fclose(f);

    EXPECT_EQ(openDeviceFile("\\outside\\secret", "r"), nullptr);
    EXPECT_EQ(openDeviceFile("\\My Documents", "r"), nullptr) << "a folder is not a file";
    EXPECT_EQ(openDeviceFile("\\My Documents\\missing.gam", "r"), nullptr);

    // A new file goes into the existing folder, under the name as typed.
    f = openDeviceFile("\\MY DOCUMENTS\\Fresh.gam", "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(QFileInfo::exists(root_ + "/My Documents/Fresh.gam"));
    EXPECT_TRUE(deviceFileExists("\\my documents\\fresh.GAM"));
    EXPECT_FALSE(deviceFileExists("\\My Documents"));
}

TEST_F(DeviceFilesTest, FolderListingMatchesWithoutCaseAndSkipsLinks)
{
    std::vector<QString> names;
    for (const auto& e : listDeviceFolder("\\My Documents", "*.gam"))
        names.push_back(e.name + (e.isFolder ? "/" : ""));
    EXPECT_EQ(names, (std::vector<QString>{"Game1.gam", "Old.gam/", "X.GAM"}));

    const auto game = listDeviceFolder("\\My Documents", "game1.gam");
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0].size, 6);
    EXPECT_TRUE(game[0].lastAccess.isValid());

    // The walk sees folders only, never the links, so it cannot leave the root or loop.
    std::vector<QString> folders;
    std::function<void(const QString&)> walk = [&](const QString& path) {
        for (const auto& e : listDeviceFolder(path)) {
            if (!e.isFolder) continue;
            folders.push_back(path + e.name);
            walk(path + e.name + "\\");
        }
    };
    walk("\\");
    EXPECT_EQ(folders, (std::vector<QString>{"\\My Documents", "\\My Documents\\Old.gam", "\\Saves"}));
    EXPECT_TRUE(listDeviceFolder("\\outside").empty());
    EXPECT_TRUE(listDeviceFolder("\\no such folder").empty());
}

TEST_F(DeviceFilesTest, FolderWalkStaysInsideAndCanPrune)
{
    // Handles are the device paths of the folders, so the test sees what hangs under what.
    std::vector<QString> paths;
    std::vector<QString> storage;
    storage.reserve(16);
    storage.push_back("\\");
    const auto visit = [&](void* parent, const QString& name) -> void* {
        storage.push_back(*static_cast<QString*>(parent) + name + "\\");
        paths.push_back(storage.back());
        return &storage.back();
    };
    EXPECT_EQ(walkDeviceFolders("\\", &storage[0], visit), 3);
    // A folder's own sub-folders are all visited before any of theirs.
    EXPECT_EQ(paths, (std::vector<QString>{"\\My Documents\\", "\\Saves\\", "\\My Documents\\Old.gam\\"}));

    // A folder whose visit answers null is listed, but not entered.
    paths.clear();
    const auto pruneDocuments = [&](void* parent, const QString& name) -> void* {
        paths.push_back(name);
        return name == "My Documents" ? nullptr : parent;
    };
    EXPECT_EQ(walkDeviceFolders("\\", &storage[0], pruneDocuments), 2);
    EXPECT_EQ(paths, (std::vector<QString>{"My Documents", "Saves"}));
    EXPECT_EQ(walkDeviceFolders("\\outside", &storage[0], visit), 0);
}

TEST(DeviceName, HostNameOrMyDevice)
{
    struct Case {
        QString host;
        QString expected;
    };
    const Case cases[] = {
        {"pocket", "pocket"},
        {"", "My Device"},
        {QString(63, 'a'), QString(63, 'a')},
        {QString(64, 'a'), "My Device"},
        {QString(32, QChar(0x00E9)), "My Device"},  // 32 characters, 64 bytes
        {QString(31, QChar(0x00E9)), QString(31, QChar(0x00E9))},
    };
    for (const auto& c : cases) EXPECT_EQ(deviceNameFrom(c.host), c.expected) << c.host.size();
    EXPECT_FALSE(deviceName().isEmpty());
}

}  // namespace
}  // namespace platform
