#include "platform/push_button.h"

#include <QPushButton>

#include "platform/font.h"

namespace platform {

PushButton::PushButton(QString text) : text_(std::move(text)) {}

QWidget* PushButton::makeWidget(QWidget* parent)
{
    QString label = text_;
    label.remove(QLatin1Char('&'));
    auto* button = new QPushButton(label, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(systemFont().qfont());
    QObject::connect(button, &QPushButton::clicked, button,
                     whileAlive([this] { notifyParent(NotifyClicked); }));
    return button;
}

void PushButton::setText(const QString& text)
{
    text_ = text;
    if (auto* button = qobject_cast<QPushButton*>(widget()))
        button->setText(QString(text).remove(QLatin1Char('&')));
}

QString PushButton::text() const
{
    return text_;
}

void PushButton::click()
{
    if (auto* button = qobject_cast<QPushButton*>(widget())) button->click();
}

}  // namespace platform
