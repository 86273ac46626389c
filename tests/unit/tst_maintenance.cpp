// The file operations of the database maintenance on real files: compaction,
// the rename that never replaces, and the repair of a damaged file.
#include "data/database.h"
#include "data/maintenance.h"
#include "data/versions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

namespace {

// A new database with `rows` score cards, each with a long remark so that the
// table spans many pages.
QString makeDatabase(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("GARVO32.MDB"));
    QString error;
    if (!db::createDatabaseFile(path, &error))
        qFatal("%s", qPrintable(error));
    db::Connection c;
    if (!c.open(path, &error) || !c.transaction(&error))
        qFatal("%s", qPrintable(error));
    for (int i = 1; i <= rows; ++i) {
        const QString seq = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        if (!c.insert(QStringLiteral("T31_SCORE"),
                      {{QStringLiteral("SC_SEQ"), seq},
                       {QStringLiteral("SC_DATE"), QStringLiteral("2001-06-20")},
                       {QStringLiteral("SC_COMMENT"), QString(150, QChar(u'芝'))}},
                      &error))
            qFatal("%s", qPrintable(error));
    }
    if (!c.commit(&error))
        qFatal("%s", qPrintable(error));
    return path;
}

QStringList column(const QString& path, const QString& sql)
{
    db::Connection c;
    QString error;
    QVector<QStringList> rows;
    if (!c.open(path, &error) || !c.exec(sql, {}, &error, &rows))
        return {QStringLiteral("error: ") + error};
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(0);
    return out;
}

// Overwrites the head of the middle leaf page of a b-tree of the file.
void damage(const QString& path, const QString& btree)
{
    QVector<QStringList> pages;
    QString error;
    {
        db::Connection c;
        if (!c.open(path, &error)
            || !c.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path"),
                       {btree}, &error, &pages)
            || pages.size() < 3)
            qFatal("no pages to damage: %s", qPrintable(error));
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek((pages.at(pages.size() / 2).value(0).toLongLong() - 1) * 4096))
        qFatal("cannot damage %s", qPrintable(path));
    f.write(QByteArray(64, '\xff'));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class TestMaintenance : public QObject {
    Q_OBJECT

private slots:
    void compactionShrinksAndKeepsEveryRow();
    void compactionRefusesAnExistingTarget_data();
    void compactionRefusesAnExistingTarget();
    void renameNeverReplaces();
    void renameTakesNoJournalAlong_data();
    void renameTakesNoJournalAlong();
    void repairLeavesASoundFileAlone();
    void repairRebuildsADamagedFile_data();
    void repairRebuildsADamagedFile();
    void repairStopsWhileTheFileIsLocked_data();
    void repairStopsWhileTheFileIsLocked();
    void copiesAreTheOwnersOnly();
};

void TestMaintenance::compactionShrinksAndKeepsEveryRow()
{
    QTemporaryDir dir;
    const QString live = makeDatabase(dir, 800);
    QString error;
    {
        db::Connection c;
        QVERIFY(c.open(live, &error));
        QVERIFY2(c.exec(QStringLiteral("DELETE FROM T31_SCORE WHERE SC_SEQ > '0010'"), {}, &error), qPrintable(error));
    }
    const QString fresh = dir.filePath(QStringLiteral("GARVO32N.MDB"));
    QVERIFY2(db::compactInto(live, fresh, &error), qPrintable(error));
    // Enough rows that the pages every file has (one per table and index) do not count.
    QVERIFY(QFileInfo(fresh).size() < QFileInfo(live).size() / 4);
    QCOMPARE(column(fresh, QStringLiteral("SELECT SC_SEQ FROM T31_SCORE ORDER BY rowid")),
             column(live, QStringLiteral("SELECT SC_SEQ FROM T31_SCORE ORDER BY rowid")));
    QCOMPARE(column(fresh, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    QCOMPARE(entries(dir), (QStringList{QStringLiteral("GARVO32.MDB"), QStringLiteral("GARVO32N.MDB")}));
}

void TestMaintenance::compactionRefusesAnExistingTarget_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("a file with content") << QByteArray("keep me");
}

void TestMaintenance::compactionRefusesAnExistingTarget()
{
    QFETCH(QByteArray, existing);
    QTemporaryDir dir;
    const QString live = makeDatabase(dir, 3);
    const QString fresh = dir.filePath(QStringLiteral("GARVO32N.MDB"));
    {
        QFile f(fresh);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(existing);
    }
    QString error;
    QVERIFY(!db::compactInto(live, fresh, &error));
    QVERIFY(!error.isEmpty());
    QFile f(fresh);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), existing);

    // A missing source leaves no file behind either.
    QVERIFY(QFile::remove(fresh));
    QVERIFY(!db::compactInto(dir.filePath(QStringLiteral("none.MDB")), fresh, &error));
    QVERIFY(!db::fileExists(fresh));
}

