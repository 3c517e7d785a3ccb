#include "platform/screen.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/locale_data.h"
#include "platform/message_loop.h"
#include "platform/modal_input.h"
#include "platform/screen_keys.h"
#include "platform/sound.h"

namespace platform {

namespace {

int chosenZoom = 1;

// The desktop's free area (without its panels), in its own pixels; empty when there is no screen.
QSize availableDesktopArea(int argc, char** argv)
{
    // A short-lived application just to measure the desktop in its own pixels.
    const QByteArray savedScale = qgetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCALE_FACTOR");
    QSize area;
    {
        int probeArgc = argc;
        QGuiApplication probe(probeArgc, argv);
        if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry().size();
    }
    if (!savedScale.isEmpty()) qputenv("QT_SCALE_FACTOR", savedScale);
    return area;
}

}  // namespace

int zoomToFit(int desktopWidth, int desktopHeight)
{
    return std::max(
        1, std::min(desktopWidth / kScreenWidth, (desktopHeight - TitleBarAllowance) / kScreenHeight));
}

int zoomForScreen(const QString& requested, int areaWidth, int areaHeight, QString& warning)
{
    const int fitting = zoomToFit(areaWidth, areaHeight);
    const int zoom = chooseZoom(requested, fitting, fitting, warning);
    bool ok = false;
    const int asked = requested.trimmed().toInt(&ok);
    if (ok && asked > fitting)
        warning = QStringLiteral(
                      "TORVEX_ZOOM=%1 makes a %2 x %3 window, which with its title bar does not "
                      "fit the %4 x %5 the screen leaves free; using %6")
                      .arg(requested)
                      .arg(static_cast<qint64>(asked) * kScreenWidth)
                      .arg(static_cast<qint64>(asked) * kScreenHeight)
                      .arg(areaWidth)
                      .arg(areaHeight)
                      .arg(zoom);
    return zoom;
}

int chooseZoom(const QString& requested, int automaticZoom, int largestZoom, QString& warning)
{
    warning.clear();
    const QString text = requested.trimmed();
    if (text.isEmpty()) return std::min(automaticZoom, largestZoom);
    bool ok = false;
    const int zoom = text.toInt(&ok);
    if (!ok || zoom < 1) {
        warning =
            QStringLiteral("TORVEX_ZOOM=%1 is not a whole number from 1 up; using the automatic zoom %2")
                .arg(requested)
                .arg(automaticZoom);
        return std::min(automaticZoom, largestZoom);
    }
    if (zoom > largestZoom) {
        warning = QStringLiteral("TORVEX_ZOOM=%1 would make the window larger than the screen; using %2")
                      .arg(requested)
                      .arg(largestZoom);
        return largestZoom;
    }
    return zoom;
}

void prepareScreenZoom(int argc, char** argv)
{
    // The zoom is the only scaling: desktop DPI must not add a factor of its own.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The offscreen platform has no desktop to fit: zoom 1 unless asked, and no limit.
    const bool offscreen = qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen");
    QString warning;
    const QString requested = qEnvironmentVariable("TORVEX_ZOOM");
    int zoom = 1;
    if (offscreen) {
        zoom = chooseZoom(requested, 1, std::numeric_limits<int>::max(), warning);
    } else {
        const QSize area = availableDesktopArea(argc, argv);
        zoom = area.isEmpty() ? chooseZoom(requested, 1, 1, warning)
                              : zoomForScreen(requested, area.width(), area.height(), warning);
    }
    if (!warning.isEmpty()) std::fprintf(stderr, "torvex: %s\n", qPrintable(warning));
    chosenZoom = zoom;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
}

int screenZoom()
{
    return chosenZoom;
}

void initializePlatform()
{
    static bool done = false;
    if (done) return;
    done = true;
    pinLocale();
    installSoundWarningFilter();
    installModalInputFilter();
    // After the modal filter, so that it sees the keys first.
    installScreenKeys();
    Screen::instance();
}

class ScreenWidget : public QWidget {
public:
    ScreenWidget()
    {
        setWindowTitle(QStringLiteral("TORVEX"));
        setFixedSize(kScreenWidth, kScreenHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Only what no window covers shows through.
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
    }
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        Screen& screen = Screen::instance();
        if (screen.closeHandler_)
            screen.closeHandler_();
        else
            quitMainLoop();
    }
};

Screen::Screen() : widget_(new ScreenWidget) {}

Screen& Screen::instance()
{
    // Lives to the end of the program; Qt tears the widget down with the application.
    static Screen* screen = new Screen;
    return *screen;
}

void Screen::show()
{
    widget_->show();
    // The offscreen platform has no window stack to raise in, and says so on the console.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        widget_->raise();
        widget_->activateWindow();
    }
}

void Screen::setCloseHandler(std::function<void()> handler)
{
    closeHandler_ = std::move(handler);
}

}  // namespace platform
