#include "platform/edit_box.h"

#include <QEvent>
#include <QLineEdit>

#include "platform/font.h"

namespace platform {

namespace {

// Turns the line edit's focus events into calls back to the control.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject* parent, std::function<void(bool)> onFocus)
        : QObject(parent), onFocus_(std::move(onFocus))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            onFocus_(true);
        else if (event->type() == QEvent::FocusOut)
            onFocus_(false);
        return false;
    }

private:
    std::function<void(bool)> onFocus_;
};

}  // namespace

QWidget* EditBox::makeWidget(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setFont(defaultFont().qfont());
    edit->installEventFilter(new FocusWatcher(
        edit, whileAlive([this](bool gained) { notifyParent(gained ? NotifySetFocus : NotifyKillFocus); })));
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     whileAlive([this] { notifyParent(NotifyTextChanged); }));
    return edit;
}

QLineEdit* EditBox::edit() const
{
    return qobject_cast<QLineEdit*>(widget());
}

void EditBox::setText(const QString& text)
{
    if (QLineEdit* e = edit()) e->setText(text);
}

QString EditBox::text() const
{
    QLineEdit* e = edit();
    return e ? e->text() : QString();
}

}  // namespace platform
