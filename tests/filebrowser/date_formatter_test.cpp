/*
 * Checks how date pictures turn into text and which moments count as valid dates. A moment goes
 * through dateValueOf into a day count with a validity flag, setValue takes it into the formatter,
 * and format writes the text that terminatedText then also gives. The formatter keeps state
 * between calls: a refused value leaves the previous one in place, and each format replaces the
 * text. Most cases are tables run through expectPictures, while those about kept state and output
 * limits work on a formatter directly.
 */
#include "filebrowser/date_formatter.h"

#include <gtest/gtest.h>

#include <string>

namespace torvex {
namespace {

// The fields are filled by position. Day names begin with Monday, although the week numbers tested
// below begin their weeks on Sunday; month names begin with January, so index 2 is March.
DateLocale englishLocale()
{
    return DateLocale{
        u"M/d/yyyy",
        {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
        {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"},
        {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"},
        {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September",
         u"October", u"November", u"December"},
        u"AM",
        u"PM",
    };
}

// Holds plain numbers without checking them, so the tables can also carry impossible moments such
// as 30 February.
struct Moment {
    int year, month, day, hour, minute, second;
};

// Day and month are different single digits, so both a missing zero and a swapped order show in
// the text.
constexpr Moment Friday5March2004{2004, 3, 5, 0, 0, 0};

std::u16string formatted(const DateLocale& locale, const Moment& m, std::u16string_view picture)
{
    CDateFormatter formatter(locale);
    formatter.setValue(dateValueOf(m.year, m.month, m.day, m.hour, m.minute, m.second));
    // The text is copied out before the local formatter is destroyed. A moment that dateValueOf
    // rejects would come out as 30 December 1899, the formatter's first value, so the picture
    // tables need real dates.
    return std::u16string(formatter.format(picture));
}

struct PictureCase {
    Moment moment;
    const char16_t* picture;
    const char16_t* text;
};

void expectPictures(const DateLocale& locale, std::initializer_list<PictureCase> cases)
{
    for (const PictureCase& c : cases) {
        // The left side is a std::u16string, so this compares characters and not pointers.
        EXPECT_EQ(formatted(locale, c.moment, c.picture), c.text)
            << "picture " << ::testing::PrintToString(std::u16string(c.picture)) << " for " << c.moment.year
            << "-" << c.moment.month << "-" << c.moment.day << " " << c.moment.hour << ":" << c.moment.minute
            << ":" << c.moment.second;
    }
}

TEST(CDateFormatter, ShortDatePictures)
{
    // Separators, including a trailing full stop, are copied as they stand, and an empty picture
    // gives an empty text.
    expectPictures(englishLocale(), {
                                        {Friday5March2004, u"M/d/yyyy", u"3/5/2004"},
                                        {Friday5March2004, u"dd.MM.yy", u"05.03.04"},
                                        {Friday5March2004, u"yyyy-MM-dd", u"2004-03-05"},
                                        {Friday5March2004, u"yyyy/MM/dd.", u"2004/03/05."},
                                        {Friday5March2004, u"d MMM yyyy", u"5 Mar 2004"},
                                        {{2011, 12, 25, 0, 0, 0}, u"M/d/yy", u"12/25/11"},
                                        {Friday5March2004, u"", u""},
                                    });
}

TEST(CDateFormatter, RunsOfEachLetter)
{
    const Moment afternoon{2004, 3, 5, 13, 5, 9};
    const Moment halfPastMidnight{2004, 3, 5, 0, 30, 0};
    expectPictures(englishLocale(), {
                                        // day: number, zero-padded, weekday names
                                        {Friday5March2004, u"d|dd|ddd|dddd|ddddd", u"5|05|Fri|Friday|???"},
                                        {{2004, 3, 7, 0, 0, 0}, u"ddd dddd", u"Sun Sunday"},
                                        {{2004, 3, 8, 0, 0, 0}, u"ddd dddd", u"Mon Monday"},
                                        {{2004, 3, 13, 0, 0, 0}, u"ddd dddd", u"Sat Saturday"},
                                        // month
                                        {Friday5March2004, u"M|MM|MMM|MMMM|MMMMM", u"3|03|Mar|March|???"},
                                        {{2004, 12, 1, 0, 0, 0}, u"M MM MMM", u"12 12 Dec"},
                                        // year
                                        {Friday5March2004, u"y|yy|yyy|yyyy|yyyyy", u"2004|04|???|2004|???"},
                                        {{905, 6, 1, 0, 0, 0}, u"y|yy|yyyy", u"905|05|0905"},
                                        // week: weeks begin on Sunday, week 1 holds 1 January
                                        {{2004, 1, 1, 0, 0, 0}, u"w|ww|www", u"1|01|???"},
                                        {{2004, 1, 3, 0, 0, 0}, u"w", u"1"},
                                        {{2004, 1, 4, 0, 0, 0}, u"w", u"2"},
                                        {{2004, 12, 31, 0, 0, 0}, u"w", u"53"},
                                        // quarter
                                        {Friday5March2004, u"q|qq", u"1|???"},
                                        {{2004, 4, 1, 0, 0, 0}, u"q", u"2"},
                                        {{2004, 12, 31, 0, 0, 0}, u"q", u"4"},
                                        // era: never shown, whatever the count
                                        {Friday5March2004, u"g|gg|ggggg|yyyy", u"|||2004"},
                                        // hours, minutes, seconds, day half
                                        {afternoon, u"h|hh|hhh", u"1|01|???"},
                                        {afternoon, u"H|HH|HHH", u"13|13|???"},
                                        {afternoon, u"m|mm|mmm", u"5|05|???"},
                                        {afternoon, u"s|ss|sss", u"9|09|???"},
                                        {afternoon, u"t|tt|ttt", u"P|PM|???"},
                                        {halfPastMidnight, u"h:mm tt", u"12:30 AM"},
                                        {halfPastMidnight, u"H:mm", u"0:30"},
                                        {{2004, 3, 5, 12, 0, 0}, u"h tt", u"12 PM"},
                                        {{2004, 3, 5, 11, 59, 59}, u"hh:mm:ss tt", u"11:59:59 AM"},
                                        {{2004, 3, 5, 23, 0, 0}, u"h H", u"11 23"},
                                    });
}

TEST(CDateFormatter, QuotesAndRunBoundaries)
{
    // Quotes only switch copying on and off and are never written, so a doubled quote inside
    // quoted text adds nothing: 'it''s' gives its. They also end a run: d''d is two single runs,
    // 55, where dd would give 05. An unclosed quote copies through to the end. Letters are
    // case-sensitive, so D and Y are plain text.
    expectPictures(englishLocale(), {
                                        {Friday5March2004, u"'Day' d", u"Day 5"},
                                        {Friday5March2004, u"'yyyy' yyyy", u"yyyy 2004"},
                                        {Friday5March2004, u"''", u""},
                                        {Friday5March2004, u"d''d", u"55"},
                                        {Friday5March2004, u"'d'd", u"d5"},
                                        {Friday5March2004, u"'it''s' d", u"its 5"},
                                        {Friday5March2004, u"d 'open", u"5 open"},
                                        {Friday5March2004, u"dMy", u"532004"},
                                        {Friday5March2004, u"ddMM", u"0503"},
                                        {Friday5March2004, u"dd d", u"05 5"},
                                        {Friday5March2004, u"D Y x", u"D Y x"},
                                    });
}

TEST(CDateFormatter, ValueBeforeTheFirstOneAndAfterAnInvalidOne)
{
    const DateLocale locale = englishLocale();
    CDateFormatter formatter(locale);
    EXPECT_TRUE(formatter.text().empty());
    EXPECT_EQ(formatter.format(u"M/d/yyyy H:mm:ss"), u"12/30/1899 0:00:00");  // day count 0

    // Day count 1 would be 31 December 1899; the text still showing the 30th proves that an
    // invalid value's count is ignored.
    formatter.setValue(DateValue{1.0, false});
    EXPECT_FALSE(formatter.valueIsValid());
    EXPECT_EQ(formatter.format(u"M/d/yyyy"), u"12/30/1899");

    formatter.setValue(dateValueOf(2004, 3, 5, 7, 8, 9));
    EXPECT_TRUE(formatter.valueIsValid());
    // valueIsValid reports on the latest setValue, not on the value held: after this refusal it is
    // false while 5 March 7:08:09 is still formatted.
    formatter.setValue(dateValueOf(2004, 2, 30, 0, 0, 0));
    EXPECT_FALSE(formatter.valueIsValid());
    EXPECT_EQ(formatter.format(u"M/d/yyyy"), u"3/5/2004");  // the previous value stays
    EXPECT_EQ(formatter.format(u"H:mm:ss"), u"7:08:09");    // each format replaces the text
    EXPECT_EQ(std::u16string(formatter.terminatedText()), u"7:08:09");
}

TEST(CDateFormatter, DateValuesAcrossTheirRange)
{
    const DateLocale locale = englishLocale();
    // The dates reach both ends of the accepted years, 100 and 9999, and both sides of day count
    // 0, where the time of day must still read forwards. 29 February 2000 is real because 2000
    // divides by 400; 1900 does not, so the same day is refused below.
    expectPictures(locale, {
                               {{1800, 1, 1, 6, 30, 0}, u"yyyy-MM-dd HH:mm ddd", u"1800-01-01 06:30 Wed"},
                               {{1899, 12, 29, 23, 59, 59}, u"yyyy-MM-dd HH:mm:ss", u"1899-12-29 23:59:59"},
                               {{100, 1, 1, 0, 0, 0}, u"yyyy-MM-dd", u"0100-01-01"},
                               {{9999, 12, 31, 23, 59, 59}, u"yyyy-MM-dd HH:mm:ss", u"9999-12-31 23:59:59"},
                               {{2000, 2, 29, 0, 0, 0}, u"d MMMM yyyy dddd", u"29 February 2000 Tuesday"},
                           });

    // Each entry breaks a single limit, mostly by one: day, month, hour, minute, second, then the
    // first and last year.
    const Moment outOfRange[] = {
        {2004, 2, 30, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2004, 13, 1, 0, 0, 0},
        {2004, 1, 0, 0, 0, 0},  {2004, 1, 1, 24, 0, 0}, {2004, 1, 1, 0, 60, 0},
        {2004, 1, 1, 0, 0, 60}, {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0},
    };
    for (const Moment& m : outOfRange) {
        EXPECT_FALSE(dateValueOf(m.year, m.month, m.day, m.hour, m.minute, m.second).valid) << m.year;
    }

    // A time a hair before midnight shows as the next day's midnight; day
    // counts outside the calendar are not taken.
    CDateFormatter formatter(locale);
    // The fraction is about 9 microseconds short of a full day. Rounding to whole seconds has to
    // carry into the date too, or the text would read 4 March at midnight.
    formatter.setValue(DateValue{dateValueOf(2004, 3, 4, 0, 0, 0).dayCount + 0.9999999999, true});
    EXPECT_EQ(formatter.format(u"d H:mm:ss"), u"5 0:00:00");
    // The first two counts lie one day before 1 January 100 and one day after 31 December 9999.
    // The last is far too large for an integer day number, so the range has to be checked on the
    // double.
    for (const double dayCount : {-657435.0, 2958466.0, 1e300}) {
        formatter.setValue(DateValue{dayCount, true});
        EXPECT_FALSE(formatter.valueIsValid()) << dayCount;
    }
}

TEST(CDateFormatter, LongTextsStayWithinTheOutput)
{
    DateLocale locale = englishLocale();
    // Index 2 is March, the month of the moment used here, so MMMM alone is longer than the
    // output.
    locale.monthNames[2] = std::u16string(300, u'm');
    locale.afterNoon = u"\U0001F600";  // one character, two UTF-16 units

    const std::u16string x200(200, u'x');
    const std::u16string x254(254, u'x');
    const std::u16string x300(300, u'x');
    const std::u16string quotedA200 = u"'" + std::u16string(200, u'a') + u"' d";
    std::u16string manyDays;
    for (int i = 0; i < 100; ++i) manyDays += u"dddd ";
    std::u16string manyFridays;
    // Each copy takes 7 characters, so the 255 that are kept hold 36 whole ones (252) and then
    // Fri.
    for (int i = 0; i < 100; ++i) manyFridays += u"Friday ";

    // Hour 15 selects the afternoon name, which was replaced above by a surrogate pair.
    const Moment afternoon{2004, 3, 5, 15, 0, 0};
    struct Case {
        const char* name;
        std::u16string picture;
        std::u16string text;
    };
    // The output holds 255 UTF-16 units and a longer text is cut there, not refused. After 254
    // units a year still gets its first digit in, but a surrogate pair needs two units and is
    // dropped whole, leaving 254. A single t takes the first character of the name, here both
    // units of the pair.
    const Case cases[] = {
        // copied text longer than the literal buffer keeps all its characters, in order
        {"long literal before a run", x200 + u"d", x200 + u"5"},
        {"long quoted literal", quotedA200, std::u16string(200, u'a') + u" 5"},
        {"literal longer than the output", x300, std::u16string(255, u'x')},
        {"runs that overflow the output", manyDays, manyFridays.substr(0, 255)},
        {"name longer than the output", u"d MMMM", u"5 " + std::u16string(253, u'm')},
        {"number cut at the end", x254 + u"yyyy", x254 + u"2"},
        {"a surrogate pair is never cut in half", x254 + u"tt", x254},
        {"a surrogate pair that fits", u"t", u"\U0001F600"},
    };
    // One formatter serves all the cases, so a short text follows longer ones and must not show
    // their remains.
    CDateFormatter formatter(locale);
    formatter.setValue(dateValueOf(afternoon.year, afternoon.month, afternoon.day, afternoon.hour,
                                   afternoon.minute, afternoon.second));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string_view text = formatter.format(c.picture);
        EXPECT_LE(text.size(), CDateFormatter::OutputCapacity);
        EXPECT_EQ(std::u16string(text), c.text);
        // The terminator has to move with the length: the last text has 2 units and comes after
        // one of 254.
        EXPECT_EQ(formatter.terminatedText()[text.size()], u'\0');
    }
}

}  // namespace
}  // namespace torvex
