#include "popups/record_panel.h"

#include <algorithm>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/panel_table.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "controls/skin_list_ctrl.h"
#include "engine/game_moves.h"
#include "platform/list_view.h"
#include "popups/popup_kit.h"

namespace torvex {

namespace {

constexpr const char* PieceLetters[] = {"P", "A", "E", "H", "C", "R", "K"};
constexpr int LabelInset = 10;

platform::Rect undoButton;
platform::Rect closeButton;

struct BoardPoint {
    int file;
    int row;
};

// Files 1 to 9 and rows 1 to 10 from the mover's own right hand and home
// row, so that a move forwards raises the row for both sides.
BoardPoint moverPoint(int square, Side side)
{
    BoardPoint p{square % 9 + 1, square / 9 + 1};
    if (side == Light) p = {10 - p.file, 11 - p.row};
    return p;
}

GameState* game()
{
    return theDocument ? &theDocument->game : nullptr;
}

void fillList(platform::ListView& list, const GameState& state)
{
    list.setBackgroundColor(RecordListBackground);
    list.setTextBackgroundColor(RecordListBackground);
    list.setTextColor(RecordListText);
    list.insertColumn(0, QString(), RecordColumnWidth, platform::ColumnAlign::Left);
    list.insertColumn(1, QString(), RecordColumnWidth, platform::ColumnAlign::Left);
    list.setRedraw(false);
    // A damaged count never reads past the record.
    const int count = std::clamp<int>(state.recordCount, 0, RecordCapacity);
    if (count < 1) return;
    QString text;
    for (int i = 0; i < count; ++i) {
        text = moveNotation(state.record[i], text);
        if (i % 2 == 0)
            list.insertItem(i / 2, text);
        else
            list.setItemText(i / 2, 1, text);
    }
    list.setRedraw(true);
    list.setFullRowSelect(true);
    list.setHeaderDragDrop(true);
}

void onInit(platform::Window& dialog)
{
    placePopup(dialog, PopupPlace::RecordPanel);
    CSkinListCtrl& skinned = RecordList();
    if (!skinned.SubclassDlgItem(RecordListId, dialog)) return;
    skinned.CreateBars();
    if (const GameState* state = game()) fillList(*skinned.GetListView(), *state);
}

// The hidden button's place, 64 x 20 from its top-left corner.
platform::Rect buttonRect(platform::Window& dialog, int controlId)
{
    const auto* panel = dynamic_cast<platform::Dialog*>(&dialog);
    const platform::Window* placeholder = panel ? panel->item(controlId) : nullptr;
    if (!placeholder) return {};
    const platform::Rect window = dialog.windowRect();
    const platform::Rect r = placeholder->windowRect();
    return platform::Rect::fromSize(r.left - window.left, r.top - window.top, ButtonWidth, ButtonHeight);
}

void paint(platform::Window& dialog, platform::DrawContext& dc)
{
    DrawPopupFrame(dc, dialog.clientRect(), true);
    LabelFont font(dc);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const int textHeight = dc.textMetrics().height;
    if (boardPainter.skin == 0)
        dc.setTextColor(DarkBrown);
    else if (boardPainter.skin == 1)
        dc.setTextColor(DarkRed);

    undoButton = buttonRect(dialog, RecordUndoButtonId);
    closeButton = buttonRect(dialog, RecordCloseButtonId);
    drawButtonFace(dc, undoButton);
    drawButtonFace(dc, closeButton);
    drawButtonLabel(dc, QStringLiteral("Undo"), undoButton, textHeight, LabelInset);
    drawButtonLabel(dc, QStringLiteral("Close"), closeButton, textHeight, LabelInset);
}

// Ends the pause; the computer answers at once when it is to move.
void resumeAndClose(platform::Window& dialog)
{
    if (theView) theView->ResumePlay();
    dialog.destroy();
}

// Takes back the moves of the selected row and of every row below it,
// newest first.
void undoFromSelectedRow()
{
    const platform::ListView* list = RecordList().GetListView();
    if (!list || !game() || !theView) return;
    theView->TakeBackToRow(list->selectionMark());
}

// No pressed look: a button only repaints, and acts when let go.
void onStylus(platform::Window& dialog, const platform::Message& message)
{
    if (paintedButtonReleased(dialog, undoButton, message)) {
        undoFromSelectedRow();
        resumeAndClose(dialog);
    } else if (paintedButtonReleased(dialog, closeButton, message)) {
        resumeAndClose(dialog);
    }
}

}  // namespace

QString moveNotation(const MoveRecord& move, const QString& previous)
{
    const PieceKind kind = move.kind;
    if (kind > King) return previous;
    const BoardPoint from = moverPoint(move.from, move.side);
    const BoardPoint to = moverPoint(move.to, move.side);
    const auto rowsBack = static_cast<std::int16_t>(from.row - to.row);
    // Advisors, elephants and horses name the file they reach; the others
    // the number of rows they went.
    const bool namesFile = kind == Advisor || kind == Elephant || kind == Horse;
    char direction = '-';
    int value = to.file;
    if (rowsBack > 0) {
        direction = '/';
        if (!namesFile) value = rowsBack;
    } else if (rowsBack < 0) {
        direction = '.';
        if (!namesFile) value = -rowsBack;
    }
    return QString::asprintf("%s%d%c%d(%ds)", PieceLetters[kind], from.file, direction, value,
                             static_cast<int>(move.seconds));
}

platform::DialogTemplate recordPanelTemplate()
{
    platform::DialogTemplate t;
    t.cx = 109;
    t.cy = 153;
    t.items.emplace_back(RecordListId, platform::ControlKind::ListView, 7, 11, 96, 117,
                         platform::ItemVisible | platform::ItemBorder | platform::ItemSingleSelection |
                             platform::ItemShowSelectionAlways);
    // Hidden: their places hold the painted buttons.
    t.items.emplace_back(RecordUndoButtonId, platform::ControlKind::PushButton, 14, 134, 36, 11, 0u);
    t.items.emplace_back(RecordCloseButtonId, platform::ControlKind::PushButton, 57, 134, 36, 11, 0u);
    return t;
}

void registerRecordPanel()
{
    // A template supplied by the resource script wins over this one.
    if (!platform::findDialogTemplate(RecordPanelTemplate))
        platform::registerDialogTemplate(RecordPanelTemplate, recordPanelTemplate());
    registerPanel(RecordPanelTemplate, &RecordPanelProc);
}

CSkinListCtrl& RecordList()
{
    // Made at the first opening and kept to the end of the program.
    static CSkinListCtrl list;
    return list;
}

std::intptr_t RecordPanelProc(platform::Window& dialog, const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgInitDialog:
            onInit(dialog);
            return 0;
        case platform::MsgPaint:
            if (message.paint) paint(dialog, *message.paint);
            return 0;
        case platform::MsgCommand:
            return 0;
        case platform::MsgStylusDown:
        case platform::MsgStylusUp:
            onStylus(dialog, message);
            return 0;
        case platform::MsgKeyDown:
            // Escape is "Close".
            if (message.wParam == Qt::Key_Escape) resumeAndClose(dialog);
            return 0;
        default:
            return dialog.defaultHandling(message);
    }
}

}  // namespace torvex
