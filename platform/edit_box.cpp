#include "platform/edit_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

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

// A line edit that selects its whole text whenever it takes the focus, so
// that what the player types replaces the path shown instead of running on
// from its end. A tap that brings the focus would place the caret; the
// selection is made again once that tap has been handled.
class SelectingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        selectAll();
        tapBroughtFocus_ = event->reason() == Qt::MouseFocusReason;
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QLineEdit::mousePressEvent(event);
        if (tapBroughtFocus_) selectAll();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The tap that brought the focus selects all; it does not drag a selection.
        if (!tapBroughtFocus_) QLineEdit::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        if (tapBroughtFocus_) selectAll();
        tapBroughtFocus_ = false;
    }

private:
    bool tapBroughtFocus_ = false;
};

}  // namespace

QWidget* EditBox::makeWidget(QWidget* parent)
{
    auto* edit = new SelectingLineEdit(parent);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setFont(systemFont().qfont());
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
