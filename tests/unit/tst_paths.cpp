/*
 * Checks how a database file name is joined to a directory, and how currentPath resolves a name
 * against the process's working directory, using the file-name constants from the paths header.
 */
#include "common/paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestPaths : public QObject {
    Q_OBJECT

private slots:
    void join_data();
    void join();
    void followsTheCurrentDirectory();
};

void TestPaths::join_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("path");

    QTest::newRow("directory") << "/home/golf" << kDatabaseFileName << "/home/golf/GARVO32.MDB";
    // The root and a directory with a trailing separator both join with a single slash.
    QTest::newRow("root") << "/" << kDatabaseFileName << "/GARVO32.MDB";
    QTest::newRow("trailing separator") << "/home/golf/" << kBackupFileName << "/home/golf/GARVO32.BAK";
    QTest::newRow("compacted copy") << "/data" << kCompactedFileName << "/data/GARVO32N.MDB";
    QTest::newRow("replaced file") << "/data" << kReplacedFileName << "/data/GARVO32O.MDB";
}

void TestPaths::join()
{
    QFETCH(QString, dir);
    QFETCH(QString, fileName);
    QFETCH(QString, path);
    QCOMPARE(databaseFilePath(dir, fileName), path);
}

void TestPaths::followsTheCurrentDirectory()
{
    const QString before = QDir::currentPath();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString path = currentPath(kDatabaseFileName);
    // The working directory is restored before QCOMPARE, which returns early on failure and would
    // otherwise leave the process inside a directory about to be deleted.
    QVERIFY(QDir::setCurrent(before));
    // The expected path is canonical, so currentPath must resolve any links in the temporary
    // directory's path.
    QCOMPARE(path, QDir(dir.path()).canonicalPath() + QStringLiteral("/GARVO32.MDB"));
}

QTEST_APPLESS_MAIN(TestPaths)
#include "tst_paths.moc"
