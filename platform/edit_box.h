#pragma once

#include <QString>

#include "platform/control.h"

class QLineEdit;

namespace platform {

// A one-line edit box that scrolls sideways, in the system font. Taking the focus selects its whole
// text, so typing replaces it. NotifySetFocus and NotifyKillFocus when it gains and loses the
// keyboard focus, NotifyTextChanged when the user edits it.
class EditBox : public Control {
public:
    EditBox() = default;

    void setText(const QString& text);
    QString text() const;

protected:
    QWidget* makeWidget(QWidget* parent) override;

private:
    QLineEdit* edit() const;
};

}  // namespace platform