void TestMaintenance::renameNeverReplaces()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    for (const auto& [path, text] : {std::pair{a, "A"}, std::pair{b, "B"}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString error;
    QVERIFY(!db::renameNoReplace(a, b, &error));
    QVERIFY(!error.isEmpty());
    QFile fb(b);
    QVERIFY(fb.open(QIODevice::ReadOnly));
    QCOMPARE(fb.readAll(), QByteArray("B"));
    QVERIFY(db::fileExists(a));

    QVERIFY(db::removeFile(b, &error));
    QVERIFY(!db::removeFile(b, &error));
    QVERIFY(db::renameNoReplace(a, b, &error));
    QVERIFY(!db::fileExists(a));
    QVERIFY(!db::renameNoReplace(a, b, &error));   // the source is gone
    QCOMPARE(entries(dir), QStringList{QStringLiteral("b")});
}

// What a save interrupted by a crash leaves: the file and its rollback
// journal. The journal is played back before the file gets another name, so it
// cannot be taken for the journal of the next file under the old name.
void TestMaintenance::renameTakesNoJournalAlong_data()
{
    QTest::addColumn<bool>("fileChanged");
    QTest::newRow("the save had begun to change the file") << true;
    QTest::newRow("the save had not changed the file yet") << false;
}

void TestMaintenance::renameTakesNoJournalAlong()
{
    QFETCH(bool, fileChanged);
    QTemporaryDir dir;
    QTemporaryDir crashed;
    const QString live = makeDatabase(dir, 3);
    const QString copy = crashed.filePath(QStringLiteral("GARVO32.MDB"));
    QString error;
    {
        db::Connection c;
        QVERIFY(c.open(live, &error));
        // A small page cache makes a long save write into the file before its end.
        QVERIFY(c.exec(QStringLiteral("PRAGMA cache_size = 1"), {}, &error));
        QVERIFY(c.transaction(&error));
        for (int i = 0; i < (fileChanged ? 200 : 1); ++i)
            QVERIFY(c.insert(QStringLiteral("T11_MEMBER"), {{QStringLiteral("MB_CODE"), QString::number(i)},
                                                           {QStringLiteral("MB_COMMENT"), QString(100, u'x')}}, &error));
        QVERIFY(QFile::copy(live, copy));
        QVERIFY(QFile::copy(live + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
        c.rollback();
    }
    const QString old = crashed.filePath(QStringLiteral("GARVO32O.MDB"));
    QVERIFY2(db::renameDatabaseFile(copy, old, &error), qPrintable(error));
    QCOMPARE(entries(crashed), QStringList{QStringLiteral("GARVO32O.MDB")});
    QCOMPARE(column(old, QStringLiteral("SELECT count(*) FROM T31_SCORE")), QStringList{QStringLiteral("3")});
    QCOMPARE(column(old, QStringLiteral("SELECT count(*) FROM T11_MEMBER")), QStringList{QStringLiteral("0")});
    QCOMPARE(column(old, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});

    // A journal under the new name would be taken for the file's own.
    {
        QFile f(copy + QStringLiteral("-journal"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("stray");
    }
    QVERIFY(!db::renameDatabaseFile(old, copy, &error));
    QVERIFY(db::fileExists(old));
    QVERIFY(!db::fileExists(copy));
}

void TestMaintenance::repairLeavesASoundFileAlone()
{
    QTemporaryDir dir;
    const QString live = makeDatabase(dir, 5);
    const QByteArray before = [&] { QFile f(live); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QCOMPARE(db::checkIntegrity(live), db::Integrity::Sound);
    QCOMPARE(db::repair(live, nullptr), db::RepairResult::Sound);
    QFile f(live);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);

    QCOMPARE(db::checkIntegrity(dir.filePath(QStringLiteral("none.MDB"))), db::Integrity::Unreadable);
    QCOMPARE(db::repair(dir.filePath(QStringLiteral("none.MDB")), nullptr), db::RepairResult::Failed);
    QCOMPARE(entries(dir), QStringList{QStringLiteral("GARVO32.MDB")});
}

// Bytes overwritten at the head of a leaf page of one b-tree (the middle one
// in key order): a damaged index loses nothing, a damaged table page only the
// rows it held.
void TestMaintenance::repairRebuildsADamagedFile_data()
{
    QTest::addColumn<QString>("btree");
    QTest::addColumn<bool>("everyRowKept");
    QTest::newRow("table page") << "T31_SCORE" << false;
    QTest::newRow("index page") << "T31_SCORE_DATE" << true;
}

void TestMaintenance::repairRebuildsADamagedFile()
{
    QFETCH(QString, btree);
    QFETCH(bool, everyRowKept);
    QTemporaryDir dir;
    const int rows = 600;
    const QString live = makeDatabase(dir, rows);

    QVector<QStringList> pages;
    QString error;
    {
        db::Connection c;
        QVERIFY(c.open(live, &error));
        QVERIFY2(c.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path"),
                        {btree}, &error, &pages),
                 qPrintable(error));
    }
    QVERIFY(pages.size() >= 3);
    const qint64 page = pages.at(pages.size() / 2).value(0).toLongLong();
    {
        QFile f(live);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((page - 1) * 4096));
        f.write(QByteArray(64, '\xff'));
    }
    QString report;
    QCOMPARE(db::checkIntegrity(live, &report), db::Integrity::Damaged);
    QVERIFY(!report.isEmpty());

    const db::RepairResult result = db::repair(live, &error);
    QVERIFY2(result == db::RepairResult::Repaired, qPrintable(error));
    QCOMPARE(db::checkIntegrity(live), db::Integrity::Sound);
    QCOMPARE(entries(dir), QStringList{QStringLiteral("GARVO32.MDB")});

    // The file opens and answers; rows before and after the damage survive,
    // in their order, with the views and indexes of the schema.
    const QStringList kept = column(live, QStringLiteral("SELECT SC_SEQ FROM T31_SCORE ORDER BY rowid"));
    QVERIFY(!kept.isEmpty() && !kept.first().startsWith(QLatin1String("error")));
    QCOMPARE(kept.first(), QStringLiteral("0001"));
    QCOMPARE(kept.last(), QStringLiteral("0600"));
    QStringList sorted = kept;
    sorted.sort();
    QCOMPARE(kept, sorted);
    if (everyRowKept)
        QCOMPARE(kept.size(), rows);
    else
        QVERIFY(kept.size() < rows && kept.size() > rows / 2);
    QCOMPARE(column(live, QStringLiteral("SELECT count(*) FROM Q31_MRIREKI")), QStringList{QString::number(kept.size())});
    QCOMPARE(column(live, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'T31%'")),
             QStringList{QStringLiteral("2")});
    // The rebuilt file keeps the version of the file it replaces.
    QCOMPARE(column(live, QStringLiteral("PRAGMA user_version")), QStringList{QString::number(db::programVersion())});
}

// Another program takes the file with BEGIN EXCLUSIVE for longer than the
// engine waits, before the repair or at some moment during it: the repair
// either stops with InUse and leaves the file as it was, or it ran ahead of
// the lock and keeps every row that an undisturbed repair keeps. Never fewer.
void TestMaintenance::repairStopsWhileTheFileIsLocked_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("locked before") << -1;
    for (int ms : {0, 30, 120, 400})
        QTest::newRow(qPrintable(QStringLiteral("locked after %1 ms").arg(ms))) << ms;
}

void TestMaintenance::repairStopsWhileTheFileIsLocked()
{
    QFETCH(int, delayMs);
    const int rows = 600;
    QTemporaryDir reference;
    const QString undisturbed = makeDatabase(reference, rows);
    damage(undisturbed, QStringLiteral("T31_SCORE"));
    QTemporaryDir dir;
    const QString live = dir.filePath(QStringLiteral("GARVO32.MDB"));
    QVERIFY(QFile::copy(undisturbed, live));
    const QByteArray damaged = bytesOf(live);
    QString error;
    QCOMPARE(db::repair(undisturbed, &error), db::RepairResult::Repaired);
    const QStringList expected = column(undisturbed, QStringLiteral("SELECT SC_SEQ FROM T31_SCORE ORDER BY rowid"));

    QAtomicInt locked = 0;
    QThread* holder = QThread::create([&] {
        if (delayMs > 0)
            QThread::msleep(delayMs);
        db::Connection other;
        QString failure;
        if (other.open(live, &failure) && other.exec(QStringLiteral("BEGIN EXCLUSIVE"), {}, &failure)) {
            locked = 1;
            QThread::msleep(1600);
            other.exec(QStringLiteral("ROLLBACK"), {}, nullptr);
        }
        locked = locked ? 2 : -1;
    });
    holder->start();
    if (delayMs < 0)
        QTRY_VERIFY(locked.loadRelaxed() != 0);
    const db::RepairResult result = db::repair(live, &error);
    holder->wait();
    delete holder;

    if (result == db::RepairResult::InUse) {
        QVERIFY2(error.contains(QStringLiteral("ファイルが他のプログラムで使用中です。")), qPrintable(error));
        QCOMPARE(bytesOf(live), damaged);
    } else {
        QVERIFY2(result == db::RepairResult::Repaired, qPrintable(error));
        QVERIFY(delayMs >= 0);
        QCOMPARE(column(live, QStringLiteral("SELECT SC_SEQ FROM T31_SCORE ORDER BY rowid")), expected);
    }
    QCOMPARE(entries(dir), QStringList{QStringLiteral("GARVO32.MDB")});
}

// A compacted copy is its owner's only; a source narrower still keeps its narrowness.
void TestMaintenance::copiesAreTheOwnersOnly()
{
    QTemporaryDir dir;
    const QString live = makeDatabase(dir, 3);
    for (const auto& [sourceMode, copyMode] : QList<QPair<int, int>>{{0644, 0600}, {0600, 0600}, {0400, 0400}}) {
        QVERIFY(::chmod(QFile::encodeName(live).constData(), sourceMode) == 0);
        const QString copy = dir.filePath(QStringLiteral("GARVO32N.MDB"));
        QString error;
        QVERIFY2(db::compactInto(live, copy, &error), qPrintable(error));
        QCOMPARE(modeOf(copy), copyMode);
        QCOMPARE(modeOf(live), sourceMode);
        QVERIFY(QFile::remove(copy));
    }
}

QTEST_GUILESS_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
