// Backups and restores cut short at random moments: the scenario runner plays
// them over and over as a child process and is killed; the recovery that runs
// before the next login then leaves the live file as the newest complete
// database, with no compacted copy and no temporary file beside it.
#include "data/database.h"
#include "data/maintenance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const QString kLive = QStringLiteral("GARVO32.MDB");
const QString kCompacted = QStringLiteral("GARVO32N.MDB");
const QString kBackup = QStringLiteral("GARVO32.BAK");
const QString kReplaced = QStringLiteral("GARVO32O.MDB");

// The members in a database file; -1 when it is missing or no sound database.
int members(const QString& path)
{
    if (!QFileInfo::exists(path) || db::checkIntegrity(path) != db::Integrity::Sound)
        return -1;
    db::Connection c;
    QVector<QStringList> rows;
    if (!c.open(path, nullptr) || !c.exec(QStringLiteral("SELECT count(*) FROM T11_MEMBER"), {}, nullptr, &rows))
        return -1;
    return rows.value(0).value(0).toInt();
}

// A session that adds a member before each backup; with restores, a restore
// follows every backup.
QString scenario(bool withRestores)
{
    QString s = QStringLiteral("type frmPASSWORD.txtPASS QERNAX\nclick frmPASSWORD.cmdOK\nclick frmMENU.cmdDB\n"
                               "expect-any-message\n");
    for (int i = 1; i <= 400; ++i) {
        s += QStringLiteral("sql INSERT INTO T11_MEMBER (MB_CODE) VALUES ('%1')\n").arg(i);
        s += QStringLiteral("answer OK\nclick frmDB.cmdDB(0)\nexpect-any-message\nexpect-any-message\n");
        if (withRestores)
            s += QStringLiteral("answer OK\nclick frmDB.cmdDB(1)\nexpect-any-message\nexpect-any-message\n");
    }
    return s;
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    void killedWorkIsFinishedOrUndone_data()
    {
        QTest::addColumn<bool>("withRestores");
        QTest::newRow("backups") << false;
        QTest::newRow("backups and restores") << true;
    }

    void killedWorkIsFinishedOrUndone()
    {
        QFETCH(bool, withRestores);
        const QString runner = QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/garvo32-scenario");
        if (!QFileInfo(runner).isExecutable())
            QSKIP("the scenario runner is not built");
        QTemporaryDir scripts;
        const QString script = scripts.filePath(QStringLiteral("loop.scn"));
        {
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(scenario(withRestores).toUtf8());
        }
        int interrupted = 0;
        for (int trial = 0; trial < 10; ++trial) {
            QTemporaryDir tmp;
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TMPDIR"), tmp.path());
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            child.setProcessEnvironment(env);
            child.start(runner, {QStringLiteral("--keep"), script});
            QVERIFY(child.waitForStarted());
            QThread::msleep(300 + QRandomGenerator::global()->bounded(900));
            child.kill();
            child.waitForFinished();

            // The runner's working directory is the one that holds the database files.
            QStringList dirs;
            for (const QString& d : QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (!QDir(tmp.filePath(d)).entryList({QStringLiteral("GARVO32*")}, QDir::Files).isEmpty())
                    dirs << d;
            QCOMPARE(dirs.size(), 1);
            const QDir work(tmp.filePath(dirs.first()));
            const db::MaintenanceFiles files{work.filePath(kLive), work.filePath(kCompacted), work.filePath(kBackup),
                                             work.filePath(kReplaced)};
            if (!QFileInfo::exists(files.live) || QFileInfo::exists(files.compacted))
                ++interrupted;
            // Without restores the newest database is the one with the most members.
            int newest = -1;
            for (const QString& p : {files.live, files.compacted, files.backup, files.replaced})
                newest = std::max(newest, members(p));

            const db::Recovery r = db::recoverInterrupted(files);
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
            const int live = members(files.live);
            QVERIFY2(live >= 0, qPrintable(QStringLiteral("trial %1: no sound live file").arg(trial)));
            if (!withRestores)
                QCOMPARE(live, newest);
            QVERIFY(!QFileInfo::exists(files.compacted));
            QVERIFY(work.entryList({kLive + QStringLiteral(".*")}, QDir::Files).isEmpty());
            // A backup runs again.
            QVERIFY(db::compactInto(files.live, files.compacted, nullptr));
        }
        qInfo("%d of 10 kills left a backup or restore to finish or undo", interrupted);
    }
};

QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
