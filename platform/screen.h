#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace platform {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

// Call first thing in main, before QApplication: chooses the zoom (TORVEX_ZOOM, else the largest
// whole number that fits the desktop, at least 1; never more than fits) and sets Qt's scale factor to
// it, so every coordinate in the program stays a device pixel. A TORVEX_ZOOM it cannot use gets one
// line on stderr.
void prepareScreenZoom(int argc, char** argv);
// Rows the window's title bar takes from the screen's free area, above the zoomed screen.
constexpr int TitleBarAllowance = 32;
// The zoom for a TORVEX_ZOOM text on a desktop whose free area (Qt's available geometry: the screen
// without its panels) is `areaWidth` x `areaHeight`: the request when its window fits there, else the
// largest zoom that fits, with a warning that names the window's size and the free area.
int zoomForScreen(const QString& requested, int areaWidth, int areaHeight, QString& warning);
// The zoom for a TORVEX_ZOOM text: `automaticZoom` when it is empty or not a whole number from 1 up,
// at most `largestZoom`. `warning` gets one line when the text was not used as given, else is cleared.
int chooseZoom(const QString& requested, int automaticZoom, int largestZoom, QString& warning);
// The zoom chosen by prepareScreenZoom (1 when it was not called).
int screenZoom();
// The largest whole zoom at which the screen and its title bar fit a desktop area, at least 1.
int zoomToFit(int desktopWidth, int desktopHeight);

// Call once after QApplication exists: pins the locale, quiets the audio back end's warnings and
// builds the screen. Safe to call again.
void initializePlatform();

// The device's display: one top-level 240 x 320 widget. Every window is a child inside it.
class Screen {
public:
    static Screen& instance();

    QWidget* widget() const { return widget_; }
    void show();
    // What happens when the desktop window's close button is pressed (default: quit the main loop).
    void setCloseHandler(std::function<void()> handler);

private:
    Screen();
    QWidget* widget_;
    friend class ScreenWidget;
    std::function<void()> closeHandler_;
};

}  // namespace platform
