#include "platform/screen_keys.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/dialog.h"
#include "platform/message.h"

namespace platform {

namespace {

ScreenKeyHandler& screenKeyHandler()
{
    static ScreenKeyHandler handler;
    return handler;
}

class ScreenKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // An open drop-down list is a popup of its own and answers its keys itself.
        if (QApplication::activePopupWidget()) return false;
        if (Dialog* top = Dialog::topModal()) {
            if (key->key() != Qt::Key_Escape) return false;
            if (!key->isAutoRepeat()) top->send(MsgKeyDown, static_cast<std::uintptr_t>(Qt::Key_Escape));
            return true;
        }
        const ScreenKeyHandler& handler = screenKeyHandler();
        if (!handler || key->isAutoRepeat()) return false;
        constexpr Qt::KeyboardModifiers Chords =
            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        return handler(key->key(), key->modifiers() & Chords);
    }
};

}  // namespace

void setScreenKeyHandler(ScreenKeyHandler handler)
{
    screenKeyHandler() = std::move(handler);
}

void installScreenKeys()
{
    static ScreenKeyFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new ScreenKeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace platform
