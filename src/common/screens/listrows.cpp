#include "common/screens/listrows.h"
#include "ui/gridsort.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace regist {

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString marks(qsizetype n)
{
    QStringList m;
    m.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// Reads that must see the same state of the file, in one short read transaction.
bool readTogether(db::Connection& conn, const std::function<bool()>& reads, QString* error)
{
    if (!conn.transaction(error))
        return false;
    if (!reads()) {
        conn.rollback();
        return false;
    }
    return conn.commit(error);
}

} // namespace

void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

PagedRows::PagedRows(const ListQuery& query, int pageRows, int keptPages)
    : q(query), pageRows(std::max(1, pageRows)), keptPages(std::max(2, keptPages))
{
}

bool PagedRows::open(const QString& databasePath, QStringList* header, QString* error)
{
    // The count and the first page come from the same state of the file.
    QVector<QStringList> first;
    const bool ok = conn.open(databasePath, error) && readTogether(conn, [&] {
        return conn.stream(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(q.table)), {},
                               [&](const db::RowView& r) { total = int(r.real(0)); }, error)
               && readRows(QString(), {}, true, &first, error);
    }, error);
    if (!ok)
        return false;
    keyIndex = int(columns.indexOf(q.viewKey));
    if (!first.isEmpty())
        bounds.insert(0, {first.first().value(keyIndex), first.last().value(keyIndex)});
    keep(0, std::move(first));
    if (header)
        *header = columns;
    return true;
}

// The saved query's rows that meet `where`, in its order; a page of them at most
// when `page` (a read by key names every row it wants).
bool PagedRows::readRows(const QString& where, const QVariantList& binds, bool page, QVector<QStringList>* rows,
                         QString* error)
{
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(q.view);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    QVariantList values = binds;
    if (page) {
        sql += QStringLiteral(" LIMIT ?");
        values << pageRows;
    }
    return conn.stream(sql, values, [&](const db::RowView& r) {
        QStringList row;
        const int n = int(columns.size());
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << r.text(i);
        rows->append(row);
    }, error, columns.isEmpty() ? &columns : nullptr);
}

void PagedRows::keep(int page, QVector<QStringList> rows)
{
    if (pages.size() >= keptPages && !pages.contains(page)) {
        // The page used longest ago makes room.
        auto oldest = pages.begin();
        for (auto it = pages.begin(); it != pages.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        pages.erase(oldest);
    }
    pages.insert(page, Page{std::move(rows), ++clock});
}

QStringList PagedRows::row(int i, QString* error)
{
    if (i < 0 || i >= total)
        return {};
    const int page = i / pageRows;
    auto it = pages.find(page);
    if (it == pages.end()) {
        QString why;
        if (!readPage(page, &why)) {
            if (error)
                *error = why;
            return {};
        }
        it = pages.find(page);
    }
    it->used = ++clock;
    const QStringList r = it->rows.value(i % pageRows);
    // A record deleted since the list opened leaves its row empty.
    return r.isEmpty() ? QStringList(columns.size(), QString()) : r;
}

bool PagedRows::readPage(int page, QString* error)
{
    QVector<QStringList> rows;
    if (!(sorted ? readByIdentity(page, &rows, error) : readByKey(page, &rows, error)))
        return false;
    keep(page, std::move(rows));
    return true;
}

bool PagedRows::readByKey(int page, QVector<QStringList>* rows, QString* error)
{
    const QString key = quoted(q.viewKey);
    bool ok;
    if (bounds.contains(page)) {
        // A page read before and let go: from where it began.
        ok = readRows(key + QStringLiteral(" >= ?"), {bounds.value(page).first}, true, rows, error);
    } else if (bounds.contains(page - 1)) {
        // Straight on from where the page before ended.
        ok = readRows(key + QStringLiteral(" > ?"), {bounds.value(page - 1).second}, true, rows, error);
    } else {
        // Counted along the key's index from the nearest page before it that was read.
        auto near = bounds.lowerBound(page);
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(quoted(q.tableKey), quoted(q.table));
        QVariantList binds;
        qint64 skip = qint64(page) * pageRows;
        if (near != bounds.begin()) {
            --near;
            sql += QStringLiteral(" WHERE %1 >= ?").arg(quoted(q.tableKey));
            binds << near.value().first;
            skip = qint64(page - near.key()) * pageRows;
        }
        sql += QStringLiteral(" ORDER BY %1 LIMIT 1 OFFSET ?").arg(quoted(q.tableKey));
        binds << skip;
        QString start;
        bool found = false;
        ok = conn.stream(sql, binds, [&](const db::RowView& r) { start = r.text(0); found = true; }, error);
        if (ok && found)
            ok = readRows(key + QStringLiteral(" >= ?"), {start}, true, rows, error);
    }
    if (ok && !rows->isEmpty())
        bounds.insert(page, {rows->first().value(keyIndex), rows->last().value(keyIndex)});
    return ok;
}

bool PagedRows::readByIdentity(int page, QVector<QStringList>* rows, QString* error)
{
    const qsizetype from = qsizetype(page) * pageRows;
    const qsizetype n = std::min<qsizetype>(pageRows, qsizetype(order.size()) - from);
    if (n <= 0)
        return true;
    QVariantList ids;
    for (qsizetype i = 0; i < n; ++i)
        ids << QVariant::fromValue(order[from + i]);
    // The records' keys by rowid, then the saved query's rows by key.
    QHash<qint64, QString> keyOf;
    bool ok = conn.stream(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                                  .arg(quoted(q.tableKey), quoted(q.table), marks(n)),
                              ids, [&](const db::RowView& r) { keyOf.insert(qint64(r.real(0)), r.text(1)); },
                              error);
    QVector<QStringList> found;
    if (ok && !keyOf.isEmpty()) {
        QVariantList keys;
        for (const QString& k : std::as_const(keyOf))
            keys << k;
        ok = readRows(QStringLiteral("%1 IN (%2)").arg(quoted(q.viewKey), marks(keys.size())), keys, false, &found, error);
    }
    if (!ok)
        return false;
    QHash<QString, int> byKey;
    for (int i = 0; i < found.size(); ++i)
        byKey.insert(found.at(i).value(keyIndex), i);
    rows->reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const auto k = keyOf.constFind(order[from + i]);
        const int at = k == keyOf.cend() ? -1 : byKey.value(*k, -1);
        rows->append(at < 0 ? QStringList() : found.at(at));
    }
    return true;
}

