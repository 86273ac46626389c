#include "ui/gridsort.h"
#include "common/numeric.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>
#include <variant>

namespace ui {

std::optional<QDate> dateOf(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

ColumnKind columnKind(const QVector<QStringList>& rows, int column)
{
    bool numbers = true, dates = true, any = false;
    for (const QStringList& row : rows) {
        const QString cell = row.value(column);
        if (cell.trimmed().isEmpty())
            continue;
        any = true;
        numbers = numbers && num::isNumeric(cell);
        dates = dates && dateOf(cell).has_value();
        if (!numbers && !dates)
            return ColumnKind::Text;
    }
    if (!any)
        return ColumnKind::Text;
    return numbers ? ColumnKind::Number : dates ? ColumnKind::Date : ColumnKind::Text;
}

namespace {

// The sort key of one cell: empty (sorts last), a number, a day or a collation key.
using Key = std::variant<std::monostate, double, qint64, QCollatorSortKey>;

QCollator& japanese()
{
    static QCollator c(QLocale(QLocale::Japanese, QLocale::Japan));
    return c;
}

Key keyOf(const QString& cell, ColumnKind kind)
{
    if (cell.trimmed().isEmpty())
        return std::monostate{};
    switch (kind) {
    case ColumnKind::Number: return *num::toDouble(cell);
    case ColumnKind::Date: return dateOf(cell)->toJulianDay();
    case ColumnKind::Text: break;
    }
    return japanese().sortKey(cell);
}

// <0, 0, >0 for two keys of the same column, both non-empty.
int compare(const Key& a, const Key& b)
{
    if (const double* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return *x < y ? -1 : *x > y ? 1 : 0;
    }
    if (const qint64* x = std::get_if<qint64>(&a)) {
        const qint64 y = std::get<qint64>(b);
        return *x < y ? -1 : *x > y ? 1 : 0;
    }
    return std::get<QCollatorSortKey>(a).compare(std::get<QCollatorSortKey>(b));
}

} // namespace

void applySort(Control& grid)
{
    const int column = grid.sortColumn;
    if (column < 0 || column >= grid.header.size() || grid.rows.size() < 2)
        return;
    const ColumnKind kind = columnKind(grid.rows, column);
    std::vector<Key> keys;
    keys.reserve(grid.rows.size());
    for (const QStringList& row : grid.rows)
        keys.push_back(keyOf(row.value(column), kind));

    std::vector<int> order(grid.rows.size());
    std::iota(order.begin(), order.end(), 0);
    const bool descending = grid.sortDescending;
    std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
        const bool ei = std::holds_alternative<std::monostate>(keys[i]);
        const bool ej = std::holds_alternative<std::monostate>(keys[j]);
        if (ei || ej)
            return !ei && ej;          // values before empty cells, in both directions
        const int c = compare(keys[i], keys[j]);
        return descending ? c > 0 : c < 0;
    });

    const bool withKeys = grid.rowKeys.size() == grid.rows.size();
    QVector<QStringList> rows;
    QStringList rowKeys;
    rows.reserve(grid.rows.size());
    int current = -1;
    for (int k = 0; k < int(order.size()); ++k) {
        rows << grid.rows.at(order[k]);
        if (withKeys)
            rowKeys << grid.rowKeys.at(order[k]);
        if (order[k] == grid.currentRow)
            current = k;
    }
    grid.rows = rows;
    if (withKeys)
        grid.rowKeys = rowKeys;
    grid.currentRow = current;
    ++grid.rowsVersion;
}

void sortGrid(Control& grid, int column)
{
    if (column < 0 || column >= grid.header.size())
        return;
    grid.sortDescending = grid.sortColumn == column && !grid.sortDescending;
    grid.sortColumn = column;
    applySort(grid);
}

} // namespace ui
