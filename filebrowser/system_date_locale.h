// The date texts of the system locale as the file list's formatter takes
// them, and the desktop's file times as its date values.
#pragma once

#include <QDateTime>
#include <QString>

#include "filebrowser/date_formatter.h"

namespace torvex {

// The short-date picture, day and month names and day-half designators of
// the locale pinned at start-up.
DateLocale systemDateLocale();

// A file time kept in universal time, as the local time it shows; invalid
// when the time is not valid or lies outside the years a date value holds.
DateValue localDateValueOf(const QDateTime& universalTime);

std::u16string toU16(const QString& text);
QString fromU16(std::u16string_view text);

}  // namespace torvex
