#pragma once

// The date entry rule of the record screens: a date typed as 2, 4, 6, 8 or 10
// characters is expanded to yyyy-mm-dd with the help of today's date, checked,
// and given the kanji of its day of the week.

#include <QDate>
#include <QString>

// Shown (OK only) whenever a date entry is refused.
inline constexpr char kInvalidEntryMessage[] = "不正な入力です。";

struct DateResult {
    enum Kind {
        Empty,    // nothing typed: leave the date and the weekday as they are
        Rejected, // show kInvalidEntryMessage, put `text` into the field, focus back
        Accepted, // put `text` into the field and `weekday` into the weekday field
    };
    Kind kind = Empty;
    QString text;    // the field's new text (the entry itself when not expanded)
    QString weekday; // one kanji of 日月火水木金土; set only when accepted
};

// entry: the date field's text; today: the clock's date.
//  - empty entry: Empty.
//  - 2 chars dd: this year and month; 4 chars MMDD: this year; 6 chars YYMMDD:
//    century 19 when YY > 80, else 20; 8 chars YYYYMMDD; 10 chars kept as typed.
//    "This year" is 19yy when today's two-digit year is 98 or 99, else 20yy.
//  - any other length: Rejected with the entry unchanged.
//  - the expanded text is refused unless its year lies in "1901".."2099", its
//    month (characters 6-7) in "01".."12" and its day (last two) in "01".."31",
//    all compared as text, and unless those parts are ASCII digits; a refused
//    text keeps its expanded form.
//  - an accepted day beyond the end of its month counts on into the next month
//    for the weekday (February 30 is weighed as March 1 or 2); the text keeps
//    the typed day.
DateResult applyDateRule(const QString& entry, const QDate& today);

// The weekday kanji of a date: 日 for Sunday to 土 for Saturday.
QString weekdayKanji(const QDate& date);
