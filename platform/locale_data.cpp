#include "platform/locale_data.h"

#include <QLocale>

namespace platform {

namespace {

// QLocale::system() ignores QLocale::setDefault; QLocale() honours it, so it is what is pinned.
QLocale& pinned()
{
    static QLocale locale;
    return locale;
}

}  // namespace

void pinLocale()
{
    pinned();
}

QString shortDatePicture()
{
    return pinned().dateFormat(QLocale::ShortFormat).left(63);
}

QString dayName(int dayOfWeek, bool abbreviated)
{
    if (dayOfWeek < 1 || dayOfWeek > 7) return {};
    return pinned().dayName(dayOfWeek, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString monthName(int month, bool abbreviated)
{
    if (month < 1 || month > 12) return {};
    return pinned().monthName(month, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString morningDesignator()
{
    return pinned().amText();
}

QString afternoonDesignator()
{
    return pinned().pmText();
}

}  // namespace platform
