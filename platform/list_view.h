#pragma once

#include <functional>

#include <QString>

#include "platform/control.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/image_list.h"

class QTreeWidget;

namespace platform {

class DrawContext;

// Width of the system's vertical scroll bar and height of its horizontal one.
int systemScrollBarWidth();
int systemScrollBarHeight();

enum class ColumnAlign { Left, Right, Center };
enum class ScrollAxis { Horizontal, Vertical };

// Text and text background of one row as it is about to be drawn.
struct RowColors {
    Color text;
    Color textBackground;
};

// A report-view list: columns, rows of texts with an optional small image, single selection.
// Tells its dialog NotifySelectionChanged when the selection changes and NotifyTapped when a row
// is tapped. Answers MsgVScroll and MsgHScroll (wParam = ScrollCode) like the system's list:
// vertical in rows, horizontal in pixels.
class ListView : public Control {
public:
    // flags: ItemFlags of the template (ItemNoHeader, ItemSingleSelection, ItemShowSelectionAlways).
    explicit ListView(unsigned flags = 0);

    int insertColumn(int index, const QString& heading, int width, ColumnAlign align = ColumnAlign::Left);
    int columnCount() const;
    // Inserts a row (at the end when row is past it) and answers its index, or -1.
    int insertItem(int row, const QString& text, int image = -1);
    bool setItemText(int row, int column, const QString& text);
    QString itemText(int row, int column) const;
    int itemCount() const;
    bool deleteItem(int row);
    void deleteAllItems();

    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    int firstSelected() const;  // -1 when none
    // The row last selected (by a tap or setSelectionMark), -1 when none.
    int selectionMark() const { return selectionMark_; }
    void setSelectionMark(int row) { selectionMark_ = row; }
    // Selects a row and tells the dialog, as a tap on it would.
    void tapItem(int row);

    void setBackgroundColor(Color color);
    Color backgroundColor() const { return background_; }
    void setTextColor(Color color);
    void setTextBackgroundColor(Color color);
    Color textColor() const { return text_; }
    Color textBackgroundColor() const { return textBackground_; }
    void setFullRowSelect(bool on);
    void setHeaderDragDrop(bool on);
    void setHeaderVisible(bool visible);
    // The font of the rows and the header (default: the screen's default font). Lent: it must
    // outlive the list.
    void setTextFont(const Font& font);
    const Font& textFont() const { return *textFont_; }
    // Off while many rows go in; on again repaints.
    void setRedraw(bool on);
    // Lent, not owned: it must outlive the list or be replaced.
    void setSmallImageList(const ImageList* images);

    int scrollPosition(ScrollAxis axis) const;
    int scrollLimit(ScrollAxis axis) const;
    // Scrolls by pixels; vertically by the whole rows they make.
    void scrollBy(int dx, int dy);
    Rect itemRect(int row) const;   // bounding rectangle of a row, client coordinates
    Rect headerRect() const;        // empty when the list shows no header
    int rowAt(int x, int y) const;  // -1 off the rows

    // Hooks for a list drawn in colours of its own.
    // Called before each row is drawn; may change its colours.
    void setRowColorsHook(std::function<void(int row, bool selected, RowColors& colors)> hook);
    // Paints the header instead of the system (client coordinates of the header).
    void setHeaderPainter(std::function<void(DrawContext& dc, const Rect& rect)> painter);
    // Called on every key press and release before the list acts on it.
    void setKeyHook(std::function<void(int key, bool down)> hook);
    // Called at the start of every paint of the rows.
    void setPaintHook(std::function<void()> hook);

    // For the list's painting (used by its row delegate).
    RowColors colorsFor(int row, bool selected) const;
    bool fullRowSelect() const { return fullRowSelect_; }
    const ImageList* smallImages() const { return smallImages_; }
    const std::function<void(DrawContext&, const Rect&)>& headerPainter() const { return headerPainter_; }

protected:
    QWidget* makeWidget(QWidget* parent) override;
    std::intptr_t handleMessage(const Message& message) override;

private:
    QTreeWidget* list() const;
    void applyPalette();

    unsigned flags_;
    Color background_ = rgb(255, 255, 255);
    Color text_ = rgb(0, 0, 0);
    Color textBackground_ = rgb(255, 255, 255);
    bool fullRowSelect_ = false;
    int selectionMark_ = -1;
    const ImageList* smallImages_ = nullptr;
    const Font* textFont_ = &defaultFont();
    std::function<void(int, bool, RowColors&)> rowColorsHook_;
    std::function<void(DrawContext&, const Rect&)> headerPainter_;
    std::function<void(int, bool)> keyHook_;
    std::function<void()> paintHook_;
};

}  // namespace platform
