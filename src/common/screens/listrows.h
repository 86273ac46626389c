#pragma once
// The rows of a list screen, read from the database a page at a time.
//
// A list shows a saved query in the order of its key column (a unique key of
// one table). Opening reads the number of records and the first page only;
// a page is read when the grid shows one of its rows, and only a few pages are
// kept. Every read is a finished statement (the whole open is one short read
// transaction), so an open list holds no lock that would stop another screen's
// save.
//
// In the key order a page is found from the key the page before it ended with
// (a range read over the key's index); a page far from any page read is
// found by counting along that index. A click on a column header reads that
// column once and keeps only the identities (rowids) of the records in the new
// order; pages are then read by identity.

#include "data/database.h"
#include "ui/rowsource.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <vector>

namespace regist {

struct ListQuery {
    QString view;       // saved query, "Q31_SITIRAN"
    QString viewKey;    // its key column, "管理ＮＯ"
    QString table;      // the table the key belongs to, "T31_SCORE"
    QString tableKey;   // the key there, "SC_SEQ"
};

class PagedRows : public ui::RowSource {
public:
    explicit PagedRows(const ListQuery& query, int pageRows = 200, int keptPages = 16);

    // Opens its own connection on the file, counts the records and reads the
    // first page. header gets the saved query's column names.
    bool open(const QString& databasePath, QStringList* header, QString* error);

    int count() const override { return total; }
    QStringList row(int i, QString* error = nullptr) override;
    bool sort(int column, bool descending, int* current, QString* error) override;

    int keyColumn() const { return keyIndex; }
    int pagesKept() const { return int(pages.size()); }

private:
    struct Page {
        QVector<QStringList> rows;
        quint64 used = 0;
    };
    bool readPage(int page, QString* error);
    bool readByKey(int page, QVector<QStringList>* rows, QString* error);
    bool readByIdentity(int page, QVector<QStringList>* rows, QString* error);
    bool readRows(const QString& where, const QVariantList& binds, bool page, QVector<QStringList>* rows,
                  QString* error);
    void keep(int page, QVector<QStringList> rows);

    ListQuery q;
    int pageRows;
    int keptPages;
    db::Connection conn;
    QStringList columns;
    int keyIndex = -1;
    int total = 0;
    QHash<int, Page> pages;
    quint64 clock = 0;
    // Key order: the first and last key of each page read so far.
    QMap<int, QPair<QString, QString>> bounds;
    // After a sort: the rowid of each row, in the order shown.
    std::vector<qint64> order;
    bool sorted = false;
};

// Gives memory freed by a closed list or a finished sort back to the system.
void releaseFreedMemory();

} // namespace regist
