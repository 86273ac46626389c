#include "common/numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace num {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Checks the form of a number and returns it as plain ASCII that
// std::from_chars reads: no blanks, no separators, no leading '+'.
// An empty string means the text has no number's form.
std::string plainNumber(const QString& text)
{
    // i and end close in past leading and trailing spaces and tabs; the scan below works only
    // within [i, end), so a blank inside the number refuses it.
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;

    std::string out;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            out += '-';
        ++i;
    }

    // Counts digits on both sides of the point, so "5." and ".5" pass while a lone sign or "."
    // fails the check below.
    int mantissaDigits = 0;
    while (i < end && (isDigit(text[i]) || text[i] == u',')) {
        if (text[i] == u',') {
            // A separator stands between two digits.
            if (i == 0 || !isDigit(text[i - 1]) || i + 1 >= end || !isDigit(text[i + 1]))
                return {};
        } else {
            out += char(text[i].unicode());
            ++mantissaDigits;
        }
        ++i;
    }
    if (i < end && text[i] == u'.') {
        out += '.';
        ++i;
        while (i < end && isDigit(text[i])) {
            out += char(text[i].unicode());
            ++mantissaDigits;
            ++i;
        }
    }
    if (mantissaDigits == 0)
        return {};

    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        out += 'e';
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            out += char(text[i].unicode());
            ++i;
        }
        int exponentDigits = 0;
        while (i < end && isDigit(text[i])) {
            out += char(text[i].unicode());
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            return {};
    }
    // Any character left before the trailing blanks, such as a second point, refuses the whole
    // text; " -1,234.5e2 " comes out as "-1234.5e2".
    if (i != end)
        return {};
    return out;
}

// Nearest whole number, halves to the even neighbour; independent of the
// floating-point rounding mode.
double roundHalfEven(double v)
{
    // 2.5 floors to 2 with diff exactly 0.5, and 2 is even, so 2; -2.5 floors to -3, which is odd,
    // so the result is -2.
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return f + 1;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// What parsePattern reads from a pattern: valid is false for a form it refuses, grouping is set by
// any ',' before the point, minIntDigits counts the '0's before the point, and decimals counts
// those after it.
struct Pattern {
    bool valid = false;
    bool grouping = false;
    int minIntDigits = 0;
    int decimals = 0;
};

// "###,##0" gives grouping, minIntDigits 1 and decimals 0, and "##0.00" gives minIntDigits 1 and
// decimals 2; any other character returns early with valid false, and so does a pattern of only
// ',' or '.'.
Pattern parsePattern(const QString& pattern)
{
    Pattern p;
    const qsizetype point = pattern.indexOf(u'.');
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    int placeholders = 0;
    for (QChar c : intPart) {
        if (c == u'0') {
            ++p.minIntDigits;
            ++placeholders;
        } else if (c == u'#') {
            ++placeholders;
        } else if (c == u',') {
            p.grouping = true;
        } else {
            return p;
        }
    }
    for (QChar c : fracPart) {
        if (c != u'0')
            return p;
        ++p.decimals;
    }
    p.valid = placeholders + p.decimals > 0;
    return p;
}

// |value| rounded half away from zero to `decimals` places, as a digit string
// without a point; intLen tells how many of its digits stand before the point.
// The value is first written with 15 significant digits so that a double
// such as 2.675 (stored a hair below) rounds as it reads.
QString roundedDigits(double value, int decimals, int& intLen)
{
    const double a = std::fabs(value);
    QString digits;
    if (a == 0) {
        digits = QStringLiteral("0");
        intLen = 1;
    } else {
        char buf[64];
        // Precision 14 in scientific form is 15 significant digits: 2.675 becomes
        // "2.67500000000000e+00", read as digits "267500000000000" with intLen 1.
        const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
        const std::string s(buf, res.ptr);  // d.ddddddddddddddde[+-]xx
        const auto e = s.find('e');
        digits = QString::fromLatin1(s.substr(0, 1) + s.substr(2, e - 2));
        int exponent = 0;
        // The exponent's '+' is skipped because the integer from_chars reads a '-' but not a '+'.
        std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
        intLen = exponent + 1;
        // 0.05 is 5.00…e-02, giving intLen -1; two zeros are prepended ("00500…") and intLen
        // becomes 1, which reads as 0.0500….
        if (intLen < 1) {
            digits.prepend(QString(1 - intLen, u'0'));
            intLen = 1;
        }
    }
    // Ensures a rounding digit exists past the wanted places; 1e20 has 15 digits but intLen 21, so
    // zeros are appended.
    const qsizetype needed = qsizetype(intLen) + decimals + 1;
    if (digits.size() < needed)
        digits.append(QString(needed - digits.size(), u'0'));

    // Only the first dropped digit decides: 2.675 to two places looks at the '5' after "267",
    // which becomes "268".
    const bool roundUp = digits[intLen + decimals] >= u'5';
    digits.truncate(intLen + decimals);
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // A carry through all nines, as with 9.995 to two places ("999" becomes "000"), adds a
        // leading '1' and widens the integer part: "1000" with intLen 2, shown as 10.00.
        if (i < 0) {
            digits.prepend(u'1');
            ++intLen;
        }
    }
    return digits;
}

} // namespace

