#include "common/seqrule.h"

#include "common/numeric.h"

#include <algorithm>
#include <limits>

SeqResult applySeqRule(const QString& entry, const std::optional<QString>& greatestKey)
{
    QString text = entry;
    if (text == QLatin1String(kNextNumberRequest)) {
        if (!greatestKey) {
            text = QStringLiteral("1");
        } else {
            // Keys are written by this rule and are four digits; a key that
            // does not read as a whole number (put into the file by other
            // means), or that has no successor in range, counts as 0, so the
            // next number is 0001.
            qint64 greatest = num::toInt64(*greatestKey).value_or(0);
            if (greatest == std::numeric_limits<qint64>::max())
                greatest = 0;
            if (greatest >= 9999)
                return {text, false, true};
            text = QString::number(greatest + 1);
        }
    }
    // A management number is made of digits. Other texts that read as numbers
    // ("9e9", "1.5", "-1", " 12") would become keys such as "09e9" that no later
    // number could follow, so they are left alone like any text that is no number.
    const bool digits = !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits)
        return {text, false};
    return {(QStringLiteral("0000") + text).right(4), true};
}