bool PagedRows::sort(int column, bool descending, int* current, QString* error)
{
    if (column < 0 || column >= columns.size())
        return true;
    // The record of the current row, to find it again in the new order.
    QString currentKey;
    if (current && *current >= 0 && *current < total)
        currentKey = row(*current, error).value(keyIndex);

    // Every record's rowid and the column's cells, both in key order, read in
    // one go. Each cell is kept as the number of its value among the column's
    // distinct values: a column holds far fewer values than rows.
    std::vector<qint64> byKey;
    std::vector<int> cells;
    QStringList values;
    QHash<QString, int> valueNumber;
    qint64 currentId = -1;
    byKey.reserve(size_t(total) + 64);
    cells.reserve(size_t(total) + 64);
    auto addCell = [&](const QString& v) {
        auto it = valueNumber.constFind(v);
        if (it == valueNumber.cend()) {
            it = valueNumber.insert(v, int(values.size()));
            values << v;
        }
        cells.push_back(*it);
    };
    const bool ok = readTogether(conn, [&] {
        return conn.stream(QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(quoted(q.table), quoted(q.tableKey)),
                               {}, [&](const db::RowView& r) { byKey.push_back(qint64(r.real(0))); }, error)
               && conn.stream(QStringLiteral("SELECT %1 FROM %2").arg(quoted(columns.at(column)), quoted(q.view)), {},
                                  [&](const db::RowView& r) { addCell(r.text(0)); }, error)
               && (currentKey.isNull()
                   || conn.stream(
                       QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?").arg(quoted(q.table), quoted(q.tableKey)),
                       {currentKey}, [&](const db::RowView& r) { currentId = qint64(r.real(0)); }, error));
    }, error);
    if (!ok)
        return false;
    valueNumber.clear();
    if (byKey.size() != cells.size()) {
        if (error)
            *error = QStringLiteral("データを読み込めませんでした。");
        return false;
    }

    if (sorted) {
        // Rows that compare equal keep the order shown, as a grid's own sort
        // keeps them: the cells are put in that order first.
        std::vector<std::pair<qint64, int>> position(byKey.size());
        for (size_t i = 0; i < byKey.size(); ++i)
            position[i] = {byKey[i], int(i)};
        std::sort(position.begin(), position.end());
        std::vector<qint64> shown;
        std::vector<int> shownCells;
        std::vector<bool> placed(byKey.size(), false);
        shown.reserve(byKey.size());
        shownCells.reserve(cells.size());
        for (qint64 id : order) {
            auto at = std::lower_bound(position.begin(), position.end(), std::make_pair(id, 0));
            if (at != position.end() && at->first == id && !placed[size_t(at->second)]) {
                placed[size_t(at->second)] = true;
                shown.push_back(id);
                shownCells.push_back(cells[size_t(at->second)]);
            }
        }
        // Records saved since the last sort follow in key order.
        for (size_t i = 0; i < byKey.size(); ++i)
            if (!placed[i]) {
                shown.push_back(byKey[i]);
                shownCells.push_back(cells[i]);
            }
        byKey.swap(shown);
        cells.swap(shownCells);
    }

    // The values' places in the column's order, then the rows by their values' places.
    const std::vector<int> valueRanks = ui::cellRanks(values);
    values = QStringList();
    for (int& c : cells)
        c = valueRanks[size_t(c)];
    const std::vector<int> perm = ui::orderByRanks(cells, descending);
    cells = {};
    std::vector<qint64> sortedIds(perm.size());
    for (size_t k = 0; k < perm.size(); ++k)
        sortedIds[k] = byKey[size_t(perm[k])];
    order.swap(sortedIds);
    sorted = true;
    total = int(order.size());
    pages.clear();
    bounds.clear();
    if (current) {
        const auto at = std::find(order.begin(), order.end(), currentId);
        *current = currentId >= 0 && at != order.end() ? int(at - order.begin()) : (total > 0 ? 0 : -1);
    }
    byKey = {};
    sortedIds = {};
    releaseFreedMemory();
    return true;
}

} // namespace regist
