// Renders a date with a locale picture such as the user's short-date
// format ("M/d/yyyy", "dd.MM.yy", "d MMM yyyy"). Letters d M y w q g h H m
// s t stand for parts of the date, text in single quotes is copied as it
// is, and every other character is copied too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torvex {

// The texts of the system locale that pictures can ask for.
struct DateLocale {
    std::u16string shortDatePicture;
    std::u16string abbreviatedDayNames[7];  // Monday first, Sunday last
    std::u16string dayNames[7];             // Monday first, Sunday last
    std::u16string abbreviatedMonthNames[12];
    std::u16string monthNames[12];
    std::u16string beforeNoon;  // day-half designators
    std::u16string afterNoon;
};

// A point in time as a count of days since 30 December 1899 00:00, with the
// time of day in the fraction. Days before that carry a negative whole part
// and a positive time of day: -1.25 is 29 December 1899, 06:00. Only years
// 100 to 9999 are valid.
struct DateValue {
    double dayCount = 0;
    bool valid = true;
};

// An invalid value when a field is out of its range (a 30 February, an
// hour 24, a year beyond 100..9999).
DateValue dateValueOf(int year, int month, int day, int hour, int minute, int second);

class CDateFormatter {
public:
    static constexpr std::size_t OutputCapacity = 255;   // characters, not counting the terminator
    static constexpr std::size_t LiteralCapacity = 127;  // characters copied from the picture at a time

    // The locale must outlive the formatter.
    explicit CDateFormatter(const DateLocale& locale);

    // An invalid value clears the validity flag and keeps the previous value,
    // so a date that cannot be converted shows the one formatted before it.
    void setValue(const DateValue& value);
    bool valueIsValid() const { return valueValid_; }

    // Replaces the text with the value rendered by `picture`. Runs of a
    // letter repeated a number of times the letter has no form for give
    // "???". Text beyond OutputCapacity is cut off.
    std::u16string_view format(std::u16string_view picture);

    // Zero-terminated, at most OutputCapacity characters.
    std::u16string_view text() const { return {output_, outputLength_}; }
    const char16_t* terminatedText() const { return output_; }

private:
    enum Letter {
        Day,
        Month,
        Year,
        Week,
        Quarter,
        Era,
        Hour12,
        Hour24,
        Minute,
        Second,
        DayHalf,
        LetterCount
    };
    struct Parts;

    static int letterOf(char16_t c);
    void emitRun(const Parts& parts);
    void append(std::u16string_view text);
    void appendNumber(int value, int width);

    const DateLocale* locale_;
    DateValue value_;
    bool valueValid_ = true;
    int runCounts_[LetterCount]{};
    char16_t output_[OutputCapacity + 1]{};
    std::size_t outputLength_ = 0;
};

}  // namespace torvex
