#include "date_formatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace torvex {

namespace {

constexpr int SecondsPerDay = 24 * 60 * 60;
constexpr int MinYear = 100;
constexpr int MaxYear = 9999;

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
constexpr long long daysFromCivil(long long year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    long long year;
    int month;
    int day;
};

constexpr CivilDate civilFromDays(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;  // March is 0
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Day count 0 of a date value.
constexpr long long DayZero = daysFromCivil(1899, 12, 30);
constexpr double MinDayCount = static_cast<double>(daysFromCivil(MinYear, 1, 1) - DayZero);
constexpr double EndDayCount = static_cast<double>(daysFromCivil(MaxYear + 1, 1, 1) - DayZero);
static_assert(DayZero == -25569);
static_assert(MinDayCount == -657434 && EndDayCount == 2958466);

constexpr bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int daysInMonth(int year, int month)
{
    constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : Lengths[month - 1];
}

// 1 Sunday .. 7 Saturday; 1 January 1970 was a Thursday.
constexpr int weekdayOf(long long daysSince1970)
{
    const long long sundayBased = ((daysSince1970 + 4) % 7 + 7) % 7;
    return static_cast<int>(sundayBased) + 1;
}

bool isUsable(const DateValue& value)
{
    return value.valid && std::isfinite(value.dayCount) && value.dayCount >= MinDayCount &&
           value.dayCount < EndDayCount;
}

}  // namespace

DateValue dateValueOf(int year, int month, int day, int hour, int minute, int second)
{
    const bool dateInRange = year >= MinYear && year <= MaxYear && month >= 1 && month <= 12 && day >= 1 &&
                             day <= daysInMonth(year, month);
    const bool timeInRange =
        hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (!dateInRange || !timeInRange) return {0, false};
    const double days = static_cast<double>(daysFromCivil(year, month, day) - DayZero);
    const double timeOfDay = (hour * 3600 + minute * 60 + second) / static_cast<double>(SecondsPerDay);
    return {days < 0 ? days - timeOfDay : days + timeOfDay, true};
}

// The parts of the value that pictures show.
struct CDateFormatter::Parts {
    int year;
    int month;
    int day;
    int weekday;    // 1 Sunday .. 7 Saturday
    int dayOfYear;  // 1 .. 366
    int weekdayOfFirstJanuary;
    int hour;
    int minute;
    int second;

    explicit Parts(double dayCount)
    {
        const double whole = std::trunc(dayCount);
        long long days = static_cast<long long>(whole) + DayZero;
        long long seconds = std::llround(std::fabs(dayCount - whole) * SecondsPerDay);
        if (seconds >= SecondsPerDay) {  // rounded up to the next midnight
            seconds -= SecondsPerDay;
            ++days;
        }
        const CivilDate date = civilFromDays(days);
        year = static_cast<int>(date.year);
        month = date.month;
        day = date.day;
        weekday = weekdayOf(days);
        const long long firstJanuary = daysFromCivil(date.year, 1, 1);
        dayOfYear = static_cast<int>(days - firstJanuary) + 1;
        weekdayOfFirstJanuary = weekdayOf(firstJanuary);
        hour = static_cast<int>(seconds / 3600);
        minute = static_cast<int>(seconds / 60 % 60);
        second = static_cast<int>(seconds % 60);
    }

