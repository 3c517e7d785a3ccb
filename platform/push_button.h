#pragma once

#include <QString>

#include "platform/control.h"

namespace platform {

// A system push button; NotifyClicked when tapped. Hidden ones only mark a place in a template.
class PushButton : public Control {
public:
    explicit PushButton(QString text = {});
    void setText(const QString& text);
    QString text() const;
    // Taps the button as the user would.
    void click();

protected:
    QWidget* makeWidget(QWidget* parent) override;

private:
    QString text_;
};

}  // namespace platform
