#include "platform/list_view.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "platform/dialog.h"
#include "platform/draw_context.h"
#include "platform/font.h"

namespace platform {

namespace {

constexpr int kScrollBarExtent = 13;
constexpr int kTextMargin = 2;
constexpr Color kHighlight = rgb(0, 0, 128);
constexpr Color kHighlightText = rgb(255, 255, 255);

// The device's scroll bars are 13 pixels thick.
class DeviceScrollBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarExtent) return kScrollBarExtent;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* deviceScrollBarStyle()
{
    static QStyle* style = new DeviceScrollBarStyle;
    return style;
}

// A row holds a line of text and a small icon.
int rowHeight(const Font& font)
{
    return std::max(font.metrics().height, 16) + 1;
}

class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(QObject* parent, const ListView* owner) : QStyledItemDelegate(parent), owner_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected =
            (option.state & QStyle::State_Selected) && (owner_->fullRowSelect() || index.column() == 0);
        const RowColors colors = owner_->colorsFor(index.row(), selected);
        QRect cell = option.rect;
        painter->fillRect(cell, colors.textBackground.toQColor());
        if (index.column() == 0 && owner_->smallImages()) {
            const int image = index.data(Qt::UserRole).isValid() ? index.data(Qt::UserRole).toInt() : -1;
            const QImage& picture = owner_->smallImages()->cell(image);
            if (!picture.isNull()) {
                painter->drawImage(
                    QPoint(cell.left() + kTextMargin, cell.top() + (cell.height() - picture.height()) / 2),
                    picture);
                cell.setLeft(cell.left() + kTextMargin + picture.width());
            }
        }
        const QRect textRect = cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
        const QFont& font = owner_->textFont().qfont();
        const QFontMetrics fm(font);
        const QString text =
            fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
        const auto align = static_cast<Qt::Alignment>(index.data(Qt::TextAlignmentRole).toInt());
        painter->save();
        painter->setFont(font);
        painter->setPen(colors.text.toQColor());
        painter->drawText(textRect, static_cast<int>((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                          text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), rowHeight(owner_->textFont()));
    }

private:
    const ListView* owner_;
};

class ListHeader : public QHeaderView {
public:
    ListHeader(QWidget* parent, const ListView* owner) : QHeaderView(Qt::Horizontal, parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!owner_->headerPainter()) {
            QHeaderView::paintEvent(event);
            return;
        }
        PaintContext dc(viewport(), event->region());
        owner_->headerPainter()(dc, Rect{0, 0, viewport()->width(), viewport()->height()});
    }

private:
    const ListView* owner_;
};

// The Qt list, with the layout step that normally waits for the event loop made callable.
class ReportList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    void layoutNow()
    {
        executeDelayedItemsLayout();
        updateGeometries();
    }
};

class ListEvents : public QObject {
public:
    ListEvents(QObject* parent, std::function<void(int, bool)> onKey, std::function<void()> onPaint)
        : QObject(parent), onKey_(std::move(onKey)), onPaint_(std::move(onPaint))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            onKey_(key->key(), event->type() == QEvent::KeyPress);
        } else if (event->type() == QEvent::Paint) {
            onPaint_();
        }
        return false;
    }

private:
    std::function<void(int, bool)> onKey_;
    std::function<void()> onPaint_;
};

}  // namespace

int systemScrollBarWidth()
{
    return kScrollBarExtent;
}

int systemScrollBarHeight()
{
    return kScrollBarExtent;
}

ListView::ListView(unsigned flags) : flags_(flags) {}

QWidget* ListView::makeWidget(QWidget* parent)
{
    auto* list = new ReportList(parent);
    list->setStyle(deviceScrollBarStyle());
    list->verticalScrollBar()->setStyle(deviceScrollBarStyle());
    list->horizontalScrollBar()->setStyle(deviceScrollBarStyle());
    list->setHeader(new ListHeader(list, this));
    list->header()->setStretchLastSection(false);
    list->header()->setFont(textFont_->qfont());
    list->header()->setVisible(!(flags_ & ItemNoHeader));
    list->setColumnCount(0);
    list->setRootIsDecorated(false);
    list->setIndentation(0);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setFrameShape((flags_ & ItemBorder) ? QFrame::Box : QFrame::NoFrame);
    list->setFocusPolicy(Qt::ClickFocus);
    list->setItemDelegate(new RowDelegate(list, this));
    list->setFont(textFont_->qfont());
    auto* events = new ListEvents(list, whileAlive([this](int key, bool down) {
                                      if (keyHook_) keyHook_(key, down);
                                  }),
                                  whileAlive([this] {
                                      if (paintHook_) paintHook_();
                                  }));
    list->installEventFilter(events);
    list->viewport()->installEventFilter(events);
    QObject::connect(list, &QTreeWidget::itemPressed, list,
                     whileAlive([this, list](QTreeWidgetItem* item, int) {
                         selectionMark_ = list->indexOfTopLevelItem(item);
                     }));
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, list,
                     whileAlive([this] { notifyParent(NotifySelectionChanged); }));
    QObject::connect(list, &QTreeWidget::itemClicked, list,
                     whileAlive([this](QTreeWidgetItem*, int) { notifyParent(NotifyTapped); }));
    return list;
}