std::optional<double> toDouble(const QString& text)
{
    const std::string plain = plainNumber(text);
    if (plain.empty())
        return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumeric(const QString& text)
{
    return toDouble(text).has_value();
}

std::optional<qint16> roundToInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = roundHalfEven(value);
    // The range is checked after rounding, so 32767.4 gives 32767, while 32767.5 rounds to the
    // even 32768 and is refused.
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return qint16(r);
}

std::optional<qint64> roundToInt64(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = roundHalfEven(value);
    // 2^63 is the first double beyond qint64; -2^63 itself fits.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(r);
}

std::optional<qint16> toInt16(const QString& text)
{
    const auto v = toDouble(text);
    return v ? roundToInt16(*v) : std::nullopt;
}

std::optional<qint64> toInt64(const QString& text)
{
    const auto v = toDouble(text);
    return v ? roundToInt64(*v) : std::nullopt;
}

std::optional<double> amountOf(const QString& shown)
{
    // A shown amount is a numeric text with separators; reading it is the
    // numeric reading itself.
    return toDouble(shown);
}

QString formatPattern(double value, const QString& pattern)
{
    const Pattern p = parsePattern(pattern);
    if (!p.valid || !std::isfinite(value))
        return QString();

    int intLen = 0;
    const QString digits = roundedDigits(value, p.decimals, intLen);

    // The integer digits lose their leading zeros and then get back as many as the '0' places ask:
    // 0.5 with "##0.00" gives "050", whose integer part "0" is stripped and padded back to "0",
    // giving "0.50".
    QString intDigits = digits.left(intLen);
    qsizetype lead = 0;
    while (lead < intDigits.size() && intDigits[lead] == u'0')
        ++lead;
    intDigits.remove(0, lead);
    if (intDigits.size() < p.minIntDigits)
        intDigits.prepend(QString(p.minIntDigits - intDigits.size(), u'0'));
    // Inserts a ',' every three digits from the right, stopping before position 0 so that no
    // leading comma appears: 1234567 becomes "1,234,567".
    if (p.grouping) {
        for (qsizetype at = intDigits.size() - 3; at > 0; at -= 3)
            intDigits.insert(at, u',');
    }

    QString out;
    // The sign follows the rounded digits, so -0.004 with two decimals shows "0.00" and not
    // "-0.00".
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    if (value < 0 && !zero)
        out += u'-';
    out += intDigits;
    if (p.decimals > 0) {
        out += u'.';
        out += digits.mid(intLen);
    }
    return out;
}

QString formatAmount(double value)
{
    return formatPattern(value, QStringLiteral("###,##0"));
}

QString format2(double value)
{
    return formatPattern(value, QStringLiteral("##0.00"));
}

} // namespace num
