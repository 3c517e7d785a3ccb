#include "platform/popup_owner.h"

#include <QObject>
#include <QVariant>

namespace platform {

namespace {
constexpr const char* kOwnerProperty = "torvexPopupOwner";
}

void markPopupOwner(QObject* popup, const QObject* owner)
{
    popup->setProperty(kOwnerProperty, QVariant::fromValue(reinterpret_cast<quintptr>(owner)));
}

const QObject* popupOwner(const QObject* object)
{
    return reinterpret_cast<const QObject*>(object->property(kOwnerProperty).value<quintptr>());
}

}  // namespace platform