    // Weeks begin on Sunday and week 1 is the one holding 1 January.
    int week() const { return (dayOfYear - 1 + weekdayOfFirstJanuary - 1) / 7 + 1; }
    // Monday 0 .. Sunday 6, the order of the locale's day names.
    int dayNameIndex() const { return (weekday + 5) % 7; }
};

CDateFormatter::CDateFormatter(const DateLocale& locale) : locale_(&locale) {}

void CDateFormatter::setValue(const DateValue& value)
{
    valueValid_ = isUsable(value);
    if (valueValid_) value_ = value;
}

int CDateFormatter::letterOf(char16_t c)
{
    constexpr std::u16string_view Letters = u"dMywqghHmst";
    static_assert(Letters.size() == LetterCount);
    const std::size_t index = Letters.find(c);
    return index == std::u16string_view::npos ? -1 : static_cast<int>(index);
}

std::u16string_view CDateFormatter::format(std::u16string_view picture)
{
    outputLength_ = 0;
    output_[0] = u'\0';
    std::fill(std::begin(runCounts_), std::end(runCounts_), 0);
    const Parts parts(value_.dayCount);

    // Copied characters gather here; a full buffer goes to the output early,
    // which keeps their order since no letter run is open meanwhile.
    char16_t literal[LiteralCapacity];
    std::size_t literalLength = 0;
    const auto flushLiteral = [&] {
        append({literal, literalLength});
        literalLength = 0;
    };
    const auto addLiteral = [&](char16_t c) {
        if (literalLength == LiteralCapacity) flushLiteral();
        literal[literalLength++] = c;
    };

    bool runPending = false;
    bool inQuotes = false;
    char16_t previous = u'\0';
    for (const char16_t c : picture) {
        if (runPending && c != previous) {
            flushLiteral();
            emitRun(parts);
            runPending = false;
        }
        previous = c;
        if (inQuotes) {
            if (c == u'\'') {
                flushLiteral();
                inQuotes = false;
            } else {
                addLiteral(c);
            }
        } else if (c == u'\'') {
            inQuotes = true;
        } else if (const int letter = letterOf(c); letter >= 0) {
            if (runCounts_[letter] < std::numeric_limits<int>::max()) ++runCounts_[letter];
            runPending = true;
        } else {
            addLiteral(c);
        }
    }
    flushLiteral();
    if (runPending) emitRun(parts);
    return text();
}

void CDateFormatter::emitRun(const Parts& parts)
{
    const int* counted =
        std::find_if(std::begin(runCounts_), std::end(runCounts_), [](int n) { return n != 0; });
    const int letter = static_cast<int>(counted - runCounts_);
    const int n = letter < LetterCount ? *counted : 0;
    std::fill(std::begin(runCounts_), std::end(runCounts_), 0);

    const auto numberOrUnknown = [&](int value) {
        if (n == 1 || n == 2)
            appendNumber(value, n);
        else
            append(u"???");
    };
    switch (letter) {
        case Day:
            if (n <= 2)
                appendNumber(parts.day, n);
            else if (n == 3)
                append(locale_->abbreviatedDayNames[parts.dayNameIndex()]);
            else if (n == 4)
                append(locale_->dayNames[parts.dayNameIndex()]);
            else
                append(u"???");
            break;
        case Month:
            if (n <= 2)
                appendNumber(parts.month, n);
            else if (n == 3)
                append(locale_->abbreviatedMonthNames[parts.month - 1]);
            else if (n == 4)
                append(locale_->monthNames[parts.month - 1]);
            else
                append(u"???");
            break;
        case Year:
            if (n == 1)
                appendNumber(parts.year, 1);
            else if (n == 2)
                appendNumber(parts.year % 100, 2);
            else if (n == 4)
                appendNumber(parts.year, 4);
            else
                append(u"???");
            break;
        case Week:
            numberOrUnknown(parts.week());
            break;
        case Quarter:
            if (n == 1)
                appendNumber((parts.month - 1) / 3 + 1, 1);
            else
                append(u"???");
            break;
        case Era:
            break;  // the era is not shown
        case Hour12:
            numberOrUnknown(parts.hour % 12 == 0 ? 12 : parts.hour % 12);
            break;
        case Hour24:
            numberOrUnknown(parts.hour);
            break;
        case Minute:
            numberOrUnknown(parts.minute);
            break;
        case Second:
            numberOrUnknown(parts.second);
            break;
        case DayHalf: {
            const std::u16string& designator = parts.hour < 12 ? locale_->beforeNoon : locale_->afterNoon;
            if (n == 1) {
                // The first character, both halves of a surrogate pair if it is one.
                const bool pair = designator.size() >= 2 && designator[0] >= 0xD800 && designator[0] < 0xDC00;
                append(std::u16string_view(designator).substr(0, pair ? 2 : 1));
            } else if (n == 2) {
                append(designator);
            } else {
                append(u"???");
            }
            break;
        }
        default:
            break;
    }
}

void CDateFormatter::append(std::u16string_view text)
{
    std::size_t count = std::min(text.size(), OutputCapacity - outputLength_);
    // Never leave half of a surrogate pair at the cut.
    if (count < text.size() && count > 0 && text[count - 1] >= 0xD800 && text[count - 1] < 0xDC00) --count;
    std::copy_n(text.data(), count, output_ + outputLength_);
    outputLength_ += count;
    output_[outputLength_] = u'\0';
}

void CDateFormatter::appendNumber(int value, int width)
{
    char digits[16]{};
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    char16_t wide[16]{};
    std::size_t length = 0;
    for (int pad = width - static_cast<int>(end - digits); pad > 0; --pad) wide[length++] = u'0';
    for (const char* d = digits; d != end; ++d) wide[length++] = static_cast<char16_t>(*d);
    append({wide, length});
}

}  // namespace torvex
