#include "controls/skin_list_ctrl.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPaintEvent>

#include "controls/offscreen_dc.h"
#include "controls/skin_colors.h"
#include "platform/dialog.h"
#include "platform/draw_context.h"

namespace torvex {

// Takes the paint events of the list's rows and hands them to the control,
// which lets the list draw itself into memory through the same events.
class CSkinListCtrl::PaintFilter : public QObject {
public:
    PaintFilter(QWidget* viewport, CSkinListCtrl* owner) : QObject(viewport), m_owner(owner) {}

    void SetOwner(CSkinListCtrl* owner) { m_owner = owner; }
    void SetRendering(bool on) { m_rendering = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The nested paint that draws into the surface goes to the list.
        if (event->type() != QEvent::Paint || m_rendering || !m_owner) return false;
        m_owner->OnPaint(static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->region());
        return true;
    }

private:
    CSkinListCtrl* m_owner;
    bool m_rendering = false;
};

namespace {

QWidget* rowsViewport(platform::ListView& list)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(list.widget());
    return area ? area->viewport() : nullptr;
}

}  // namespace

CSkinListCtrl::CSkinListCtrl() : m_clrSelText(SkinSelectedText), m_clrSelBk(SkinSelectedBackground) {}

CSkinListCtrl::~CSkinListCtrl()
{
    Detach();
    // Bar windows of a dialog still open go first; the members then go in
    // reverse order: horizontal bar, vertical bar, header.
    if (m_hBar.exists()) m_hBar.destroy();
    if (m_vBar.exists()) m_vBar.destroy();
}

platform::ListView* CSkinListCtrl::GetListView() const
{
    // The window property is cleared when the list is destroyed, so a list
    // of a closed dialog is never reached.
    return m_listWidget ? dynamic_cast<platform::ListView*>(platform::Window::fromWidget(m_listWidget))
                        : nullptr;
}

bool CSkinListCtrl::SubclassDlgItem(int controlId, platform::Window& dialog)
{
    auto* owner = dynamic_cast<platform::Dialog*>(&dialog);
    auto* list = owner ? owner->itemAs<platform::ListView>(controlId) : nullptr;
    if (!list) return false;
    SubclassWindow(*list);
    return true;
}

void CSkinListCtrl::SubclassWindow(platform::ListView& list)
{
    Detach();
    m_header.SubclassWindow(list);
    m_listWidget = list.widget();
    list.setRowColorsHook(
        [this](int, bool selected, platform::RowColors& colors) { OnItemPrePaint(selected, colors); });
    list.setKeyHook([this](int, bool) { OnKey(); });
    if (QWidget* viewport = rowsViewport(list)) {
        m_paintFilter = new PaintFilter(viewport, this);
        viewport->installEventFilter(m_paintFilter);
        viewport->update();
    }
}

void CSkinListCtrl::Detach()
{
    if (PaintFilter* const filter = m_paintFilter) {
        filter->SetOwner(nullptr);
        filter->deleteLater();
    }
    m_paintFilter = nullptr;
    if (platform::ListView* list = GetListView()) {
        list->setRowColorsHook({});
        list->setKeyHook({});
        list->setHeaderPainter({});
    }
    m_listWidget = nullptr;
    m_vBar.SetList(nullptr);
    m_hBar.SetList(nullptr);
}

void CSkinListCtrl::CreateBars()
{
    platform::ListView* list = GetListView();
    if (!list) return;
    // Siblings of the list, so they can lie over its own scroll bars.
    platform::Window* parent = list->parent();
    m_vBar.Create(parent);
    m_hBar.Create(parent);
    m_vBar.SetList(this);
    m_hBar.SetList(this);
    LayoutBars();
}

void CSkinListCtrl::LayoutBars()
{
    platform::ListView* list = GetListView();
    if (!list) return;
    const platform::Rect r = list->rectInParent();
    const int cxV = platform::systemScrollBarWidth();
    const int cyH = platform::systemScrollBarHeight();
    m_vBar.move(platform::Rect::fromSize(r.right - cxV, r.top + 1, cxV, r.bottom - r.top - 2));
    m_hBar.move(platform::Rect::fromSize(r.left, r.bottom - cyH, r.right - cxV - r.left, cyH - 1));
    for (platform::Window* bar :
         {static_cast<platform::Window*>(&m_vBar), static_cast<platform::Window*>(&m_hBar)}) {
        bar->bringToTop();
        bar->show(true);
    }
    m_hBar.SyncToList();
    m_vBar.SyncToList();
}

void CSkinListCtrl::SyncBars()
{
    m_vBar.SyncToList();
    m_hBar.SyncToList();
}

void CSkinListCtrl::OnItemPrePaint(bool selected, platform::RowColors& colors) const
{
    // A selected row keeps its selection but is drawn in the control's own
    // colours instead of the system highlight.
    if (!selected) return;
    colors.text = m_clrSelText;
    colors.textBackground = m_clrSelBk;
}

// Called before the list acts on a key, on press and on release: the bars
// show what a key did at its release.
void CSkinListCtrl::OnKey()
{
    SyncBars();
}

void CSkinListCtrl::OnPaint(QWidget* viewport, const QRegion& region)
{
    platform::ListView* list = GetListView();
    platform::PaintContext dc(viewport, region);
    const platform::Rect client = platform::Rect::fromQRect(viewport->rect());
    {
        COffscreenDC surface(dc, client);
        surface.fillSolid(surface.clipBox(), SkinBackground);
        if (list) {
            // Only when it differs: setting it asks for another paint.
            if (list->textBackgroundColor() != SkinBackground) list->setTextBackgroundColor(SkinBackground);
        }
        SyncBars();
        // The list draws its rows into the surface, on the colour just filled,
        // through a nested paint of the viewport. Qt takes a paint inside a
        // paint for a loop; this one is not, as the filter passes it on.
        // The filter calls this paint, so it stands throughout.
        PaintFilter* const filter = m_paintFilter;
        if (filter) filter->SetRendering(true);
        viewport->setAttribute(Qt::WA_WState_InPaintEvent, false);
        // render() puts the region's top-left corner at the offset given.
        viewport->render(&surface.painter(), region.boundingRect().topLeft(), region, QWidget::RenderFlags());
        viewport->setAttribute(Qt::WA_WState_InPaintEvent, true);
        if (filter) filter->SetRendering(false);
    }
}

}  // namespace torvex
