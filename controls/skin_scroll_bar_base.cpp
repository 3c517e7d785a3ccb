#include "controls/skin_scroll_bar_base.h"

#include <cmath>

#include "controls/skin_list_ctrl.h"

namespace torvex {

namespace {

// Truncates towards zero, keeping far-off values inside int.
int truncated(double value)
{
    if (std::isnan(value)) return 0;
    constexpr double limit = 1.0e9;
    if (value > limit) return static_cast<int>(limit);
    if (value < -limit) return static_cast<int>(-limit);
    return static_cast<int>(std::trunc(value));
}

}  // namespace

platform::Point signedStylusPoint(const platform::Message& message)
{
    const auto bits = static_cast<std::uint32_t>(message.lParam);
    return {static_cast<std::int16_t>(bits & 0xFFFFu), static_cast<std::int16_t>((bits >> 16) & 0xFFFFu)};
}

CSkinScrollBarBase::CSkinScrollBarBase(const ScrollBarAxis& axis)
    : m_nThumbPos(axis.thumbOrigin), m_axis(axis)
{
}

CSkinScrollBarBase::~CSkinScrollBarBase() = default;

bool CSkinScrollBarBase::Create(platform::Window* parent)
{
    if (exists()) destroy();
    setControlId(BarControlId);
    return create(parent, platform::Rect{}, true);
}

int CSkinScrollBarBase::Length() const
{
    const platform::Rect client = clientRect();
    return m_axis.axis == platform::ScrollAxis::Vertical ? client.height() : client.width();
}

platform::ListView* CSkinScrollBarBase::ListWindow() const
{
    return m_pList ? m_pList->GetListView() : nullptr;
}

void CSkinScrollBarBase::UpdateScale(int limit)
{
    const int travel = Length() - m_axis.travelMargin;
    // Nothing to scroll, or no room to move the thumb: it stays at its origin.
    m_dScale = (limit > 0 && travel > 0) ? static_cast<double>(travel) / limit : 0.0;
}

void CSkinScrollBarBase::ClampThumb()
{
    const int length = Length();
    if (m_nThumbPos + ThumbLength > length - m_axis.incArrowMargin) m_nThumbPos = length - m_axis.lastMargin;
    if (m_nThumbPos < m_axis.thumbOrigin) m_nThumbPos = m_axis.thumbOrigin;
}

void CSkinScrollBarBase::SyncToList()
{
    platform::ListView* list = ListWindow();
    if (!list || !exists()) return;
    const int position = list->scrollPosition(m_axis.axis);
    UpdateScale(list->scrollLimit(m_axis.axis));
    m_nThumbPos = truncated(position * m_dScale) + m_axis.thumbOrigin;
    ClampThumb();
    invalidate();
}

void CSkinScrollBarBase::Command(platform::ScrollCode code)
{
    platform::ListView* list = ListWindow();
    if (!list) return;
    list->send(m_axis.scrollMessage, static_cast<std::uintptr_t>(code));
    SyncToList();
}

void CSkinScrollBarBase::OnStylusDown(platform::Point point)
{
    // The press itself keeps the stylus on the bar until the release, however
    // far it moves; nothing scrolls yet: a tap acts on its release, a hold after the delay.
    if (ThumbRect(m_nThumbPos).contains(point)) m_bThumbGrabbed = true;
    if (IncArrowRect().contains(point)) {
        m_bIncPressed = true;
        setTimer(RepeatDelayTimer, RepeatDelayMs);
    }
    if (DecArrowRect().contains(point)) {
        m_bDecPressed = true;
        setTimer(RepeatDelayTimer, RepeatDelayMs);
    }
}

void CSkinScrollBarBase::OnStylusMove(platform::Point point)
{
    platform::ListView* list = ListWindow();
    if (!list) return;
    m_nThumbPos = Along(point) - ThumbHalf;
    const int position = list->scrollPosition(m_axis.axis);
    UpdateScale(list->scrollLimit(m_axis.axis));
    if (m_dScale > 0.0) {
        const int steps = truncated((m_nThumbPos - m_axis.thumbOrigin) / m_dScale) - position;
        if (steps != 0) ScrollSteps(*list, steps);
    }
    // The thumb follows the stylus; the list is read back at the release.
    ClampThumb();
    invalidate();
}

void CSkinScrollBarBase::OnStylusUp(platform::Point point)
{
    SyncToList();
    killTimer(RepeatTimer);
    // A delay still pending would only wake up to find no arrow held.
    killTimer(RepeatDelayTimer);
    releaseStylus();

    bool scrolled = false;
    if (DecArrowRect().contains(point) && (m_bDecPressed || !m_axis.releaseNeedsPress)) {
        Command(platform::ScrollLineBack);
        scrolled = true;
    }
    if (IncArrowRect().contains(point) && (m_bIncPressed || !m_axis.releaseNeedsPress)) {
        Command(platform::ScrollLineForward);
        scrolled = true;
    }
    if (!scrolled && !ThumbRect(m_nThumbPos).contains(point) && !m_bThumbGrabbed)
        Command(Along(point) > m_nThumbPos ? platform::ScrollPageForward : platform::ScrollPageBack);

    m_bDecPressed = false;
    m_bIncPressed = false;
    m_bThumbGrabbed = false;
}

void CSkinScrollBarBase::OnTimer(int timerId)
{
    if (timerId == RepeatDelayTimer) {
        if (m_bIncPressed || m_bDecPressed) {
            killTimer(RepeatDelayTimer);
            setTimer(RepeatTimer, RepeatMs);
        }
    } else if (timerId == RepeatTimer) {
        if (m_bIncPressed) Command(platform::ScrollLineForward);
        if (m_bDecPressed) Command(platform::ScrollLineBack);
    }
}

std::intptr_t CSkinScrollBarBase::handleMessage(const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgCreate:
            LoadBitmaps();
            return 0;
        case platform::MsgPaint:
            if (message.paint) Draw(*message.paint);
            return 0;
        case platform::MsgStylusDown:
            OnStylusDown(signedStylusPoint(message));
            break;
        case platform::MsgStylusMove:
            if (m_bThumbGrabbed) {
                OnStylusMove(signedStylusPoint(message));
                return 0;
            }
            break;
        case platform::MsgStylusUp:
            OnStylusUp(signedStylusPoint(message));
            break;
        case platform::MsgTimer:
            OnTimer(static_cast<int>(message.wParam));
            return 0;
        default:
            break;
    }
    return defaultHandling(message);
}

}  // namespace torvex
