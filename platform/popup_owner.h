#pragma once

class QObject;

namespace platform {

// A control's popup part (a dropped list) lives on the screen, not inside the control; this link
// lets input rules treat it as part of the control.
void markPopupOwner(QObject* popup, const QObject* owner);
const QObject* popupOwner(const QObject* object);

// Property of a combo box widget: the style sheet of its dropped list.
constexpr const char* kDropListStyleProperty = "torvexDropListStyle";

}  // namespace platform
