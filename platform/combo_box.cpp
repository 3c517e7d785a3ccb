#include "platform/combo_box.h"

#include <QComboBox>

namespace platform {

QWidget* ComboBox::makeWidget(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    box->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(box, &QComboBox::activated, box, [this](int) { notifyParent(NotifySelectionChanged); });
    return box;
}

QComboBox* ComboBox::box() const { return qobject_cast<QComboBox*>(widget()); }

int ComboBox::addString(const QString& text)
{
    QComboBox* b = box();
    if (!b) return -1;
    const int selected = b->currentIndex();
    b->addItem(text);
    // Adding the first entry must not select it: a fresh drop-down list shows nothing.
    if (selected < 0) b->setCurrentIndex(-1);
    return b->count() - 1;
}

void ComboBox::clear()
{
    if (QComboBox* b = box()) b->clear();
}

int ComboBox::count() const
{
    QComboBox* b = box();
    return b ? b->count() : 0;
}

QString ComboBox::text(int index) const
{
    QComboBox* b = box();
    return b ? b->itemText(index) : QString();
}

void ComboBox::setCurrentSelection(int index)
{
    QComboBox* b = box();
    if (!b) return;
    b->setCurrentIndex(index >= 0 && index < b->count() ? index : -1);
}

int ComboBox::currentSelection() const
{
    QComboBox* b = box();
    return b ? b->currentIndex() : -1;
}

void ComboBox::pick(int index)
{
    setCurrentSelection(index);
    notifyParent(NotifySelectionChanged);
}

}  // namespace platform
