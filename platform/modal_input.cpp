#include "platform/modal_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/popup_owner.h"

namespace platform {

namespace {

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
    }
}

// Parent chain, going from a dropped list to the control that owns it, so that the drop-down of a
// dialog's combo box counts as part of the dialog.
bool isInside(const QObject* object, const QWidget* container)
{
    for (const QObject* o = object; o;) {
        if (o == container) return true;
        const QObject* owner = popupOwner(o);
        o = owner ? owner : o->parent();
    }
    return false;
}

class ModalInputFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isInputEvent(event->type()) || !watched->isWidgetType()) return false;
        const Dialog* top = Dialog::topModal();
        if (!top || !top->widget()) return false;
        return !isInside(watched, top->widget());
    }
};

}  // namespace

void installModalInputFilter()
{
    static ModalInputFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new ModalInputFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace platform
