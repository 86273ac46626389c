// File versions: a file of the first version (the fixture, made by that
// version's garvo32-newdb) is upgraded with every row kept and ends up with
// the schema of a new file; an upgrade that fails half-way leaves the file
// byte for byte as it was; newer and foreign files are told apart.
#include "data/database.h"
#include "data/maintenance.h"
#include "data/versions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture copied into dir as GARVO32.MDB.
QString fixtureCopy(const QTemporaryDir& dir)
{
    const QString fixture = QStringLiteral(GARVO32_FIXTURES "/version1.MDB");
    const QString path = dir.filePath(QStringLiteral("GARVO32.MDB"));
    if (!QFile::copy(fixture, path))
        qFatal("the version 1 fixture is missing");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QVector<QStringList> query(const QString& path, const QString& sql)
{
    db::Connection c;
    QString error;
    QVector<QStringList> rows;
    if (!c.open(path, &error) || !c.exec(sql, {}, &error, &rows))
        return {{QStringLiteral("error: ") + error}};
    return rows;
}

QStringList tables(const QString& path)
{
    QStringList names;
    for (const QStringList& r : query(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                            "AND name NOT LIKE 'sqlite%' ORDER BY name")))
        names << r.value(0);
    return names;
}

// Every row of every table with its rowid; a NULL is told from an empty text.
QMap<QString, QVector<QStringList>> everyRow(const QString& path)
{
    QMap<QString, QVector<QStringList>> rows;
    for (const QString& t : tables(path)) {
        QStringList columns;
        for (const QStringList& c : query(path, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t)))
            columns << QStringLiteral("quote(\"%1\")").arg(c.value(0));
        rows.insert(t, query(path, QStringLiteral("SELECT rowid, %1 FROM \"%2\" ORDER BY rowid")
                                       .arg(columns.join(QStringLiteral(", ")), t)));
    }
    return rows;
}

// What a screen can tell of the schema: the columns of each table, the
// indexes and the views' definitions.
QVector<QStringList> schemaOf(const QString& path)
{
    QVector<QStringList> shape;
    for (const QString& t : tables(path))
        for (QStringList c : query(path, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                                        "FROM pragma_table_info('%1')").arg(t)))
            shape << (c << t);
    shape += query(path, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                        "WHERE type IN ('index', 'view') ORDER BY type, name"));
    return shape;
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestVersions : public QObject {
    Q_OBJECT

private slots:
    void fileKinds_data();
    void fileKinds();
    void upgradeKeepsEveryRow();
    void failedUpgradeLeavesTheFileAsItWas();
};

void TestVersions::fileKinds_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("kind");
    QTest::newRow("new file") << QString() << int(db::FileKind::Current);
    QTest::newRow("first version") << QStringLiteral("PRAGMA user_version = 1") << int(db::FileKind::Older);
    QTest::newRow("later version") << QStringLiteral("PRAGMA user_version = 99") << int(db::FileKind::Newer);
    QTest::newRow("no version") << QStringLiteral("PRAGMA user_version = 0") << int(db::FileKind::Foreign);
    QTest::newRow("a table missing") << QStringLiteral("DROP TABLE T01_CONTROL") << int(db::FileKind::Foreign);
}

void TestVersions::fileKinds()
{
    QFETCH(QString, change);
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GARVO32.MDB"));
    QString error;
    QVERIFY2(db::createDatabaseFile(path, &error), qPrintable(error));
    db::Connection c;
    QVERIFY2(c.open(path, &error), qPrintable(error));
    if (!change.isEmpty())
        QVERIFY2(c.exec(change, {}, &error), qPrintable(error));
    const QByteArray before = bytesOf(path);
    const auto v = db::checkFileVersion(c, &error);
    QVERIFY2(v, qPrintable(error));
    QCOMPARE(int(v->kind), kind);
    QCOMPARE(bytesOf(path), before);
}

void TestVersions::upgradeKeepsEveryRow()
{
    QTemporaryDir dir;
    const QString path = fixtureCopy(dir);
    const QByteArray original = bytesOf(path);
    const auto rows = everyRow(path);
    QVERIFY(rows.value(QStringLiteral("T31_SCORE")).size() == 2);
    for (auto it = rows.begin(); it != rows.end(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
    {
        db::Connection c;
        QString error;
        QVERIFY(c.open(path, &error));
        const auto v = db::checkFileVersion(c, &error);
        QVERIFY(v && v->kind == db::FileKind::Older && v->version == 1);
    }

    QString copy;
    QString error;
    QVERIFY2(db::upgradeFile(path, &copy, &error), qPrintable(error));
    QCOMPARE(copy, dir.filePath(QStringLiteral("GARVO32.v1.MDB")));
    QCOMPARE(bytesOf(copy), original);
    QCOMPARE(entries(dir), (QStringList{QStringLiteral("GARVO32.MDB"), QStringLiteral("GARVO32.v1.MDB")}));

    QCOMPARE(query(path, QStringLiteral("PRAGMA user_version")).value(0).value(0).toInt(), db::programVersion());
    QCOMPARE(query(path, QStringLiteral("PRAGMA integrity_check")), (QVector<QStringList>{{QStringLiteral("ok")}}));
    // Every row is kept; a table the upgrade adds starts empty.
    auto after = everyRow(path);
    for (auto it = after.begin(); it != after.end();) {
        if (rows.contains(it.key())) {
            ++it;
            continue;
        }
        QVERIFY2(it.value().isEmpty(), qPrintable(it.key()));
        it = after.erase(it);
    }
    QCOMPARE(after, rows);
    // An upgraded file and a new one are alike to every screen.
    const QString fresh = dir.filePath(QStringLiteral("NEW.MDB"));
    QVERIFY2(db::createDatabaseFile(fresh, &error), qPrintable(error));
    QCOMPARE(schemaOf(path), schemaOf(fresh));
    // The views read the kept rows.
    QCOMPARE(query(path, QStringLiteral("SELECT count(*) FROM Q31_MRIREKI")).value(0).value(0), QStringLiteral("2"));
}

void TestVersions::failedUpgradeLeavesTheFileAsItWas()
{
    QTemporaryDir dir;
    const QString path = fixtureCopy(dir);
    const QByteArray original = bytesOf(path);
    // A later step that fails after it has changed the file: its second
    // statement adds a score card under a number that is taken.
    QList<db::UpgradeStep> steps = db::upgradeSteps();
    steps.append({db::programVersion() + 1,
                  {QStringLiteral("CREATE TABLE T05_EXTRA (EX_CODE TEXT)"),
                   QStringLiteral("INSERT INTO T31_SCORE (SC_SEQ) VALUES ('0001')")}});
    QString copy;
    QString error;
    QVERIFY(!db::upgradeFile(path, &copy, &error, steps));
    QVERIFY2(error.contains(QStringLiteral("UNIQUE")), qPrintable(error));
    QVERIFY(copy.isEmpty());
    QVERIFY(bytesOf(path) == original);
    QCOMPARE(entries(dir), QStringList{QStringLiteral("GARVO32.MDB")});
}

QTEST_GUILESS_MAIN(TestVersions)
#include "tst_versions.moc"
