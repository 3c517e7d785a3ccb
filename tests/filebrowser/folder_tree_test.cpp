/*
 * Checks the folder tree by building real folders on disk, filling a tree view from them and
 * comparing the paths read back from its items. The fixture makes the single root item that the
 * filling starts from, and folderPaths lists what was inserted below it. The cases cover depth and
 * order, symbolic links and a folder that cannot be read.
 */
#include "filebrowser/folder_tree.h"

#include <functional>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "device_folder_fixture.h"
#include "platform/tree_view.h"

namespace torvex::testing {
namespace {

class FolderTreeTest : public DeviceFolderTest {
protected:
    void SetUp() override
    {
        DeviceFolderTest::SetUp();
        ASSERT_TRUE(tree.create(nullptr, {0, 0, 200, 200}, false));
        treeRoot = tree.insertItem(QStringLiteral("Device"), RootImage, RootSelectedImage);
        // The root carries its own item data, set before any path is asked for.
        tree.setItemData(treeRoot, RootItemData);
    }
    void TearDown() override
    {
        tree.destroy();
        DeviceFolderTest::TearDown();
    }

    // Every folder path of the tree below the root, depth first.
    QStringList folderPaths() const
    {
        QStringList paths;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(platform::TreeItem)> walk = [&](platform::TreeItem item) {
            for (int i = 0; i < tree.childCount(item); ++i) {
                const platform::TreeItem child = tree.childItem(item, i);
                // The parent goes in before its children, which gives the depth-first order the
                // tests expect.
                paths << folderPathOf(tree, child);
                walk(child);
            }
        };
        walk(treeRoot);
        return paths;
    }

    platform::TreeView tree;
    platform::TreeItem treeRoot = nullptr;
};

TEST_F(FolderTreeTest, EveryFolderToAnyDepthInListingOrder)
{
    makeFolder(QStringLiteral("My Documents/Games/Old"));
    makeFolder(QStringLiteral("My Documents/Archive"));
    makeFolder(QStringLiteral("Tools"));
    writeFile(QStringLiteral("My Documents/Games/a.gam"), "");
    QString deep = QStringLiteral("Deep");
    // Sixty levels below "Deep", so the chain alone gives 61 folders.
    for (int level = 0; level < 60; ++level) deep += QStringLiteral("/d");
    makeFolder(deep);

    const int inserted = fillFolderTree(tree, treeRoot, QStringLiteral("\\"));

    // 66 paths: the 61 of the chain and five more. The file a.gam adds none, and the folders come
    // out by name although "Deep" was made last.
    QStringList expected{"\\Deep\\"};
    QString path = QStringLiteral("\\Deep\\");
    for (int level = 0; level < 60; ++level) expected << (path += QStringLiteral("d\\"));
    expected << "\\My Documents\\"
             << "\\My Documents\\Archive\\"
             << "\\My Documents\\Games\\"
             << "\\My Documents\\Games\\Old\\"
             << "\\Tools\\";
    EXPECT_EQ(folderPaths(), expected);
    EXPECT_EQ(inserted, expected.size());
    EXPECT_EQ(folderPathOf(tree, treeRoot).toStdString(), "\\");
    EXPECT_EQ(folderPathOf(tree, nullptr).toStdString(), "");
}

TEST_F(FolderTreeTest, LinksAreNeverFollowedSoALoopEndsAndTheRootIsKept)
{
    QTemporaryDir outside;
    ASSERT_TRUE(QDir(outside.path()).mkpath(QStringLiteral("secret")));
    makeFolder(QStringLiteral("My Documents/Games"));
    // Following this link would lead back to "My Documents" and so to itself again, without end.
    makeLink(QStringLiteral("My Documents/Games/Loop"), desktopPath(QStringLiteral("My Documents")));
    makeLink(QStringLiteral("Up"), root->path());
    makeLink(QStringLiteral("Outside"), outside.path());

    fillFolderTree(tree, treeRoot, QStringLiteral("\\"));

    // The links themselves are not listed either, nor is "secret" from outside.
    EXPECT_EQ(folderPaths(), (QStringList{"\\My Documents\\", "\\My Documents\\Games\\"}));
}

// Root reads every folder: as root the walk runs as "nobody" for a while.
class RunAsNobody {
public:
    // True only if the process was root and the switch worked; otherwise the destructor has
    // nothing to undo.
    RunAsNobody() : switched(::geteuid() == 0 && ::seteuid(65534) == 0) {}
    RunAsNobody(const RunAsNobody&) = delete;
    RunAsNobody& operator=(const RunAsNobody&) = delete;
    ~RunAsNobody()
    {
        if (switched) {
            // Only the effective user was changed, so the process may still go back to root.
            EXPECT_EQ(::seteuid(0), 0);
        }
    }

private:
    bool switched;
};

TEST_F(FolderTreeTest, UnreadableFolderIsShownWithNothingBelowIt)
{
    makeFolder(QStringLiteral("Locked/Inside"));
    makeFolder(QStringLiteral("Open/Below"));
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
    // A temporary folder is private to its owner, so "nobody" could not list even the root without
    // this.
    ASSERT_TRUE(QFile::setPermissions(root->path(), everyone));
    // Without read and execute rights even an ordinary owner cannot list the folder.
    ASSERT_TRUE(QFile::setPermissions(desktopPath(QStringLiteral("Locked")), QFileDevice::WriteOwner));

    {
        const RunAsNobody nobody;
        fillFolderTree(tree, treeRoot, QStringLiteral("\\"));
    }
    // Done after the block, when the old user is back; an ordinary user could not delete "Inside"
    // in TearDown otherwise.
    QFile::setPermissions(desktopPath(QStringLiteral("Locked")), everyone);

    EXPECT_EQ(folderPaths(), (QStringList{"\\Locked\\", "\\My Documents\\", "\\Open\\", "\\Open\\Below\\"}));
}

}  // namespace
}  // namespace torvex::testing
