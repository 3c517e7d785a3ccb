// The file browser: the device's folder tree, the ".gam" files of the
// chosen folder (and its ".pgn" files when loading) and an edit box with
// the path. It answers 1 with the full
// path in chosenPath once a path is accepted, 2 when the player cancels.
#pragma once

#include <QString>
#include <QStringList>

#include "filebrowser/browser_layout.h"
#include "filebrowser/date_formatter.h"
#include "filebrowser/game_file_name.h"
#include "platform/dialog.h"
#include "platform/image_list.h"

namespace platform {
class EditBox;
class ListView;
class PushButton;
class TreeView;
}  // namespace platform

namespace torvex {

// What the browser is run for: choosing an existing file to load, or naming
// a file to save to.
enum class FileDialogMode { Load, Save };

class CGameFileDlg : public platform::Dialog {
public:
    static constexpr int ResultAccepted = 1;
    static constexpr int ResultCancelled = 2;

    // Reads the user's short-date picture and the locale's names once.
    CGameFileDlg();
    ~CGameFileDlg() override;

    // Runs the browser modally over owner; set saveMode first.
    int DoModal(platform::Window* owner = nullptr);

    FileDialogMode saveMode = FileDialogMode::Load;
    // The edit box's text, kept from one run to the next.
    QString fileName;
    // The folder selected in the tree, ending with "\".
    QString currentFolder;
    // While browsing the file last tapped in the list; after an accepted OK
    // the path the browser answers with.
    QString chosenPath;
    QString datePicture;

    // The names the file list shows: saved games, and in Load mode the PGN
    // files of other programs too.
    QStringList FileFilters() const;

    platform::TreeView* folderTree() const;
    platform::ListView* fileList() const;
    platform::EditBox* pathEdit() const;
    platform::PushButton* okButton() const;
    // Where the controls were last placed, in dialog coordinates.
    const BrowserLayout& lastLayout() const { return layout; }

protected:
    std::intptr_t handleMessage(const platform::Message& message) override;

private:
    // true: the controls into the fields; false: the fields into the controls.
    void DoDataExchange(bool saveAndValidate);
    void OnInitDialog();
    void ApplyLayout(LayoutKind kind);
    void OnCommand(const platform::Message& message);
    void OnTreeSelectionChanged();
    void OnListTapped();
    void OnEditFocused();
    void OnOK();
    void OnDestroy();
    // Load mode: OK is enabled when fileName opens for reading.
    bool FileNameOpens() const;
    void Accept();

    DateLocale dateLocale;
    platform::ImageList treeImages;
    // The system's small icons, lent to the file list; never ours to free.
    const platform::ImageList* systemIcons = nullptr;
    BrowserLayout layout;
    // Tree notifications while the tree is being built are not the player's.
    bool building = false;
};

}  // namespace torvex
