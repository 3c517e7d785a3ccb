#include "filebrowser/system_date_locale.h"

#include "platform/locale_data.h"

namespace torvex {

std::u16string toU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

QString fromU16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

DateLocale systemDateLocale()
{
    DateLocale locale;
    locale.shortDatePicture = toU16(platform::shortDatePicture());
    for (int day = 1; day <= 7; ++day) {
        locale.abbreviatedDayNames[day - 1] = toU16(platform::dayName(day, true));
        locale.dayNames[day - 1] = toU16(platform::dayName(day, false));
    }
    for (int month = 1; month <= 12; ++month) {
        locale.abbreviatedMonthNames[month - 1] = toU16(platform::monthName(month, true));
        locale.monthNames[month - 1] = toU16(platform::monthName(month, false));
    }
    locale.beforeNoon = toU16(platform::morningDesignator());
    locale.afterNoon = toU16(platform::afternoonDesignator());
    return locale;
}

DateValue localDateValueOf(const QDateTime& universalTime)
{
    if (!universalTime.isValid()) return {0, false};
    const QDateTime local = universalTime.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return dateValueOf(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

}  // namespace torvex
