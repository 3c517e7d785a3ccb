#include "platform/dialog.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include "platform/dialog_controls.h"

namespace platform {

namespace {

std::vector<Dialog*>& modalStack()
{
    static std::vector<Dialog*> stack;
    return stack;
}

std::map<int, DialogTemplate>& templates()
{
    static std::map<int, DialogTemplate> all;
    return all;
}

// units * numerator / denominator, to nearest, halves away from zero.
int scaleRounded(int units, int numerator, int denominator)
{
    const long long product = static_cast<long long>(units) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

}  // namespace

int dialogUnitsToPixelsX(int units)
{
    return scaleRounded(units, 7, 4);
}

int dialogUnitsToPixelsY(int units)
{
    return scaleRounded(units, 13, 8);
}

Rect dialogItemRect(const DialogItem& item)
{
    const int x = dialogUnitsToPixelsX(item.x);
    const int y = dialogUnitsToPixelsY(item.y);
    const int w = dialogUnitsToPixelsX(item.cx);
    const int h = item.kind == ControlKind::ComboBox ? kClosedComboHeight : dialogUnitsToPixelsY(item.cy);
    return Rect::fromSize(x, y, w, h);
}

void registerDialogTemplate(int number, DialogTemplate dialogTemplate)
{
    templates()[number] = std::move(dialogTemplate);
}

const DialogTemplate* findDialogTemplate(int number)
{
    auto it = templates().find(number);
    return it == templates().end() ? nullptr : &it->second;
}

const DialogTemplate& registerDialogTemplateOnce(int number, DialogTemplate dialogTemplate)
{
    if (const DialogTemplate* registered = findDialogTemplate(number)) return *registered;
    DialogTemplate& added = templates()[number];
    added = std::move(dialogTemplate);
    return added;
}

Dialog::Dialog() = default;

Dialog::Dialog(MessageHandler handler) : Window(std::move(handler)) {}

Dialog::~Dialog()
{
    auto& stack = modalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    if (exists()) destroy();
}

Dialog* Dialog::topModal()
{
    const auto& stack = modalStack();
    return stack.empty() ? nullptr : stack.back();
}

int Dialog::run(const DialogTemplate& dialogTemplate, Window* owner, int templateNumber)
{
    if (running_ || exists()) return -1;
    owner_ = owner;
    result_ = 0;
    templateNumber_ = templateNumber;
    items_.clear();
    const Rect rect =
        Rect::fromSize(dialogUnitsToPixelsX(dialogTemplate.x), dialogUnitsToPixelsY(dialogTemplate.y),
                       dialogUnitsToPixelsX(dialogTemplate.cx), dialogUnitsToPixelsY(dialogTemplate.cy));
    if (!create(nullptr, rect, false)) return -1;
    for (const DialogItem& item : dialogTemplate.items) {
        std::unique_ptr<Window> control = createDialogControl(item);
        control->setControlId(item.id);
        if (control->create(this, dialogItemRect(item), (item.flags & ItemVisible) != 0)) {
            if (item.flags & ItemDisabled) control->enable(false);
            items_.push_back(std::move(control));
        }
    }
    running_ = true;
    modalStack().push_back(this);
    send(MsgInitDialog);
    if (exists()) {
        show(true);
        bringToTop();
        takeFocus();
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    running_ = false;
    auto& stack = modalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    // The loop also ends when the program quits: take the window down with it.
    if (exists()) destroy();
    return result_;
}

void Dialog::takeFocus()
{
    // Keys belong to the dialog now; a control given the focus during init keeps it.
    QWidget* dialog = widget();
    QWidget* wanted = dialog->focusWidget();
    if (wanted && wanted != dialog && dialog->isAncestorOf(wanted)) {
        if (QApplication::focusWidget() != wanted) wanted->setFocus(Qt::OtherFocusReason);
    } else {
        dialog->setFocus(Qt::OtherFocusReason);
    }
}

void Dialog::end(int result)
{
    result_ = result;
    destroy();
}

void Dialog::windowDestroyed()
{
    // Input goes to the dialog beneath at once, even while this one's handler is still running.
    auto& stack = modalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    if (loop_) loop_->exit();
}

Window* Dialog::item(int controlId) const
{
    for (const auto& control : items_) {
        if (control->controlId() == controlId) return control.get();
    }
    return nullptr;
}

int runDialog(int templateNumber, Window* owner, MessageHandler handler)
{
    const DialogTemplate* dialogTemplate = findDialogTemplate(templateNumber);
    if (!dialogTemplate) return -1;
    Dialog dialog(std::move(handler));
    return dialog.run(*dialogTemplate, owner, templateNumber);
}

int runDialog(const DialogTemplate& dialogTemplate, Window* owner, MessageHandler handler)
{
    Dialog dialog(std::move(handler));
    return dialog.run(dialogTemplate, owner);
}

void endDialog(Window& window, int result)
{
    for (Window* w = &window; w; w = w->parent()) {
        if (auto* dialog = dynamic_cast<Dialog*>(w)) {
            dialog->end(result);
            return;
        }
    }
}

}  // namespace platform
