#include "platform/combo_box.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>

#include "platform/font.h"
#include "platform/popup_owner.h"

namespace platform {

namespace {

constexpr int kDefaultDroppedRows = 5;
constexpr int kDroppedRowSpace = 2;

// A combo box whose dropped list is a child window of the screen, on top of everything, rather
// than a desktop popup: it shows in the screen's picture, and the dialog's modality lets it in.
class InScreenComboBox : public QComboBox {
public:
    InScreenComboBox(QWidget* parent, int listHeight) : QComboBox(parent), listHeight_(listHeight) {}
    ~InScreenComboBox() override
    {
        qApp->removeEventFilter(this);
        delete drop_.data();
    }

    void showPopup() override
    {
        QWidget* screen = window();
        if (!drop_) {
            drop_ = new QListWidget(screen);
            markPopupOwner(drop_, this);
            drop_->setFont(systemFont().qfont());
            drop_->setFrameShape(QFrame::Box);
            drop_->setFocusPolicy(Qt::NoFocus);
            drop_->setUniformItemSizes(true);
            drop_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            QObject::connect(drop_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
                const int row = drop_->row(item);
                hidePopup();
                setCurrentIndex(row);
                emit activated(row);
            });
        }
        drop_->setStyleSheet(property(kDropListStyleProperty).toString());
        drop_->clear();
        // Rows of the system font's cell and a little air, so that a list of four fits its
        // window in full.
        const int rowHeight = systemFont().metrics().height + kDroppedRowSpace;
        for (int i = 0; i < count(); ++i) {
            auto* item = new QListWidgetItem(itemText(i), drop_);
            item->setSizeHint(QSize(0, rowHeight));
        }
        drop_->setCurrentRow(currentIndex());
        const int height = listHeight_ > 0 ? listHeight_ : kDefaultDroppedRows * rowHeight + 2;
        QPoint topLeft = mapTo(screen, QPoint(0, this->height()));
        if (topLeft.y() + height > screen->height()) topLeft.setY(mapTo(screen, QPoint(0, 0)).y() - height);
        drop_->setGeometry(topLeft.x(), topLeft.y(), width(), height);
        drop_->raise();
        drop_->show();
        qApp->installEventFilter(this);
    }

    void hidePopup() override
    {
        qApp->removeEventFilter(this);
        if (drop_) drop_->hide();
    }

    bool isDropped() const { return drop_ && drop_->isVisible(); }

protected:
    void hideEvent(QHideEvent* event) override
    {
        hidePopup();
        QComboBox::hideEvent(event);
    }

    // While the list is down, a tap anywhere else only closes it, as on the device.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!drop_ || !drop_->isVisible()) return false;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            for (QObject* o = watched; o; o = o->parent())
                if (o == drop_) return false;
            if (watched->isWidgetType()) {
                hidePopup();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            hidePopup();
            return true;
        }
        return false;
    }

private:
    QPointer<QListWidget> drop_;
    int listHeight_;
};

}  // namespace

ComboBox::ComboBox(int droppedHeight) : droppedHeight_(droppedHeight) {}

QWidget* ComboBox::makeWidget(QWidget* parent)
{
    auto* box =
        new InScreenComboBox(parent, droppedHeight_ > kClosedHeight ? droppedHeight_ - kClosedHeight : 0);
    box->setEditable(false);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setFont(systemFont().qfont());
    QObject::connect(box, &QComboBox::activated, box,
                     whileAlive([this](int) { notifyParent(NotifySelectionChanged); }));
    return box;
}

QComboBox* ComboBox::box() const
{
    return qobject_cast<QComboBox*>(widget());
}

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

bool ComboBox::isDroppedDown() const
{
    auto* b = dynamic_cast<InScreenComboBox*>(widget());
    return b && b->isDropped();
}

void ComboBox::pick(int index)
{
    setCurrentSelection(index);
    notifyParent(NotifySelectionChanged);
}

}  // namespace platform
