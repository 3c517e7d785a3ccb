#include "filebrowser/game_file_template.h"

namespace torvex {

platform::DialogTemplate gameFileDialogTemplate()
{
    using platform::ControlKind;
    constexpr unsigned Bordered = platform::ItemVisible | platform::ItemBorder;
    platform::DialogTemplate t;
    t.cx = 137;
    t.cy = 136;
    t.caption = QStringLiteral("Open");
    t.items = {
        {FolderTreeId, ControlKind::TreeView, 3, 4, 130, 69, Bordered | platform::ItemTreeButtons},
        {FileListId, ControlKind::ListView, 3, 77, 130, 35,
         Bordered | platform::ItemNoHeader | platform::ItemSingleSelection},
        {PathEditId, ControlKind::Edit, 3, 118, 57, 13, Bordered | platform::ItemAutoHScroll},
        {OkButtonId, ControlKind::PushButton, 64, 118, 33, 13, platform::ItemVisible, QStringLiteral("&OK")},
        {CancelButtonId, ControlKind::PushButton, 100, 118, 33, 13, platform::ItemVisible,
         QStringLiteral("&Cancel")},
    };
    return t;
}

const platform::DialogTemplate& registeredGameFileTemplate()
{
    return platform::registerDialogTemplateOnce(GameFileTemplate, gameFileDialogTemplate());
}

}  // namespace torvex
