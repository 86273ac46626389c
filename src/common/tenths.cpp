#include "common/tenths.h"

#include "common/numeric.h"

#include <limits>

namespace num {

QString formatTenths(qint64 tenths)
{
    const qint64 magnitude = tenths < 0 ? -tenths : tenths;
    return QStringLiteral("%1%2.%3")
        .arg(tenths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10)
        .arg(magnitude % 10);
}

std::optional<int> toTenths(const QString& text)
{
    const std::optional<double> value = toDouble(text);
    // Beyond this the one-decimal digits could not be told apart anyway.
    if (!value || *value > std::numeric_limits<int>::max() / 10.0
        || *value < std::numeric_limits<int>::min() / 10.0)
        return std::nullopt;
    // The one-decimal pattern rounds on the decimal digits of the value as
    // written, so 0.15 gives 0.2 although the double lies just below it.
    QString shown = formatPattern(*value, QStringLiteral("0.0"));
    shown.remove(QLatin1Char('.'));
    bool ok = false;
    const int tenths = shown.toInt(&ok);
    return ok ? std::optional<int>(tenths) : std::nullopt;
}

} // namespace num
