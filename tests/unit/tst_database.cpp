// The data layer on real database files: opening without creating, keys as
// text, records identified by rowid, empty texts, the views' column names and
// order, and read statements that never stay open.

#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using db::Connection;
using db::Record;
using db::Values;

namespace {

// One text per record, in the records' order, so comparisons also check the order of the rows.
QStringList textsOf(const QList<Record>& records, const QString& column)
{
    QStringList out;
    for (const Record& r : records)
        out << r.text(column);
    return out;
}

// QList::value gives an empty string for a short row or for index -1, as when indexOf finds no
// such column.
QStringList column(const QVector<QStringList>& rows, int index)
{
    QStringList out;
    for (const QStringList& row : rows)
        out << row.value(index);
    return out;
}

} // namespace

// Each test slot runs between init and cleanup, so every test opens its own newly created database
// file.
class TestDatabase : public QObject {
    Q_OBJECT

    // Each test gets its own folder with a fresh database file in it.
    std::unique_ptr<QTemporaryDir> dir;
    // Path of the database file that init creates inside dir; openFresh opens this file.
    QString path;

    // A failing QVERIFY here returns from this helper only; the failure is still recorded for the
    // calling test.
    void openFresh(Connection& c)
    {
        QString error;
        QVERIFY2(c.open(path, &error), qPrintable(error));
    }

