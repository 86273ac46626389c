#include "common/seqrule.h"

#include "common/numeric.h"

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
            text = QString::number(greatest + 1);
        }
    }
    if (!num::isNumeric(text))
        return {text, false};
    return {(QStringLiteral("0000") + text).right(4), true};
}
