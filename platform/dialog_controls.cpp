#include "platform/dialog_controls.h"

#include "platform/combo_box.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/picture.h"
#include "platform/push_button.h"
#include "platform/tree_view.h"

namespace platform {

std::unique_ptr<Window> createDialogControl(const DialogItem& item)
{
    switch (item.kind) {
        case ControlKind::PushButton:
            return std::make_unique<PushButton>(item.text);
        case ControlKind::Picture:
            return std::make_unique<Picture>(item.picture);
        case ControlKind::ComboBox:
            return std::make_unique<ComboBox>(dialogUnitsToPixelsY(item.cy));
        case ControlKind::Edit:
            return std::make_unique<EditBox>();
        case ControlKind::ListView:
            return std::make_unique<ListView>(item.flags);
        case ControlKind::TreeView:
            return std::make_unique<TreeView>();
        case ControlKind::Static:
            break;
    }
    return std::make_unique<Window>();
}

}  // namespace platform