    // The half totals 45, 43, 88 and 33 and the companions "A", an empty text and a null QString
    // are what the list rows later show for every score added here.
    void addScore(Connection& c, const QString& seq, const QString& date, const QString& member,
                  const QString& golf = QStringLiteral("01"))
    {
        QString error;
        QVERIFY2(c.insert(QStringLiteral("T31_SCORE"),
                          {{"SC_SEQ", seq}, {"SC_DATE", date}, {"SC_MCODE", member}, {"SC_GCODE", golf},
                           {"SC_SG1", "45"}, {"SC_SG2", "43"}, {"SC_SG", "88"}, {"SC_TG", "33"},
                           {"SC_DOUHAN1", "A"}, {"SC_DOUHAN2", ""}, {"SC_DOUHAN3", QString()}},
                          &error),
                 qPrintable(error));
    }

private slots:
    // The file has to be made before a test opens it, since opening never creates a database.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        path = dir->filePath(QStringLiteral("GARVO32.MDB"));
        QString error;
        QVERIFY2(db::createDatabaseFile(path, &error), qPrintable(error));
    }

    // Resetting the QTemporaryDir removes the folder together with the database file in it.
    void cleanup()
    {
        dir.reset();
    }

    // Names whose characters mean something in a URI or in SQL.
    void openNeverCreates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "X.MDB";
        QTest::newRow("question mark") << "a?mode=rwc.MDB";
        QTest::newRow("hash") << "b#c.MDB";
        QTest::newRow("percent") << "d%20e.MDB";
        QTest::newRow("quote and blank") << "it's here.MDB";
        QTest::newRow("japanese") << "ゴルフ成績.MDB";
    }

    // A folder of its own per row, so the listing below sees only what opening did.
    void openNeverCreates()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        QDir d(folder.path());
        const QString file = d.filePath(name);

        Connection c;
        QString error;
        // Opening a file that does not exist fails with a message and leaves the connection
        // closed.
        QVERIFY(!c.open(file, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!c.isOpen());
        // Hidden entries are listed too, so any file left behind by the failed open, hidden or
        // not, makes this comparison fail.
        QCOMPARE(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

        // Once made, the file opens under exactly that name and writes go to it.
        QVERIFY2(db::createDatabaseFile(file, &error), qPrintable(error));
        QVERIFY2(c.open(file, &error), qPrintable(error));
        QVERIFY2(c.insert("T11_MEMBER", {{"MB_CODE", "01"}, {"MB_NAME", "X"}}, &error), qPrintable(error));
        c.close();
        // After close only the named file is there: the ?, #, % and quote in the name were neither
        // cut nor read as options.
        QCOMPARE(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{name});
        Connection again;
        QVERIFY2(again.open(file, &error), qPrintable(error));
        // A second connection sees the row written by the first, so the write went into this same
        // file.
        QVERIFY(again.findFirst("T11_MEMBER", {{"MB_CODE", "01"}}, &error));
    }

    void openRefusesAFileThatIsNotADatabase()
    {
        // A plain text file given the database extension.
        QFile f(dir->filePath("NOTES.MDB"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("This is a text file and no database, whatever its name says.\n");
        f.close();
        Connection c;
        QString error;
        QVERIFY(!c.open(f.fileName(), &error));
        QVERIFY(!error.isEmpty());
    }

    void readOnlyFileIsReported()
    {
        // Root ignores file permissions, so the read-only case cannot be made.
        if (::geteuid() == 0)
            QSKIP("root can write to any file");
        // Made read-only before opening, so the open itself sees the file cannot be written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
        Connection c;
        openFresh(c);
        QVERIFY(c.isReadOnly());
        QString error;
        // Reads still work on a read-only file and leave error empty.
        QVERIFY(c.findAll("T11_MEMBER", {}, &error).isEmpty());
        QVERIFY(error.isEmpty());
        QVERIFY(!c.insert("T11_MEMBER", {{"MB_CODE", "01"}}, &error));
        QVERIFY2(error.contains("書き込み禁止"), qPrintable(error));
    }

    // Keys are compared as text, exactly; nothing in them is SQL.
    void keysAreTextCompared()
    {
        // Keys with quotes, LIKE wildcards, leading and trailing blanks, half- and full-width
        // katakana and both letter cases, each of which must match only itself.
        const QStringList keys{"1", "01", "1 ", " 1", "'", "''", "a'b", "%", "_", "1%", "山田", "ｱ", "ア", "a", "A"};
        Connection c;
        openFresh(c);
        QString error;
        for (const QString& k : keys)
            QVERIFY2(c.insert("T11_MEMBER", {{"MB_CODE", k}, {"MB_NAME", "name of " + k}}, &error), qPrintable(error));
        for (const QString& k : keys) {
            const auto r = c.findFirst("T11_MEMBER", {{"MB_CODE", k}}, &error);
            QVERIFY2(r, qPrintable(k));
            QCOMPARE(r->text("MB_NAME"), "name of " + k);
            // Exactly one record each: "%" or "_" matching other keys, or "1" matching "01", would
            // give more.
            QCOMPARE(c.findAll("T11_MEMBER", {{"MB_CODE", k}}, &error).size(), 1);
        }
        // "001" finds neither "1" nor "01", so keys are not compared as numbers; "b" finds
        // nothing, though keys such as "a'b" contain it.
        QVERIFY(!c.findFirst("T11_MEMBER", {{"MB_CODE", "001"}}, &error));
        QVERIFY(!c.findFirst("T11_MEMBER", {{"MB_CODE", "b"}}, &error));
        QVERIFY(error.isEmpty());

        // Two-column lookups, and a key that is already there is refused with the engine's message.
        QVERIFY(c.insert("T22_COURCE", {{"CS_GCODE", "01"}, {"CS_COURCE", "1"}, {"CS_PG", 36}}, &error));
        // ("01","1") and ("1","01") are two distinct records; each key column is compared on its
        // own.
        QVERIFY(c.insert("T22_COURCE", {{"CS_GCODE", "1"}, {"CS_COURCE", "01"}, {"CS_PG", 35}}, &error));
        const auto course = c.findFirst("T22_COURCE", {{"CS_GCODE", "1"}, {"CS_COURCE", "01"}}, &error);
        QVERIFY(course);
        QCOMPARE(course->text("CS_PG"), QStringLiteral("35"));
        QVERIFY(!c.findFirst("T22_COURCE", {{"CS_GCODE", "1"}, {"CS_COURCE", "1"}}, &error));
        QVERIFY(error.isEmpty());
        QVERIFY(!c.insert("T11_MEMBER", {{"MB_CODE", "01"}, {"MB_NAME", "twice"}}, &error));
        QVERIFY2(error.contains("UNIQUE"), qPrintable(error));
        // Cleared so the next check sees only the course insert's message.
        error.clear();
        QVERIFY(!c.insert("T22_COURCE", {{"CS_GCODE", "01"}, {"CS_COURCE", "1"}}, &error));
        QVERIFY2(error.contains("UNIQUE"), qPrintable(error));
    }

    void aFindOnAnEmptyTableFindsNothing()
    {
        Connection c;
        openFresh(c);
        QString error;
        for (const char* t : {"T01_CONTROL", "T11_MEMBER", "T21_GOLF", "T22_COURCE", "T31_SCORE", "T41_COMPE"})
            QVERIFY(c.findAll(t, {}, &error).isEmpty());
        QVERIFY(!c.findFirst("T01_CONTROL", {{"CM_CODE", "91"}}, &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // An unknown table also returns nothing but, unlike an empty table, sets error.
        QVERIFY(!c.findFirst("NO_SUCH_TABLE", {}, &error));
        QVERIFY(!error.isEmpty());
    }

    // A screen updates or deletes the record that its lookup found, whatever
    // was added or deleted since.
    void writesActOnTheFoundRecord()
    {
        // Two connections on one file, as two screens or programs would have.
        Connection screen, other;
        openFresh(screen);
        openFresh(other);
        QString error;
        QVERIFY(screen.insert("T41_COMPE", {{"CP_SEQ", "0002"}, {"CP_COMPE", "spring"}}, &error));
        const auto found = screen.findFirst("T41_COMPE", {{"CP_SEQ", "0002"}}, &error);
        QVERIFY(found);

        qint64 newRowid = -1;
        QVERIFY(other.insert("T41_COMPE", {{"CP_SEQ", "0001"}, {"CP_COMPE", "winter"}}, &error, &newRowid));
        // The other connection's record gets a rowid of its own, so the one found stays valid.
        QVERIFY(newRowid != found->rowid);

        // Writes carry both the rowid and the key; the record is changed only where both still
        // match.
        const db::Conds key{{"CP_SEQ", "0002"}};
        QVERIFY2(screen.update("T41_COMPE", found->rowid, key, {{"CP_COMPE", "summer"}, {"CP_HIYOU", 3000}}, &error),
                 qPrintable(error));
        // The winter row's CP_HIYOU was never written and reads "0".
        const QVector<QStringList> expected{{"0001", "winter", "0"}, {"0002", "summer", "3000"}};
        QVector<QStringList> rows;
        QVERIFY(screen.exec("SELECT CP_SEQ, CP_COMPE, CP_HIYOU FROM T41_COMPE ORDER BY CP_SEQ", {}, &error, &rows));
        QCOMPARE(rows, expected);
        QCOMPARE(screen.byRowid("T41_COMPE", found->rowid)->text("CP_COMPE"), QStringLiteral("summer"));

        // The record went away behind the screen's back: the write says so.
        QVERIFY(other.remove("T41_COMPE", found->rowid, key, &error));
        // Once the other connection has deleted it, the rowid finds nothing for this one either.
        QVERIFY(!screen.byRowid("T41_COMPE", found->rowid));
        QVERIFY(!screen.update("T41_COMPE", found->rowid, key, {{"CP_COMPE", "autumn"}}, &error));
        QCOMPARE(error, QStringLiteral("このデータは他で変更または削除されています。"));
        error.clear();
        QVERIFY(!screen.remove("T41_COMPE", found->rowid, key, &error));
        QCOMPARE(error, QStringLiteral("このデータは他で変更または削除されています。"));
        // Only the winter record is left, and a null error pointer is accepted.
        QCOMPARE(screen.findAll("T41_COMPE", {}, nullptr).size(), 1);
    }

    // Another connection deletes the loaded record and adds another one,
    // which SQLite gives the freed rowid: the screen's save and delete find
    // the key changed and leave the other record alone.
    void aReusedRowidIsNotOverwritten()
    {
        Connection screen, other;
        openFresh(screen);
        openFresh(other);
        QString error;
        QVERIFY(screen.insert("T31_SCORE", {{"SC_SEQ", "0001"}}, &error));
        QVERIFY(screen.insert("T31_SCORE", {{"SC_SEQ", "0002"}, {"SC_COMMENT", "A"}}, &error));
        const auto found = screen.findFirst("T31_SCORE", {{"SC_SEQ", "0002"}}, &error);
        QVERIFY(found);
        const db::Conds key{{"SC_SEQ", "0002"}};

        // Rowids 1 and 2 exist; deleting row 2 leaves 1 as the largest, so SQLite gives the next
        // insert rowid 2 again.
        QVERIFY(other.exec("DELETE FROM T31_SCORE WHERE SC_SEQ = '0002'", {}, &error));
        qint64 reused = -1;
        QVERIFY(other.insert("T31_SCORE", {{"SC_SEQ", "0007"}, {"SC_COMMENT", "B"}}, &error, &reused));
        QCOMPARE(reused, found->rowid);

        // The rowid now holds SC_SEQ 0007, not the key 0002, so the update is refused.
        QVERIFY(!screen.update("T31_SCORE", found->rowid, key, {{"SC_COMMENT", "A2"}}, &error));
        QCOMPARE(error, QStringLiteral("このデータは他で変更または削除されています。"));
        QVERIFY(!screen.remove("T31_SCORE", found->rowid, key, &error));
        QVector<QStringList> rows;
        QVERIFY(other.exec("SELECT SC_SEQ, SC_COMMENT FROM T31_SCORE ORDER BY SC_SEQ", {}, &error, &rows));
        // Both refused writes left record 0007 untouched; the never-written comment of 0001 reads
        // as an empty text.
        QCOMPARE(rows, (QVector<QStringList>{{"0001", ""}, {"0007", "B"}}));
    }

    // Texts are stored as typed, also those that begin with a character that
    // UTF-16 takes for a byte-order mark, and are found again by them.
    void textsRoundTripExactly_data()
    {
        // readBack: what a read gives; the engine's UTF-16 conversion shows
        // the noncharacter U+FFFE as U+FFFD, while the file holds it as typed.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("leading U+FEFF") << QStringLiteral("\uFEFFabc") << QStringLiteral("\uFEFFabc");
        QTest::newRow("leading U+FFFE") << QStringLiteral("\uFFFEabc") << QStringLiteral("\uFFFDabc");
        QTest::newRow("only U+FEFF") << QStringLiteral("\uFEFF") << QStringLiteral("\uFEFF");
        QTest::newRow("U+FEFF inside") << QStringLiteral("a\uFEFFb") << QStringLiteral("a\uFEFFb");
        // A character outside the BMP, held as a surrogate pair in QString, followed by Japanese
        // text.
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80ゴルフ") << QString::fromUtf8("\xF0\x9F\x98\x80ゴルフ");
    }

    void textsRoundTripExactly()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        Connection c;
        openFresh(c);
        QString error;
        // The same text is the key and the name, so the lookup also tests matching on it.
        QVERIFY2(c.insert("T11_MEMBER", {{"MB_CODE", text}, {"MB_NAME", text}}, &error), qPrintable(error));
        auto r = c.findFirst("T11_MEMBER", {{"MB_CODE", text}}, &error);
        QVERIFY2(r, qPrintable(error));
        QCOMPARE(r->text("MB_NAME"), readBack);
        // Succeeds only if the stored MB_CODE still equals text exactly, since the key is checked
        // along with the rowid.
        QVERIFY(c.update("T11_MEMBER", r->rowid, {{"MB_CODE", text}}, {{"MB_RYAKU", text}}, &error));
        r = c.byRowid("T11_MEMBER", r->rowid);
        QCOMPARE(r->text("MB_RYAKU"), readBack);
        // Found by a statement with bound values too (as the aggregation reads).
        QVector<QStringList> rows;
        // The quoted '?' are string literals, not placeholders, so the two bound values fill
        // MB_CODE and MB_NAME; a count of 1 shows both matched.
        QVERIFY(c.exec("SELECT count(*) FROM T11_MEMBER WHERE MB_CODE = ? AND '?' = '?' AND MB_NAME = ?", {text, text},
                       &error, &rows));
        QCOMPARE(rows, (QVector<QStringList>{{"1"}}));
        // Stored as text, in UTF-8, byte for byte.
        QVERIFY(c.exec("SELECT typeof(MB_NAME), hex(MB_NAME) FROM T11_MEMBER", {}, &error, &rows));
        // Compared with the UTF-8 bytes of the typed text, so the U+FFFE row passes here although
        // its read-back differs.
        QCOMPARE(rows, (QVector<QStringList>{{"text", QString::fromLatin1(text.toUtf8().toHex().toUpper())}}));
    }

    // Saves wait for the disk, the folder included; a new file is its owner's only.
    void filesAreDurableAndPrivate()
    {
        // init already made this file, and creating refuses an existing one.
        QFile::remove(path);
        QString error;
        QVERIFY2(db::createDatabaseFile(path, &error), qPrintable(error));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // Masking with 07777 drops the file-type bits; 0600 is read and write for the owner alone.
        QCOMPARE(st.st_mode & 07777, 0600u);
        Connection c;
        openFresh(c);
        QVector<QStringList> rows;
        QVERIFY(c.exec("PRAGMA synchronous", {}, &error, &rows));
        QCOMPARE(rows.value(0).value(0), QStringLiteral("3"));   // EXTRA
    }

    // An engine failure the user meets says first what could not be done,
    // then why in the user's words where that helps, then the engine's text.
    void engineFailuresSayWhatWasNotDone()
    {
        Connection c, holder;
        openFresh(c);
        openFresh(holder);
        QString error;
        QVERIFY(!c.findFirst("NO_SUCH_TABLE", {}, &error));
        QVERIFY2(error.startsWith(QStringLiteral("データを読み込めませんでした。\n")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("no such table")), qPrintable(error));

        // An exclusive transaction on holder locks the file, so c can neither write nor read until
        // the ROLLBACK below.
        QVERIFY(holder.exec("BEGIN EXCLUSIVE", {}, &error));
        error.clear();
        QVERIFY(!c.insert("T11_MEMBER", {{"MB_CODE", "01"}}, &error));
        QVERIFY2(error.startsWith(QStringLiteral("保存できませんでした。\nファイルが他のプログラムで使用中です。\n")),
                 qPrintable(error));
        // failedInUse tells this lock failure apart from other failures.
        QVERIFY(c.failedInUse());
        error.clear();
        QVERIFY(!c.findAll("T11_MEMBER", {}, &error).size());
        QVERIFY2(error.startsWith(QStringLiteral("データを読み込めませんでした。\nファイルが他のプログラムで使用中です。")),
                 qPrintable(error));
        QVERIFY(holder.exec("ROLLBACK", {}, &error));

        Connection missing;
        error.clear();
        // A file that was never created fails with the open message.
        QVERIFY(!missing.open(dir->filePath("NONE.MDB"), &error));
        QVERIFY2(error.startsWith(QStringLiteral("データベースを開けませんでした。\n")), qPrintable(error));
    }

    // The courses of a golf course come back in the order they were added.
    void coursesComeInInsertionOrder()
    {
        Connection c;
        openFresh(c);
        QString error;
        // Inserted with golf codes mixed, in an order that is neither the codes' nor the names'
        // sort order.
        for (const auto& [golf, course] : QList<QPair<QString, QString>>{
                 {"01", "西"}, {"02", "A"}, {"01", "東"}, {"01", "A"}, {"02", "B"}, {"01", "中"}})
            QVERIFY(c.insert("T22_COURCE", {{"CS_GCODE", golf}, {"CS_COURCE", course}}, &error));
        // Only the "01" courses, exactly in the order they were inserted.
        QCOMPARE(textsOf(c.findAll("T22_COURCE", {{"CS_GCODE", "01"}}, &error), "CS_COURCE"),
                 (QStringList{"西", "東", "A", "中"}));
        QCOMPARE(c.findFirst("T22_COURCE", {{"CS_GCODE", "02"}}, &error)->text("CS_COURCE"), QStringLiteral("A"));

        // Deleting a golf course's courses inside one transaction, undone and then done.
        QVERIFY(c.transaction(&error));
        QVERIFY(c.removeWhere("T22_COURCE", {{"CS_GCODE", "01"}}, &error));
        // The rollback brings back all six courses deleted inside the transaction.
        c.rollback();
        QCOMPARE(c.findAll("T22_COURCE", {}, &error).size(), 6);
        QVERIFY(c.transaction(&error));
        QVERIFY(c.removeWhere("T22_COURCE", {{"CS_GCODE", "01"}}, &error));
        QVERIFY(c.commit(&error));
        // After commit only the two "02" courses remain, still in insertion order.
        QCOMPARE(textsOf(c.findAll("T22_COURCE", {}, &error), "CS_GCODE"), (QStringList{"02", "02"}));
    }

    // What a screen writes comes back as it was written.
    void valuesRoundTrip()
    {
        Connection c;
        openFresh(c);
        QString error;
        // Mixes numeric texts with leading or trailing zeros, an empty text, a null QString, a
        // null QVariant, an int and a numeric text for an amount.
        Values score{{"SC_SEQ", "0001"}, {"SC_KUMI", "007"}, {"SC_PARON_RITU", "55.56"}, {"SC_PAT_AVE", "2.00"},
                     {"SC_S10", ""}, {"SC_T10", QString()}, {"SC_SHOLE", QVariant()}, {"SC_KIN1", 1500},
                     {"SC_KIN2", "2000"}, {"SC_COMMENT", "一行目\n二行目"}};
        QVERIFY2(c.insert("T31_SCORE", score, &error), qPrintable(error));
        QVERIFY2(c.insert("T21_GOLF", {{"GF_CODE", "01"}, {"GF_R_GREEN", true}, {"GF_R_SAND", false}}, &error),
                 qPrintable(error));
        QVERIFY2(c.insert("T22_COURCE", {{"CS_GCODE", "01"}, {"CS_COURCE", "OUT"}, {"CS_Y1", 385}, {"CS_Y2", QVariant()}},
                          &error),
                 qPrintable(error));

        const auto r = c.findFirst("T31_SCORE", {{"SC_SEQ", "0001"}}, &error);
        QVERIFY(r);
        // Leading zeros survive, so the value was not stored as the number 7.
        QCOMPARE(r->text("SC_KUMI"), QStringLiteral("007"));
        // Trailing zeros survive, so rates and averages keep their shown form.
        QCOMPARE(r->text("SC_PARON_RITU"), QStringLiteral("55.56"));
        QCOMPARE(r->text("SC_PAT_AVE"), QStringLiteral("2.00"));
        QCOMPARE(r->text("SC_COMMENT"), QStringLiteral("一行目\n二行目"));
        // An empty field is stored as an empty text, a null QString included.
        for (const char* col : {"SC_S10", "SC_T10"}) {
            QVERIFY2(!r->isNull(col), col);
            QCOMPARE(r->text(col), QString());
        }
        // No value reads as null and shows as an empty text; so do columns never written.
        for (const char* col : {"SC_SHOLE", "SC_S11", "SC_EAGLE"}) {
            QVERIFY2(r->isNull(col), col);
            QVERIFY(r->text(col).isEmpty());
        }
        QCOMPARE(r->value("SC_KIN1").toLongLong(), 1500);
        QCOMPARE(r->value("SC_KIN2").toLongLong(), 2000);   // a numeric text in a number column
        QCOMPARE(r->text("SC_KIN3"), QStringLiteral("0"));  // the default of an amount

        const auto g = c.findFirst("T21_GOLF", {{"GF_CODE", "01"}}, &error);
        // Booleans read back as 1 and 0; GF_R_APR was never written and reads 0 as well.
        QCOMPARE(g->value("GF_R_GREEN").toInt(), 1);
        QCOMPARE(g->value("GF_R_SAND").toInt(), 0);
        QCOMPARE(g->value("GF_R_APR").toInt(), 0);
        const auto cs = c.findFirst("T22_COURCE", {{"CS_GCODE", "01"}}, &error);
        QCOMPARE(cs->text("CS_Y1"), QStringLiteral("385"));
        QVERIFY(cs->isNull("CS_Y2"));
        // CS_Y2 was written with a null QVariant and CS_YG never, and both read null, unlike
        // SC_KIN3 and GF_R_APR.
        QVERIFY(cs->isNull("CS_YG"));

        // An update back to empty keeps the empty text.
        QVERIFY(c.update("T31_SCORE", r->rowid, {{"SC_SEQ", "0001"}}, {{"SC_KUMI", QString()}, {"SC_PARON_RITU", ""}}, &error));
        const auto after = c.byRowid("T31_SCORE", r->rowid);
        QVERIFY(!after->isNull("SC_KUMI") && after->text("SC_KUMI").isEmpty());
        QVERIFY(!after->isNull("SC_PARON_RITU"));
    }

    void greatestKeyIsInKeyOrder()
    {
        Connection c;
        openFresh(c);
        QString error;
        // An empty table gives no key and no error.
        QVERIFY(!c.greatestKey("T31_SCORE", "SC_SEQ", &error));
        QVERIFY(error.isEmpty());
        for (const char* seq : {"0003", "0012", "0001", "0009"})
            QVERIFY(c.insert("T31_SCORE", {{"SC_SEQ", seq}}, &error));
        // "0012" is greatest among 0003, 0012, 0001 and 0009; value_or makes a missing key show as
        // "none" in a failed comparison.
        QCOMPARE(c.greatestKey("T31_SCORE", "SC_SEQ", &error).value_or("none"), QStringLiteral("0012"));
        QVERIFY(!c.greatestKey("T41_COMPE", "CP_SEQ", &error));
        QVERIFY(error.isEmpty());
    }

    void viewsHaveTheirColumnNames_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("header");
        QTest::newRow("Q11_ITIRAN") << "Q11_ITIRAN" << QStringList{"コード", "氏名", "略名"};
        QTest::newRow("Q21_ITIRAN") << "Q21_ITIRAN" << QStringList{"コード", "名称"};
        QTest::newRow("Q41_CPITIRAN")
            << "Q41_CPITIRAN"
            << QStringList{"管理NO", "開催日", "コンペ名", "メンバー", "開催場所", "グロス", "HDCP",
                           "ネット", "順位", "参加人数", "優勝", "２位", "３位"};
        QTest::newRow("Q31_SITIRAN")
            << "Q31_SITIRAN"
            << QStringList{"管理ＮＯ", "開催日", "コンペ名", "メンバー", "場所", "ＯＵＴ", "ＩＮ",
                           "ＴＯＴＡＬ", "ﾊﾟｯﾄ", "同伴１", "同伴２", "同伴３"};
    }

    void viewsHaveTheirColumnNames()
    {
        QFETCH(QString, view);
        QFETCH(QStringList, header);
        Connection c;
        openFresh(c);
        QString error;
        QStringList got;
        QVector<QStringList> rows;
        // readAll fills both the header and the rows; a new database has no rows.
        QVERIFY2(c.readAll(view, &got, &rows, &error), qPrintable(error));
        QCOMPARE(got, header);
        QVERIFY(rows.isEmpty());
    }

    void historyQueryDeliversEveryRoundNewestFirst()
    {
        Connection c;
        openFresh(c);
        QString error;
        QStringList header;
        QVector<QStringList> rows;
        QVERIFY(c.readAll("Q31_MRIREKI", &header, &rows, &error));
        // Only these columns must be present; the header may hold more.
        for (const char* col : {"SC_SEQ", "SC_DATE", "SC_GCODE", "SC_MCODE", "SC_SG", "SC_TG", "SC_EAGLE",
                                "SC_BIRDIE", "SC_PAR", "SC_BOGEY", "SC_DOUBLE", "SC_TRIPLE"})
            QVERIFY2(header.contains(col), col);

        addScore(c, "0001", "2024-05-01", "01");
        addScore(c, "0002", "2024-05-03", "02");
        addScore(c, "0003", "2024-05-01", "01");
        addScore(c, "0004", "2023-12-31", "01");
        addScore(c, "0005", "", "01");
        // Dates typed in full with slashes are kept so, and ordered by their day.
        addScore(c, "0006", "2024/05/02", "01");
        addScore(c, "0007", "2023/01/07", "01");
        addScore(c, "0008", "2024/05/01", "01");
        // Column index taken from the header of the first read; it stays valid because the view's
        // columns do not change.
        const int seq = header.indexOf("SC_SEQ");
        QVERIFY(c.readAll("Q31_MRIREKI", &header, &rows, &error));
        // Newest day first: 0002 (05-03), 0006 (05/02), then the 2024-05-01 day as 0008, 0003,
        // 0001 with the higher SC_SEQ first, then 0004 (2023-12-31), 0007 (2023/01/07), and the
        // empty date 0005 last.
        QCOMPARE(column(rows, seq), (QStringList{"0002", "0006", "0008", "0003", "0001", "0004", "0007", "0005"}));
        QCOMPARE(rows.value(1).value(header.indexOf("SC_DATE")), QStringLiteral("2024/05/02"));
        // One member's rounds keep the same order.
        const QStringList member{"0006", "0008", "0003", "0001", "0004", "0007", "0005"};
        // The extra argument restricts the view's rows to member 01.
        QVERIFY(c.readAll("Q31_MRIREKI", &header, &rows, &error, {{"SC_MCODE", "01"}}));
        QCOMPARE(column(rows, seq), member);
        QCOMPARE(textsOf(c.findAll("Q31_MRIREKI", {{"SC_MCODE", "01"}}, &error), "SC_SEQ"), member);
        // findFirst works on the view too; member 02's only round has the SC_SG of 88 that
        // addScore writes.
        QCOMPARE(c.findFirst("Q31_MRIREKI", {{"SC_MCODE", "02"}}, &error)->text("SC_SG"), QStringLiteral("88"));
    }

    // The lists name members and golf courses, or show the code of one that is not registered.
    void listsShowNamesOrCodes()
    {
        Connection c;
        openFresh(c);
        QString error;
        QVERIFY(c.insert("T11_MEMBER", {{"MB_CODE", "01"}, {"MB_NAME", "山田太郎"}, {"MB_RYAKU", "山田"}}, &error));
        QVERIFY(c.insert("T21_GOLF", {{"GF_CODE", "01"}, {"GF_NAME", "青空ＣＣ"}}, &error));
        // Member 99 is not registered but golf course 01 is; the next score is the other way
        // round.
        addScore(c, "0002", "2024-05-01", "99", "01");
        addScore(c, "0001", "2024-06-01", "01", "77");
        QVERIFY(c.insert("T41_COMPE", {{"CP_SEQ", "0001"}, {"CP_MCODE", "01"}, {"CP_GCODE", "01"}, {"CP_GROSS", "90"},
                                       {"CP_NAME1", "佐藤"}}, &error));
        QVERIFY(c.insert("T41_COMPE", {{"CP_SEQ", "0002"}, {"CP_MCODE", "55"}, {"CP_GCODE", "66"}}, &error));

        QStringList header;
        QVector<QStringList> rows;
        QVERIFY(c.readAll("Q31_SITIRAN", &header, &rows, &error));
        const QVector<QStringList> scores{
            {"0001", "2024-06-01", "", "山田太郎", "77", "45", "43", "88", "33", "A", "", ""},
            {"0002", "2024-05-01", "", "99", "青空ＣＣ", "45", "43", "88", "33", "A", "", ""}};
        // A registered code shows its name, an unregistered one its code as stored.
        QCOMPARE(rows, scores);

        QVERIFY(c.readAll("Q41_CPITIRAN", &header, &rows, &error));
        QCOMPARE(rows.size(), 2);
        // The date and competition name were never written and read as empty texts; member and
        // place show their names.
        QCOMPARE(rows[0].mid(0, 6), (QStringList{"0001", "", "", "山田太郎", "青空ＣＣ", "90"}));
        // Column 10 of the Q41_CPITIRAN header holds CP_NAME1.
        QCOMPARE(rows[0][10], QStringLiteral("佐藤"));
        // Member 55 and course 66 are not registered, so their codes are shown.
        QCOMPARE(rows[1].mid(3, 2), (QStringList{"55", "66"}));

        QVERIFY(c.readAll("Q11_ITIRAN", &header, &rows, &error));
        QCOMPARE(rows, (QVector<QStringList>{{"01", "山田太郎", "山田"}}));
    }

    // After a read, another connection can save at once: no statement is left
    // holding the file's read lock.
    void readsLeaveNoStatementOpen()
    {
        Connection reader, writer;
        openFresh(reader);
        openFresh(writer);
        QString error;
        // 300 scores in one transaction, enough that a read left half done would still hold the
        // lock.
        QVERIFY(writer.transaction(&error));
        for (int i = 1; i <= 300; ++i)
            addScore(writer, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), "2024-01-01", "01");
        QVERIFY(writer.commit(&error));

        QStringList header;
        QVector<QStringList> rows;
        QVERIFY(reader.readAll("Q31_SITIRAN", &header, &rows, &error));
        QCOMPARE(rows.size(), 300);
        QVERIFY(reader.findFirst("T31_SCORE", {{"SC_MCODE", "01"}}, &error));
        QVERIFY(reader.findFirst("Q31_MRIREKI", {{"SC_MCODE", "01"}}, &error));
        QVERIFY(reader.greatestKey("T31_SCORE", "SC_SEQ", &error));

        int streamed = 0;
        // stream calls the callback once per row, 300 times for member 01.
        QVERIFY(reader.stream("SELECT SC_SEQ FROM T31_SCORE WHERE SC_MCODE = ?", {"01"},
                              [&streamed](const db::RowView&) { ++streamed; }, &error));
        QCOMPARE(streamed, 300);

        // The writer saves straight after the reads, which needs no read statement still holding
        // the file.
        QVERIFY2(writer.insert("T11_MEMBER", {{"MB_CODE", "01"}, {"MB_NAME", "N"}}, &error), qPrintable(error));
        QVERIFY2(writer.removeWhere("T31_SCORE", {{"SC_SEQ", "0300"}}, &error), qPrintable(error));
        // The reader sees the row the writer deleted gone at once.
        QCOMPARE(reader.findAll("T31_SCORE", {}, &error).size(), 299);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The writer's statements, kept prepared, hold no lock either.
        QVERIFY2(reader.exec("BEGIN EXCLUSIVE", {}, &error), qPrintable(error));
        QVERIFY(reader.exec("ROLLBACK", {}, &error));
    }

    // Statements of any connection call the innermost progress scope's tick; none once it ends.
    void progressTicksWhileTheEngineWorks()
    {
        Connection c;
        openFresh(c);
        // A recursive count to 200000, long enough for the engine to call the progress tick many
        // times.
        const QString longWork = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                "WHERE i < 200000) SELECT count(*) FROM n");
        int outer = 0, inner = 0;
        QString error;
        {
            db::ProgressScope o([&outer] { ++outer; });
            {
                db::ProgressScope i([&inner] { ++inner; });
                QVERIFY(c.exec(longWork, {}, &error));
            }
            // While the inner scope exists only its tick runs; the outer one gets nothing.
            QCOMPARE(outer, 0);
            QVERIFY(inner > 10);
            QVERIFY(c.stream(longWork, {}, [](const db::RowView&) {}, &error));
            // With the inner scope gone, the outer scope is innermost again and gets the ticks.
            QVERIFY(outer > 10);
        }
        const int before = outer + inner;
        QVERIFY(c.exec(longWork, {}, &error));
        // Once both scopes are gone, no tick is counted.
        QCOMPARE(outer + inner, before);

        // Work made of many short statements (a repair copies row by row)
        // ticks as well, though no one statement runs long.
        int ticks = 0;
        {
            db::ProgressScope s([&ticks] { ++ticks; });
            for (int i = 0; i < 100; ++i)
                QVERIFY(c.exec(QStringLiteral("SELECT ?"), {i}, &error));
        }
        QVERIFY(ticks > 0);
    }

    void createRefusesAnExistingFile()
    {
        QString error;
        // init made this path already, so creating it again is refused with a message.
        QVERIFY(!db::createDatabaseFile(path, &error));
        QVERIFY(!error.isEmpty());

        const QString other = dir->filePath("OTHER.MDB");
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
        f.close();
        error.clear();
        // An existing file that is not a database is refused too, the message names the file, and
        // its bytes stay as they were.
        QVERIFY(!db::createDatabaseFile(other, &error));
        QVERIFY(error.contains("OTHER.MDB"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me"));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
