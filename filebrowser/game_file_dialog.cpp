#include "filebrowser/game_file_dialog.h"

#include <algorithm>
#include <cstdio>

#include <QImage>

#include "filebrowser/file_list.h"
#include "filebrowser/folder_tree.h"
#include "filebrowser/game_file_name.h"
#include "filebrowser/game_file_template.h"
#include "filebrowser/system_date_locale.h"
#include "platform/device_files.h"
#include "platform/device_name.h"
#include "platform/draw_context.h"
#include "platform/edit_box.h"
#include "platform/file_icons.h"
#include "platform/font.h"
#include "platform/list_view.h"
#include "platform/push_button.h"
#include "platform/question_box.h"
#include "platform/screen.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"

namespace torvex {

namespace {

constexpr int TreeIconSize = 16;
constexpr platform::Color DialogFace = platform::rgb(255, 255, 255);

bool opensForReading(const QString& devicePath)
{
    std::FILE* file = platform::openDeviceFile(devicePath, "r");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// The file to load is the one picked or typed, in its own case: two names
// may differ only in case, and the device picks the exact one first. Only
// the leading "\" and the ".gam" of the save rule are added, the ".gam"
// unless the name ends in ".gam" or ".pgn".
QString loadPathOf(const QString& typed)
{
    QString path = typed;
    const QString extension = QString::fromUtf8(GameFileExtension);
    if (!path.endsWith(extension, Qt::CaseInsensitive) &&
        !path.endsWith(QString::fromUtf8(PgnFileExtension), Qt::CaseInsensitive))
        path += extension;
    if (!path.startsWith(QLatin1Char('\\')) && !path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('\\'));
    return path;
}

// A save path whose last name is ".gam" alone, as OK right after picking a
// folder gives: a hidden file without a name, never a save.
bool hasNoName(const QString& savePath)
{
    const qsizetype slash =
        std::max(savePath.lastIndexOf(QLatin1Char('\\')), savePath.lastIndexOf(QLatin1Char('/')));
    return savePath.mid(slash + 1) == QString::fromUtf8(GameFileExtension);
}

}  // namespace

CGameFileDlg::CGameFileDlg() : dateLocale(systemDateLocale())
{
    datePicture = fromU16(dateLocale.shortDatePicture);
}

CGameFileDlg::~CGameFileDlg() = default;

int CGameFileDlg::DoModal(platform::Window* owner)
{
    return run(registeredGameFileTemplate(), owner, GameFileTemplate);
}

QStringList CGameFileDlg::FileFilters() const
{
    QStringList filters{QLatin1Char('*') + QString::fromUtf8(GameFileExtension)};
    if (saveMode == FileDialogMode::Load) filters << QLatin1Char('*') + QString::fromUtf8(PgnFileExtension);
    return filters;
}

platform::TreeView* CGameFileDlg::folderTree() const
{
    return itemAs<platform::TreeView>(FolderTreeId);
}
platform::ListView* CGameFileDlg::fileList() const
{
    return itemAs<platform::ListView>(FileListId);
}
platform::EditBox* CGameFileDlg::pathEdit() const
{
    return itemAs<platform::EditBox>(PathEditId);
}
platform::PushButton* CGameFileDlg::okButton() const
{
    return itemAs<platform::PushButton>(OkButtonId);
}

std::intptr_t CGameFileDlg::handleMessage(const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgInitDialog:
            OnInitDialog();
            return 1;
        case platform::MsgPaint:
            // The dialog's face; the board screen beneath must not show between the controls.
            if (message.paint) message.paint->fillSolid(clientRect(), DialogFace);
            return 0;
        case platform::MsgCommand:
            OnCommand(message);
            return 0;
        case platform::MsgKeyDown:
            // Escape cancels; Enter does nothing here: only "&OK" accepts.
            if (message.wParam == Qt::Key_Escape) end(ResultCancelled);
            return 0;
        case platform::WM_HIDE_SIP_BUTTON:
            // Hides the input-panel button while the browser is up; the
            // desktop has no such button, and the browser covers the screen.
            return 0;
        case platform::MsgDestroy:
            OnDestroy();
            return defaultHandling(message);
        default:
            return defaultHandling(message);
    }
}

void CGameFileDlg::DoDataExchange(bool saveAndValidate)
{
    platform::EditBox* edit = pathEdit();
    if (!edit) return;
    if (saveAndValidate)
        fileName = edit->text();
    else
        edit->setText(fileName);
}

void CGameFileDlg::OnInitDialog()
{
    const platform::WaitCursor waiting;
    DoDataExchange(false);
    if (saveMode == FileDialogMode::Load && okButton()) okButton()->enable(false);
    move({0, 0, platform::kScreenWidth, platform::kScreenHeight});
    ApplyLayout(LayoutKind::Full);
    // No Done button to hide: dialogs on this screen have no caption bar.

    treeImages = platform::ImageList(TreeIconSize, TreeIconSize);
    // Icons keep their transparency, which pictures do not.
    for (const int icon : {DeviceIcon, DeviceSelectedIcon, FolderIcon, FolderSelectedIcon})
        treeImages.addImage(QImage(QStringLiteral(":/icon/%1").arg(icon)));
    platform::TreeView* tree = folderTree();
    if (tree) {
        building = true;
        tree->setImageList(treeImages);
        const platform::TreeItem root =
            tree->insertItem(platform::deviceName(), RootImage, RootSelectedImage);
        tree->setItemData(root, RootItemData);
        fillFolderTree(*tree, root, QStringLiteral("\\"));
        tree->expand(root);
        building = false;
    }

    platform::ListView* list = fileList();
    if (list) {
        systemIcons = &platform::systemSmallIcons();
        list->setSmallImageList(systemIcons);
        // The system's small font: names, sizes and dates fit their columns.
        list->setTextFont(platform::systemFont());
        addFileListColumns(*list);
        fillFileList(*list, QStringLiteral("\\"), FileFilters(), dateLocale, datePicture);
    }
    currentFolder = QStringLiteral("\\");

    send(platform::WM_HIDE_SIP_BUTTON);
    // The focus arrives once the dialog shows; its layout is the one the
    // player sees from the start.
    OnEditFocused();
    if (platform::EditBox* edit = pathEdit()) edit->setFocus();
}

void CGameFileDlg::ApplyLayout(LayoutKind kind)
{
    platform::Window* controls[] = {folderTree(), fileList(), pathEdit(), okButton(), item(CancelButtonId)};
    for (platform::Window* control : controls) {
        if (!control) return;
    }
    // Measured on the screen, placed in the dialog.
    const BrowserLayout onScreen{controls[0]->windowRect(), controls[1]->windowRect(),
                                 controls[2]->windowRect(), controls[3]->windowRect(),
                                 controls[4]->windowRect()};
    const platform::Rect dialogRect = windowRect();
    layout = screenToDialog(arrangeBrowser(onScreen, kind), {dialogRect.left, dialogRect.top});
    const platform::Rect* places[] = {&layout.tree, &layout.list, &layout.edit, &layout.ok, &layout.cancel};
    for (int i = 0; i < 5; ++i) controls[i]->move(*places[i]);
}

void CGameFileDlg::OnCommand(const platform::Message& message)
{
    const int notification = platform::commandNotification(message);
    switch (platform::commandId(message)) {
        case FolderTreeId:
            // A tap on the tree itself does nothing; the selection it makes does.
            if (notification == platform::NotifySelectionChanged && !building) OnTreeSelectionChanged();
            return;
        case FileListId:
            if (notification == platform::NotifyTapped) OnListTapped();
            return;
        case PathEditId:
            if (notification == platform::NotifySetFocus) OnEditFocused();
            return;
        case OkButtonId:
            if (notification == platform::NotifyClicked) OnOK();
            return;
        case CancelButtonId:
            if (notification == platform::NotifyClicked) end(ResultCancelled);
            return;
        default:
            return;
    }
}

bool CGameFileDlg::FileNameOpens() const
{
    return opensForReading(fileName);
}

void CGameFileDlg::OnTreeSelectionChanged()
{
    platform::TreeView* tree = folderTree();
    const platform::TreeItem selected = tree ? tree->selectedItem() : nullptr;
    if (selected) {
        currentFolder = folderPathOf(*tree, selected);
        if (platform::ListView* list = fileList())
            fillFileList(*list, currentFolder, FileFilters(), dateLocale, datePicture);
    }
    fileName = currentFolder;
    if (saveMode == FileDialogMode::Load && okButton()) okButton()->enable(FileNameOpens());
    DoDataExchange(false);
}

void CGameFileDlg::OnListTapped()
{
    platform::ListView* list = fileList();
    if (!list) return;
    const int row = list->firstSelected();
    if (row >= 0) chosenPath = list->itemText(row, NameColumn);
    fileName = currentFolder + chosenPath;
    DoDataExchange(false);
    if (saveMode == FileDialogMode::Load && okButton() && FileNameOpens()) okButton()->enable(true);
}

void CGameFileDlg::OnEditFocused()
{
    // The desktop has no soft input panel to show; the shorter layout still
    // applies, as it does wherever the panel is missing.
    ApplyLayout(LayoutKind::InputPanel);
}

void CGameFileDlg::OnOK()
{
    DoDataExchange(true);
    if (saveMode == FileDialogMode::Load) {
        fileName = loadPathOf(fileName);
    } else {
        fileName = QString::fromStdString(gameSavePath(fileName.toStdString()));
        // Like a folder, ".gam" alone keeps the browser open.
        if (hasNoName(fileName)) return;
    }
    // The browser only chooses the path: it never creates, empties or opens
    // for writing the file there. The Save command writes it in one piece,
    // and the Load command says why a path cannot be read.
    const platform::DeviceEntryKind entry = platform::deviceEntryKind(fileName);
    if (saveMode == FileDialogMode::Load) {
        if (opensForReading(fileName) || entry == platform::DeviceEntryKind::Other) Accept();
        return;
    }
    switch (entry) {
        case platform::DeviceEntryKind::File:
            if (platform::askOkCancel(this, QStringLiteral("Override this file?"),
                                      QStringLiteral("Warning")) == platform::kAnswerOk)
                Accept();
            return;
        case platform::DeviceEntryKind::Missing:
            if (platform::deviceParentFolderExists(fileName)) Accept();
            return;
        case platform::DeviceEntryKind::Other:
            // Not a file a game can be saved to: the Save command refuses it in so many words.
            Accept();
            return;
        case platform::DeviceEntryKind::Folder:
        case platform::DeviceEntryKind::Unreachable:
            return;
    }
}

void CGameFileDlg::Accept()
{
    chosenPath = fileName;
    end(ResultAccepted);
}

void CGameFileDlg::OnDestroy()
{
    // The tree's own pictures go with it; the system's icons stay the
    // system's. There is no input panel on the desktop to hide again.
    if (platform::ListView* list = fileList()) list->setSmallImageList(nullptr);
    treeImages.clear();
    systemIcons = nullptr;
}

}  // namespace torvex