QTreeWidget* ListView::list() const
{
    return qobject_cast<QTreeWidget*>(widget());
}

void ListView::applyPalette()
{
    QTreeWidget* l = list();
    if (!l) return;
    QPalette palette = l->palette();
    palette.setColor(QPalette::Base, background_.toQColor());
    palette.setColor(QPalette::Window, background_.toQColor());
    palette.setColor(QPalette::Text, text_.toQColor());
    l->setPalette(palette);
    l->viewport()->update();
}

int ListView::insertColumn(int index, const QString& heading, int width, ColumnAlign align)
{
    QTreeWidget* l = list();
    if (!l) return -1;
    const int count = l->columnCount();
    index = std::clamp(index, 0, count);
    QStringList labels;
    for (int i = 0; i < count; ++i) labels << l->headerItem()->text(i);
    labels.insert(index, heading);
    std::vector<int> widths;
    widths.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) widths.push_back(l->columnWidth(i));
    widths.insert(widths.begin() + index, width);
    l->setColumnCount(count + 1);
    l->setHeaderLabels(labels);
    for (int i = 0; i <= count; ++i) l->setColumnWidth(i, widths[static_cast<std::size_t>(i)]);
    const Qt::Alignment qtAlign = align == ColumnAlign::Right    ? Qt::AlignRight
                                  : align == ColumnAlign::Center ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
    l->headerItem()->setTextAlignment(index, qtAlign);
    return index;
}

int ListView::columnCount() const
{
    QTreeWidget* l = list();
    return l ? l->columnCount() : 0;
}

