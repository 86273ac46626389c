#include "ui/gridsort.h"
#include "common/numeric.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>
#include <variant>

namespace ui {

namespace {

// A date written yyyy-mm-dd or yyyy/mm/dd (month and day may have one digit)
// as the number yyyymmdd, which orders dates by year, month and day. What the
// date entry lets through besides is a date too: another separator
// (2001.02.03), a day past the month's end (2001/02/30, after the month's
// last day).
std::optional<qint64> dayOf(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})[^\\d\\s](\\d{1,2})[^\\d\\s](\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return m.captured(1).toLongLong() * 10000 + month * 100 + day;
}

// Number when every non-empty cell is numeric, Date when every one is a date.
template <class Cells>
ColumnKind kindOf(const Cells& cells)
{
    bool numbers = true, dates = true, any = false;
    for (const QString& cell : cells) {
        if (cell.trimmed().isEmpty())
            continue;
        any = true;
        numbers = numbers && num::isNumeric(cell);
        dates = dates && dayOf(cell).has_value();
        if (!numbers && !dates)
            return ColumnKind::Text;
    }
    if (!any)
        return ColumnKind::Text;
    return numbers ? ColumnKind::Number : dates ? ColumnKind::Date : ColumnKind::Text;
}

} // namespace

ColumnKind columnKind(const QVector<QStringList>& rows, int column)
{
    QStringList cells;
    cells.reserve(rows.size());
    for (const QStringList& row : rows)
        cells << row.value(column);
    return kindOf(cells);
}

ColumnKind cellsKind(const QStringList& cells)
{
    return kindOf(cells);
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
    case ColumnKind::Date: return *dayOf(cell);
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

std::vector<int> cellRanks(const QStringList& cells)
{
    const ColumnKind kind = cellsKind(cells);
    std::vector<Key> keys;
    keys.reserve(cells.size());
    for (const QString& cell : cells)
        keys.push_back(keyOf(cell, kind));

    std::vector<int> ranks(cells.size(), -1);
    std::vector<int> byKey;
    for (int i = 0; i < int(keys.size()); ++i)
        if (!std::holds_alternative<std::monostate>(keys[i]))
            byKey.push_back(i);
    std::sort(byKey.begin(), byKey.end(), [&](int i, int j) { return compare(keys[i], keys[j]) < 0; });
    int rank = -1;
    for (size_t k = 0; k < byKey.size(); ++k) {
        if (k == 0 || compare(keys[byKey[k - 1]], keys[byKey[k]]) != 0)
            ++rank;
        ranks[byKey[k]] = rank;
    }
    return ranks;
}

std::vector<int> orderByRanks(const std::vector<int>& ranks, bool descending)
{
    std::vector<int> order(ranks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
        const int a = ranks[i], b = ranks[j];
        if (a < 0 || b < 0)
            return a >= 0 && b < 0;    // values before empty cells, in both directions
        return descending ? a > b : a < b;
    });
    return order;
}

std::vector<int> sortedOrder(const QStringList& cells, bool descending)
{
    return orderByRanks(cellRanks(cells), descending);
}

void applySort(Control& grid)
{
    const int column = grid.sortColumn;
    if (column < 0 || column >= grid.header.size() || grid.rows.size() < 2)
        return;
    QStringList cells;
    cells.reserve(grid.rows.size());
    for (const QStringList& row : grid.rows)
        cells << row.value(column);
    const std::vector<int> order = sortedOrder(cells, grid.sortDescending);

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

bool sortGrid(Control& grid, int column, QString* error)
{
    if (column < 0 || column >= grid.header.size())
        return true;
    const bool descending = grid.sortColumn == column && !grid.sortDescending;
    if (grid.source) {
        // The source puts its rows in order; the grid only shows the new order.
        int current = grid.currentRow;
        if (!grid.source->sort(column, descending, &current, error))
            return false;
        grid.currentRow = current;
        grid.sortColumn = column;
        grid.sortDescending = descending;
        ++grid.rowsVersion;
        return true;
    }
    grid.sortDescending = descending;
    grid.sortColumn = column;
    applySort(grid);
    return true;
}

} // namespace ui
