#pragma once

#include <QString>

namespace platform {

// The user's locale as it stood at start-up; later changes of Qt's default locale do not move it.
void pinLocale();

// The short-date picture (letters d, M, y as the device reads them), at most 63 characters.
QString shortDatePicture();
// dayOfWeek 1 = Monday ... 7 = Sunday; month 1 ... 12.
QString dayName(int dayOfWeek, bool abbreviated);
QString monthName(int month, bool abbreviated);
// The designator before noon ("AM") and from noon on ("PM").
QString morningDesignator();
QString afternoonDesignator();

}  // namespace platform
