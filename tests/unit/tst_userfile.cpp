// Files written for the user: CSV for Japanese Excel, and the writer that
// leaves either the whole new file or the old one, never half a file.
#include "ui/userfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestUserFile : public QObject {
    Q_OBJECT

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

private slots:
    void csvQuoting_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << QStringList{"0001", "山田", ""} << QByteArray("0001,山田,\r\n");
        // A field is quoted only when it holds a comma, a quote or a line break. Quotes inside are
        // doubled, so a lone quote becomes four, and every row ends with CRLF.
        QTest::newRow("comma") << QStringList{"1,500"} << QByteArray("\"1,500\"\r\n");
        QTest::newRow("quotes doubled") << QStringList{"a\"b", "\""} << QByteArray("\"a\"\"b\",\"\"\"\"\r\n");
        QTest::newRow("line breaks") << QStringList{"x\ny", "x\r\ny"} << QByteArray("\"x\ny\",\"x\r\ny\"\r\n");
        // Outer blanks, including a full-width space, are kept and do not cause quoting.
        QTest::newRow("blanks kept as they are") << QStringList{" a ", "　"} << QByteArray(" a ,　\r\n");
    }

    void csvQuoting()
    {
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, line);
        // Every output starts with the UTF-8 byte order mark, which csvRowsAndBom shows is written
        // even with no rows.
        QCOMPARE(ui::csvBytes({fields}), QByteArray("\xEF\xBB\xBF") + line);
    }

    void csvRowsAndBom()
    {
        QCOMPARE(ui::csvBytes({}), QByteArray("\xEF\xBB\xBF"));
        QCOMPARE(ui::csvBytes({{"a", "b"}, {"c"}}), QByteArray("\xEF\xBB\xBF" "a,b\r\nc\r\n"));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("kept") << QStringLiteral("メンバー一覧") << QStringLiteral("メンバー一覧");
        // Path separators, wildcards, quotes, angle brackets, bars and tabs each become an
        // underscore, and outer blanks are trimmed. A name left empty becomes GARVO32.
        QTest::newRow("separators and marks") << QStringLiteral(" a/b\\c:d*e?f\"g<h>i|j\tk ") << QStringLiteral("a_b_c_d_e_f_g_h_i_j_k");
        QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("GARVO32");
    }

    void fileNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(ui::fileNameFrom(text), name);
    }

    // A writer that gives up half-way leaves the old file as it was and no
    // temporary file behind; a folder that does not exist is an error message.
    void failureLeavesNoHalfFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("一覧.csv"));
        QString error;
        QVERIFY(ui::writeCsv(path, {{"old"}}, &error));
        const QByteArray before = read(path);

        // The writer puts part of the content out and then returns false with a reason. The error
        // must carry both the Japanese failure message and that reason.
        QVERIFY(!ui::writeUserFile(path, [](QIODevice& out, QString* why) {
            out.write("half of the new");
            *why = QStringLiteral("disk full");
            return false;
        }, &error));
        QVERIFY2(error.contains(QStringLiteral("保存できませんでした")) && error.contains(QStringLiteral("disk full")),
                 qPrintable(error));
        QCOMPARE(read(path), before);
        // Only the target remains in the folder, so no temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("一覧.csv")});

        error.clear();
        // A folder that does not exist fails with the path in the message and creates no file.
        QVERIFY(!ui::writeCsv(dir.filePath(QStringLiteral("missing/x.csv")), {{"a"}}, &error));
        QVERIFY(error.contains(QStringLiteral("missing/x.csv")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/x.csv"))));

        // The byte-array form replaces the old content whole.
        QVERIFY(ui::writeUserFile(path, QByteArray("new"), &error));
        QCOMPARE(read(path), QByteArray("new"));
    }
};

QTEST_APPLESS_MAIN(TestUserFile)
#include "tst_userfile.moc"
