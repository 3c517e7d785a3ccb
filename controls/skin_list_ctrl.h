// A report-view list of a dialog dressed in the game's colours: painted
// flicker-free on the skin colour, selected rows in colours of its own, the
// header as a plain strip, and the two skinned scroll bars laid over the
// list's own and kept in step with it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "controls/skin_header_ctrl.h"
#include "controls/skin_hscroll_bar.h"
#include "controls/skin_vscroll_bar.h"
#include "platform/geometry.h"
#include "platform/list_view.h"
#include "platform/window.h"

namespace torvex {

// One object may serve many dialogs in turn: attach it to each new list,
// then call CreateBars(). When the dialog goes, its windows go with it and
// the object waits for the next attach.
class CSkinListCtrl {
public:
    CSkinListCtrl();
    ~CSkinListCtrl();
    CSkinListCtrl(const CSkinListCtrl&) = delete;
    CSkinListCtrl& operator=(const CSkinListCtrl&) = delete;

    // Takes over the list control `controlId` of the dialog `dialog`; false
    // when it has no such list.
    bool SubclassDlgItem(int controlId, platform::Window& dialog);
    // Takes over a list window.
    void SubclassWindow(platform::ListView& list);

    // Creates both bars beside the list, links them and lays them out.
    void CreateBars();
    // Places the bars over the list's own scroll bars and syncs them.
    void LayoutBars();

    // The list window served, or null between dialogs.
    platform::ListView* GetListView() const;

    CSkinVScrollBar& VerticalBar() { return m_vBar; }
    CSkinHScrollBar& HorizontalBar() { return m_hBar; }
    platform::Color SelectedTextColor() const { return m_clrSelText; }
    platform::Color SelectedBackgroundColor() const { return m_clrSelBk; }

private:
    class PaintFilter;

    void SyncBars();
    // The colours of a row about to be drawn.
    void OnItemPrePaint(bool selected, platform::RowColors& colors) const;
    void OnKey();
    // Paints the rows into an off-screen surface over the viewport.
    void OnPaint(QWidget* viewport, const QRegion& region);
    void Detach();

    CSkinHeaderCtrl m_header;
    platform::Color m_clrSelText;
    platform::Color m_clrSelBk;
    CSkinVScrollBar m_vBar;
    CSkinHScrollBar m_hBar;
    QPointer<QWidget> m_listWidget;
    QPointer<PaintFilter> m_paintFilter;
};

}  // namespace torvex
