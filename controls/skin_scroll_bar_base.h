// What the skinned vertical and horizontal scroll bars share: the thumb's
// place computed from the list, and the tap, hold and drag gestures turned
// into scroll commands for the list. A bar keeps no scroll position of its
// own; it reads the list's whenever it needs it.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/list_view.h"
#include "platform/window.h"

namespace torvex {

class CSkinListCtrl;

// The numbers that tell the two bars apart; L is the bar's length along
// its axis.
struct ScrollBarAxis {
    platform::ScrollAxis axis;
    int scrollMessage;   // MsgVScroll or MsgHScroll
    int thumbOrigin;     // A: the thumb's place at scroll position 0
    int travelMargin;    // the thumb's travel for the scale is L minus this
    int incArrowMargin;  // the increasing arrow starts at L minus this
    int lastMargin;      // the thumb's largest place is L minus this
    // The vertical bar scrolls on a release over an arrow only when the
    // stylus also went down on it; the horizontal bar scrolls either way.
    bool releaseNeedsPress;
};

class CSkinScrollBarBase : public platform::Window {
public:
    static constexpr int ThumbLength = 26;
    static constexpr int ThumbHalf = ThumbLength / 2;
    // Holding an arrow: the repeat starts after a delay.
    static constexpr int RepeatDelayTimer = 2;
    static constexpr int RepeatDelayMs = 250;
    static constexpr int RepeatTimer = 1;
    static constexpr int RepeatMs = 50;
    // The bars are static controls without a number of their own.
    static constexpr int BarControlId = 0xFFFF;

    ~CSkinScrollBarBase() override;

    // Creates the bar's window as a child of parent, visible, with an empty
    // rectangle; the list places it. Loads the bar's pictures.
    bool Create(platform::Window* parent);

    // Links the bar to the list it serves (null unlinks it).
    void SetList(CSkinListCtrl* list) { m_pList = list; }
    CSkinListCtrl* GetList() const { return m_pList; }

    // Brings the thumb to the list's scroll position and redraws the bar.
    void SyncToList();

    int ThumbPos() const { return m_nThumbPos; }
    double Scale() const { return m_dScale; }
    bool DecPressed() const { return m_bDecPressed; }
    bool IncPressed() const { return m_bIncPressed; }
    bool ThumbGrabbed() const { return m_bThumbGrabbed; }

protected:
    explicit CSkinScrollBarBase(const ScrollBarAxis& axis);

    // The bar's length along its axis, L.
    int Length() const;
    virtual platform::Rect ThumbRect(int pos) const = 0;
    virtual platform::Rect DecArrowRect() const = 0;
    virtual platform::Rect IncArrowRect() const = 0;
    // The coordinate along the axis.
    virtual int Along(platform::Point point) const = 0;
    // Scrolls the list by `steps` scroll units for a thumb drag.
    virtual void ScrollSteps(platform::ListView& list, int steps) = 0;
    virtual void LoadBitmaps() = 0;
    virtual void Draw(platform::DrawContext& dc) = 0;

    // The list window served, or null while the bar is unlinked or the
    // list's window is gone.
    platform::ListView* ListWindow() const;

    std::intptr_t handleMessage(const platform::Message& message) override;

    // Gesture state and the thumb; each bar declares them in its own order.
    bool m_bDecPressed = false;
    bool m_bIncPressed = false;
    bool m_bThumbGrabbed = false;
    int m_nThumbPos;
    double m_dScale = 0.0;
    CSkinListCtrl* m_pList = nullptr;

private:
    void OnStylusDown(platform::Point point);
    void OnStylusMove(platform::Point point);
    void OnStylusUp(platform::Point point);
    void OnTimer(int timerId);

    // Sends a line or page command to the list and catches the thumb up.
    void Command(platform::ScrollCode code);
    void ClampThumb();
    // m_dScale from the list's scroll limit; 0 when nothing can scroll.
    void UpdateScale(int limit);

    ScrollBarAxis m_axis;
};

// Stylus points of the bars' messages, signed so a drag past the bar's top
// or left edge reads as a place before the bar and not far beyond it.
platform::Point signedStylusPoint(const platform::Message& message);

}  // namespace torvex
