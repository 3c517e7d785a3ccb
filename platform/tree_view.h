#pragma once

#include <cstdint>

#include <QString>

#include "platform/control.h"
#include "platform/image_list.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace platform {

// An item of a tree control; null means none (or, as a parent, the top level).
using TreeItem = QTreeWidgetItem*;

// A tree with expand buttons and lines and an image list. Tells its dialog NotifySelectionChanged
// when the selected item changes and NotifyTapped when an item is tapped.
class TreeView : public Control {
public:
    TreeView() = default;

    // The tree keeps a copy of the list.
    void setImageList(const ImageList& images);
    // Adds an item as the last child of parent (null: top level); null when it could not.
    TreeItem insertItem(const QString& text, int image, int selectedImage, TreeItem parent = nullptr);
    void deleteAllItems();

    void setItemData(TreeItem item, std::intptr_t data);
    std::intptr_t itemData(TreeItem item) const;
    QString itemText(TreeItem item) const;
    TreeItem parentItem(TreeItem item) const;  // null at the top level
    TreeItem rootItem() const;                 // the first top-level item
    TreeItem childItem(TreeItem item, int index) const;
    int childCount(TreeItem item) const;
    void expand(TreeItem item);
    bool isExpanded(TreeItem item) const;

    TreeItem selectedItem() const;
    // Selects as the user would, with the notification.
    void selectItem(TreeItem item);
    // The item drawn at a client point of the tree, for taps in tests.
    Rect itemRect(TreeItem item) const;

protected:
    QWidget* makeWidget(QWidget* parent) override;

private:
    QTreeWidget* tree() const;
    void refreshIcons();
    ImageList images_;
};

}  // namespace platform