int ListView::insertItem(int row, const QString& text, int image)
{
    QTreeWidget* l = list();
    if (!l || l->columnCount() == 0) return -1;
    row = std::clamp(row, 0, l->topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    for (int c = 0; c < l->columnCount(); ++c)
        item->setTextAlignment(
            c, Qt::Alignment::fromInt(static_cast<Qt::Alignment::Int>(l->headerItem()->textAlignment(c))));
    item->setText(0, text);
    if (image >= 0) item->setData(0, Qt::UserRole, image);
    l->insertTopLevelItem(row, item);
    if (selectionMark_ >= row) ++selectionMark_;
    return row;
}

bool ListView::setItemText(int row, int column, const QString& text)
{
    QTreeWidget* l = list();
    if (!l || column < 0 || column >= l->columnCount()) return false;
    QTreeWidgetItem* item = l->topLevelItem(row);
    if (!item) return false;
    item->setText(column, text);
    return true;
}

QString ListView::itemText(int row, int column) const
{
    QTreeWidget* l = list();
    QTreeWidgetItem* item = l ? l->topLevelItem(row) : nullptr;
    return item ? item->text(column) : QString();
}

int ListView::itemCount() const
{
    QTreeWidget* l = list();
    return l ? l->topLevelItemCount() : 0;
}

bool ListView::deleteItem(int row)
{
    QTreeWidget* l = list();
    QTreeWidgetItem* item = l ? l->takeTopLevelItem(row) : nullptr;
    if (!item) return false;
    delete item;
    if (selectionMark_ == row)
        selectionMark_ = -1;
    else if (selectionMark_ > row)
        --selectionMark_;
    return true;
}

void ListView::deleteAllItems()
{
    if (QTreeWidget* l = list()) l->clear();
    selectionMark_ = -1;
}

bool ListView::isSelected(int row) const
{
    QTreeWidget* l = list();
    QTreeWidgetItem* item = l ? l->topLevelItem(row) : nullptr;
    return item && item->isSelected();
}

void ListView::setSelected(int row, bool selected)
{
    QTreeWidget* l = list();
    QTreeWidgetItem* item = l ? l->topLevelItem(row) : nullptr;
    if (item) item->setSelected(selected);
}

int ListView::firstSelected() const
{
    for (int row = 0; row < itemCount(); ++row)
        if (isSelected(row)) return row;
    return -1;
}

void ListView::tapItem(int row)
{
    QTreeWidget* l = list();
    QTreeWidgetItem* item = l ? l->topLevelItem(row) : nullptr;
    if (!item) return;
    l->setCurrentItem(item);
    item->setSelected(true);
    selectionMark_ = row;
    notifyParent(NotifyTapped);
}

void ListView::setBackgroundColor(Color color)
{
    background_ = color;
    applyPalette();
}

void ListView::setTextColor(Color color)
{
    text_ = color;
    applyPalette();
}

void ListView::setTextBackgroundColor(Color color)
{
    textBackground_ = color;
    if (QTreeWidget* l = list()) l->viewport()->update();
}

void ListView::setFullRowSelect(bool on)
{
    fullRowSelect_ = on;
    if (QTreeWidget* l = list()) l->viewport()->update();
}

void ListView::setHeaderDragDrop(bool on)
{
    if (QTreeWidget* l = list()) l->header()->setSectionsMovable(on);
}

void ListView::setHeaderVisible(bool visible)
{
    if (QTreeWidget* l = list()) l->header()->setVisible(visible);
}

void ListView::setTextFont(const Font& font)
{
    textFont_ = &font;
    if (QTreeWidget* l = list()) {
        l->setFont(font.qfont());
        l->header()->setFont(font.qfont());
        l->doItemsLayout();
    }
}

void ListView::setRedraw(bool on)
{
    QTreeWidget* l = list();
    if (!l) return;
    l->setUpdatesEnabled(on);
    if (on) l->viewport()->update();
}

void ListView::setSmallImageList(const ImageList* images)
{
    smallImages_ = images;
    if (QTreeWidget* l = list()) l->viewport()->update();
}

int ListView::scrollPosition(ScrollAxis axis) const
{
    auto* l = static_cast<ReportList*>(list());
    if (!l) return 0;
    l->layoutNow();
    return axis == ScrollAxis::Vertical ? l->verticalScrollBar()->value() : l->horizontalScrollBar()->value();
}

int ListView::scrollLimit(ScrollAxis axis) const
{
    auto* l = static_cast<ReportList*>(list());
    if (!l) return 0;
    l->layoutNow();
    return axis == ScrollAxis::Vertical ? l->verticalScrollBar()->maximum()
                                        : l->horizontalScrollBar()->maximum();
}

void ListView::scrollBy(int dx, int dy)
{
    auto* l = static_cast<ReportList*>(list());
    if (!l) return;
    l->layoutNow();
    if (dx != 0) l->horizontalScrollBar()->setValue(l->horizontalScrollBar()->value() + dx);
    const int rows = dy / rowHeight(*textFont_);
    if (rows != 0) l->verticalScrollBar()->setValue(l->verticalScrollBar()->value() + rows);
}

Rect ListView::itemRect(int row) const
{
    auto* l = static_cast<ReportList*>(list());
    QTreeWidgetItem* item = l ? l->topLevelItem(row) : nullptr;
    if (!item) return {};
    l->layoutNow();
    QRect r = l->visualItemRect(item);
    int width = 0;
    for (int c = 0; c < l->columnCount(); ++c) width += l->columnWidth(c);
    r.setWidth(width);
    return Rect::fromQRect(r.translated(l->viewport()->pos()));
}

Rect ListView::headerRect() const
{
    QTreeWidget* l = list();
    if (!l || !l->header()->isVisibleTo(l)) return {};
    return Rect::fromQRect(l->header()->geometry());
}

int ListView::rowAt(int x, int y) const
{
    QTreeWidget* l = list();
    if (!l) return -1;
    QTreeWidgetItem* item = l->itemAt(QPoint(x, y) - l->viewport()->pos());
    return item ? l->indexOfTopLevelItem(item) : -1;
}

void ListView::setRowColorsHook(std::function<void(int, bool, RowColors&)> hook)
{
    rowColorsHook_ = std::move(hook);
}

void ListView::setHeaderPainter(std::function<void(DrawContext&, const Rect&)> painter)
{
    headerPainter_ = std::move(painter);
    if (QTreeWidget* l = list()) l->header()->viewport()->update();
}

void ListView::setKeyHook(std::function<void(int, bool)> hook)
{
    keyHook_ = std::move(hook);
}

void ListView::setPaintHook(std::function<void()> hook)
{
    paintHook_ = std::move(hook);
}

RowColors ListView::colorsFor(int row, bool selected) const
{
    RowColors colors{text_, textBackground_};
    if (selected) colors = {kHighlightText, kHighlight};
    if (rowColorsHook_) rowColorsHook_(row, selected, colors);
    return colors;
}

std::intptr_t ListView::handleMessage(const Message& message)
{
    QTreeWidget* l = list();
    if (l && (message.id == MsgVScroll || message.id == MsgHScroll)) {
        static_cast<ReportList*>(l)->layoutNow();
        QScrollBar* bar = message.id == MsgVScroll ? l->verticalScrollBar() : l->horizontalScrollBar();
        switch (static_cast<int>(message.wParam)) {
            case ScrollLineBack:
                bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
                break;
            case ScrollLineForward:
                bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                break;
            case ScrollPageBack:
                bar->triggerAction(QAbstractSlider::SliderPageStepSub);
                break;
            case ScrollPageForward:
                bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
                break;
            default:
                break;
        }
        return 0;
    }
    return Control::handleMessage(message);
}

}  // namespace platform
