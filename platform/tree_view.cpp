#include "platform/tree_view.h"

#include <QHeaderView>
#include <QPixmap>
#include <QTreeWidget>

#include "platform/font.h"

namespace platform {

namespace {

constexpr int kNormalImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kDataRole = Qt::UserRole + 3;

}  // namespace

QWidget* TreeView::makeWidget(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setColumnCount(1);
    tree->header()->hide();
    tree->setRootIsDecorated(true);
    tree->setItemsExpandable(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setIconSize(QSize(16, 16));
    tree->setIndentation(16);
    tree->setUniformRowHeights(true);
    tree->setFocusPolicy(Qt::ClickFocus);
    tree->setFont(systemFont().qfont());
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     whileAlive([this](QTreeWidgetItem*, QTreeWidgetItem*) {
                         refreshIcons();
                         notifyParent(NotifySelectionChanged);
                     }));
    QObject::connect(tree, &QTreeWidget::itemClicked, tree,
                     whileAlive([this](QTreeWidgetItem*, int) { notifyParent(NotifyTapped); }));
    return tree;
}

QTreeWidget* TreeView::tree() const
{
    return qobject_cast<QTreeWidget*>(widget());
}

void TreeView::setImageList(const ImageList& images)
{
    images_ = images;
    refreshIcons();
}

void TreeView::refreshIcons()
{
    QTreeWidget* t = tree();
    if (!t) return;
    QTreeWidgetItem* current = t->currentItem();
    for (QTreeWidgetItemIterator it(t); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const int role = item == current ? kSelectedImageRole : kNormalImageRole;
        const QImage& image = images_.cell(item->data(0, role).toInt());
        item->setIcon(0, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    }
}

TreeItem TreeView::insertItem(const QString& text, int image, int selectedImage, TreeItem parent)
{
    QTreeWidget* t = tree();
    if (!t) return nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(t);
    item->setText(0, text);
    item->setData(0, kNormalImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    item->setData(0, kDataRole, QVariant::fromValue<qint64>(0));
    const QImage& picture = images_.cell(image);
    if (!picture.isNull()) item->setIcon(0, QIcon(QPixmap::fromImage(picture)));
    return item;
}

void TreeView::deleteAllItems()
{
    if (QTreeWidget* t = tree()) t->clear();
}

void TreeView::setItemData(TreeItem item, std::intptr_t data)
{
    if (item) item->setData(0, kDataRole, QVariant::fromValue<qint64>(data));
}

std::intptr_t TreeView::itemData(TreeItem item) const
{
    return item ? static_cast<std::intptr_t>(item->data(0, kDataRole).value<qint64>()) : 0;
}

QString TreeView::itemText(TreeItem item) const
{
    return item ? item->text(0) : QString();
}

TreeItem TreeView::parentItem(TreeItem item) const
{
    return item ? item->parent() : nullptr;
}

TreeItem TreeView::rootItem() const
{
    QTreeWidget* t = tree();
    return t && t->topLevelItemCount() > 0 ? t->topLevelItem(0) : nullptr;
}

TreeItem TreeView::childItem(TreeItem item, int index) const
{
    if (item) return item->child(index);
    QTreeWidget* t = tree();
    return t ? t->topLevelItem(index) : nullptr;
}

int TreeView::childCount(TreeItem item) const
{
    if (item) return item->childCount();
    QTreeWidget* t = tree();
    return t ? t->topLevelItemCount() : 0;
}

void TreeView::expand(TreeItem item)
{
    if (item) item->setExpanded(true);
}

bool TreeView::isExpanded(TreeItem item) const
{
    return item && item->isExpanded();
}

TreeItem TreeView::selectedItem() const
{
    QTreeWidget* t = tree();
    return t ? t->currentItem() : nullptr;
}

void TreeView::selectItem(TreeItem item)
{
    if (QTreeWidget* t = tree()) t->setCurrentItem(item);
}

Rect TreeView::itemRect(TreeItem item) const
{
    QTreeWidget* t = tree();
    if (!t || !item) return {};
    const QRect r = t->visualItemRect(item).translated(t->viewport()->pos());
    return Rect::fromQRect(r);
}

}  // namespace platform
