// Files, charts, reports and sorting in real windows on the offscreen
// platform, worked through the runner's trial screen: a header click sorts the
// grid and shows by which column, a double click still hands over the record
// shown; the chart is a Qt chart with dates on its x axis; the file dialog
// starts at the suggested name and asks before replacing a file; a report
// opens in the print preview, or, with no printer installed, is offered as a
// PDF file; the report's A4 pages.
//
// With GARVO32_SNAPSHOTS set to a folder, the trial screen (a sorted grid and
// a chart) and the report preview are saved there as pictures.

#include "real_desktop.h"
#include "trialscreen.h"
#include "ui/qt/reportprint.h"
#include "ui/qt/snapshot.h"

#include <QAbstractItemModelTester>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include <functional>

namespace {

// Runs `act` on the next modal dialog of type T once it is shown.
template <class T>
void whenModal(std::function<void(T*)> act, int triesLeft = 300)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(d);
        else if (triesLeft > 0)
            whenModal<T>(act, triesLeft - 1);
    });
}

void pressButton(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text || (box->buttonRole(b) == QMessageBox::YesRole && text == QLatin1String("Yes"))) {
            b->click();
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button %1 on \"%2\"").arg(text, box->text())));
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pdfPages(const QByteArray& pdf)
{
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

ui::Report bigReport(int rows)
{
    ui::Report r;
    r.title = QStringLiteral("スコア一覧");
    r.headerLines = {QStringLiteral("期間：2001-01-01～2001-12-31")};
    r.columns = {QStringLiteral("管理ＮＯ"), QStringLiteral("開催日"), QStringLiteral("場所"), QStringLiteral("ＴＯＴＡＬ")};
    for (int i = 1; i <= rows; ++i)
        r.rows << QStringList{QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                              QDate(2001, 1, 1).addDays(i).toString(Qt::ISODate), QStringLiteral("東コース倶楽部"),
                              QString::number(80 + i % 20)};
    r.footer = QStringLiteral("GARVO32");
    return r;
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT

    RealDesktop app;
    ui::qt::ScreenWindow* trial = nullptr;
    QString snapshots = qEnvironmentVariable("GARVO32_SNAPSHOTS");

    template <class W>
    W* control(const char* name) { return app.control<W>(trial, name); }

    void clickHeader(QTableView* t, int section)
    {
        QHeaderView* h = t->horizontalHeader();
        const int x = h->sectionViewportPosition(section) + h->sectionSize(section) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
    }

    QStringList column(QTableView* t, int c)
    {
        QStringList cells;
        for (int r = 0; r < t->model()->rowCount(); ++r)
            cells << t->model()->index(r, c).data().toString();
        return cells;
    }

    // The preview of a print preview dialog, its pages laid out; saved as
    // `picture` when pictures are asked for.
    QPrintPreviewWidget* shownPreview(QPrintPreviewDialog* d, const char* picture)
    {
        auto* preview = d->findChild<QPrintPreviewWidget*>();
        if (!preview)
            return nullptr;
        preview->updatePreview();
        if (!snapshots.isEmpty()) {
            preview->fitInView();
            QCoreApplication::processEvents();
            d->grab().save(QDir(snapshots).filePath(QString::fromLatin1(picture)));
        }
        return preview;
    }

private slots:
    void initTestCase()
    {
        const QString error = app.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        trial::registerScreens(*app.desk);
        app.desk->show(QStringLiteral("frmTRIAL"));
        trial = app.window("frmTRIAL");
        QVERIFY(trial && trial->isVisible());
    }

    void headerClickSorts()
    {
        auto* grid = control<QTableView>("grdLIST");
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QHeaderView* h = grid->horizontalHeader();
        QCOMPARE(h->sortIndicatorSection(), -1);

        clickHeader(grid, 3);
        QCOMPARE(column(grid, 3), (QStringList{"800", "1,500", "12,000", ""}));
        QCOMPARE(h->sortIndicatorSection(), 3);
        QCOMPARE(h->sortIndicatorOrder(), Qt::AscendingOrder);
        clickHeader(grid, 3);
        QCOMPARE(column(grid, 3), (QStringList{"12,000", "1,500", "800", ""}));
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);

        // The first row shown now is record R3.
        const QRect r = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(control<QLabel>("lblPICK")->text(), QStringLiteral("R3"));

        clickHeader(grid, 1);
        QCOMPARE(column(grid, 1), (QStringList{"2000/12/31", "2001/06/01", "2001-06-09", "2001-06-20"}));
        // The record picked stays the current row.
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    void chartShowsSeries()
    {
        auto* view = control<QChartView>("chtTREND");
        QChart* chart = view->chart();
        QCOMPARE(chart->title(), QStringLiteral("スコア推移"));
        QStringList names;
        for (QAbstractSeries* s : chart->series())
            names << s->name();
        QCOMPARE(names, (QStringList{"スコア", "平均"}));
        auto* score = qobject_cast<QLineSeries*>(chart->series().at(0));
        QVERIFY(score);
        QCOMPARE(score->count(), 3);
        QCOMPARE(score->at(2).y(), 85.0);
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(score->at(2).x())).date(), QDate(2001, 6, 9));
        auto* xAxis = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(xAxis);
        QVERIFY(xAxis->min().date() < QDate(2001, 5, 3) && xAxis->max().date() > QDate(2001, 6, 9));

        if (!snapshots.isEmpty())
            QVERIFY(trial->grab().save(QDir(snapshots).filePath(QStringLiteral("frmTRIAL.png"))));

        // A change of the form's series shows at the next refresh.
        QVector<ui::Series>& series = app.desk->find(QStringLiteral("frmTRIAL"))->form["chtTREND"].series;
        const ui::Series average = series.takeLast();
        app.shell.refresh();
        QCOMPARE(chart->series().size(), 1);
        series << average;
        app.shell.refresh();
        QCOMPARE(chart->series().size(), 2);
    }

    // The save dialog starts in the database's folder at the suggested name,
    // and asks before an existing file is replaced.
    void saveDialogWritesCsv()
    {
        const QString target = app.dir.filePath(QStringLiteral("out.csv"));
        QFile::remove(target);
        QString startedAt;
        for (int round = 0; round < 2; ++round) {
            bool asked = false;
            QString told;
            whenModal<QFileDialog>([&](QFileDialog* d) {
                QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
                startedAt = d->selectedFiles().value(0);
                if (round == 1)
                    whenModal<QMessageBox>([&](QMessageBox* box) {
                        asked = true;
                        pressButton(box, QStringLiteral("Yes"));
                    });
                // selectFile leaves the name field alone while it has the focus: type into it.
                d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(target).fileName());
                static_cast<QDialog*>(d)->accept();   // as the dialog's own button does
                whenModal<QMessageBox>([&](QMessageBox* box) {
                    told = box->text();
                    pressButton(box, QStringLiteral("OK"));
                });
            });
            QTest::mouseClick(control<QPushButton>("cmdCSV"), Qt::LeftButton);
            QCOMPARE(asked, round == 1);
            QCOMPARE(told, QStringLiteral("CSVファイルに出力しました。\nout.csv"));
        }
        const QString suggested = QStringLiteral("試験画面_%1.csv").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(QFileInfo(startedAt).absoluteFilePath(), QFileInfo(app.dir.filePath(suggested)).absoluteFilePath());
        QVERIFY(fileBytes(target).startsWith("\xEF\xBB\xBF" "管理ＮＯ,開催日,氏名,金額,メモ\r\n"));

        // Cancelled: nothing happens.
        whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
        QTest::mouseClick(control<QPushButton>("cmdOPEN"), Qt::LeftButton);
        QCOMPARE(control<QLabel>("lblFILE")->text(), QString());
    }

    // With no printer installed the user is told and may save a PDF instead.
    void reportWithoutPrinterOffersPdf()
    {
        app.shell.hasPrinter = [] { return false; };
        const QString pdf = app.dir.filePath(QStringLiteral("試験一覧.pdf"));
        QString question, suggested;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            whenModal<QFileDialog>([&](QFileDialog* d) {
                suggested = QFileInfo(d->selectedFiles().value(0)).fileName();
                static_cast<QDialog*>(d)->accept();   // as the dialog's own button does
            });
            pressButton(box, QStringLiteral("OK"));
        });
        QTest::mouseClick(control<QPushButton>("cmdPRT"), Qt::LeftButton);
        QCOMPARE(question, QStringLiteral("プリンターが設定されていません。PDFファイルに保存しますか？"));
        QCOMPARE(suggested, QStringLiteral("試験一覧.pdf"));
        const QByteArray bytes = fileBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(pdfPages(bytes), 1);
        app.shell.hasPrinter = nullptr;
    }

    void reportPreview()
    {
        app.shell.hasPrinter = [] { return true; };
        int pages = 0;
        bool printAsked = false;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
            QPrintPreviewWidget* preview = shownPreview(d, "report-preview.png");
            QVERIFY(preview);
            pages = preview->pageCount();
            // The tool bar's print button takes no focus: Ctrl+P reaches it from the keyboard.
            whenModal<QPrintDialog>([&](QPrintDialog* p) {
                printAsked = true;
                p->reject();
            });
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            QTest::keyClick(d, Qt::Key_P, Qt::ControlModifier);
            d->reject();
        });
        QTest::mouseClick(control<QPushButton>("cmdPRT"), Qt::LeftButton);
        QCOMPARE(pages, 1);
        QVERIFY(printAsked);
        app.shell.hasPrinter = nullptr;
    }

    // A long table runs over several A4 pages; the chart takes a page of its
    // own when too little room is left under the table; a table may be made
    // to fit a number of rows on its first page. The PDF has the pages
    // of the preview. A printer set to write a PDF file writes it whole or not at all.
    void reportPages()
    {
        const QSize a4(793, 1123);     // 210 by 297 mm at 96 dpi
        const QVector<QImage> one = ui::qt::reportImages(bigReport(3));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.at(0).size(), a4);

        ui::Report r = bigReport(120);
        const int tableOnly = int(ui::qt::reportImages(r).size());
        QVERIFY(tableOnly >= 3);
        ui::Series s;
        s.name = QStringLiteral("ＴＯＴＡＬ");
        for (int i = 0; i < 10; ++i)
            s.add(QDate(2001, 1, 2).addDays(i), 80 + i);
        r.chart = {s};
        const QVector<QImage> pages = ui::qt::reportImages(r);
        QVERIFY(pages.size() == tableOnly || pages.size() == tableOnly + 1);
        for (const QImage& p : pages)
            QCOMPARE(p.size(), a4);

        const QString pdf = app.dir.filePath(QStringLiteral("long.pdf"));
        QCOMPARE(ui::qt::writePdf(pdf, ui::qt::reportPaper(r)), QString());
        QCOMPARE(pdfPages(fileBytes(pdf)), int(pages.size()));

        // A sheet that must stay one page: its rows are made to fit.
        ui::Report sheet = bigReport(60);
        sheet.headerLines << QStringLiteral("開催場所：東コース倶楽部") << QStringLiteral("方式：新ペリア")
                          << QStringLiteral("隠しホール：1,2,3,4,5,6,10,11,12,13,14,15");
        QVERIFY(ui::qt::reportImages(sheet).size() > 1);
        sheet.fitRows = 60;
        QCOMPARE(ui::qt::reportImages(sheet).size(), 1);
        QCOMPARE(ui::qt::reportImages(sheet, 300).size(), 1);
        sheet.rows = bigReport(90).rows;
        QCOMPARE(ui::qt::reportImages(sheet).size(), 2);

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(app.dir.filePath(QStringLiteral("missing/out.pdf")));
        const QString error = ui::qt::printOn(&printer, ui::qt::reportPaper(r));
        QVERIFY2(error.contains(QStringLiteral("保存できませんでした")), qPrintable(error));
        QVERIFY(!QFile::exists(printer.outputFileName()));
    }

    // A screen's image goes to paper as a report does: after the print
    // question, the preview, where the printer is picked (here the PDF file
    // printer); with no printer installed, a PDF file instead. One page, the
    // picture of the window as it shows.
    void screenImagePrints()
    {
        auto* login = app.window("frmPASSWORD");
        auto* pass = app.control<QLineEdit>(login, "txtPASS");
        pass->setFocus();
        QTest::keyClicks(pass, "QERNAX");
        QTest::mouseClick(app.control<QPushButton>(login, "cmdOK"), Qt::LeftButton);
        QTest::mouseClick(app.control<QPushButton>(app.window("frmMENU"), "cmdSCORE"), Qt::LeftButton);
        ui::qt::ScreenWindow* card = app.window("frmSCORE");
        QVERIFY(card);
        auto* date = app.control<QLineEdit>(card, "txtDATE");
        date->setFocus();
        QTest::keyClicks(date, "2001-06-20");

        app.shell.hasPrinter = [] { return true; };
        const QString printed = app.dir.filePath(QStringLiteral("printed.pdf"));
        QString question;
        int pages = 0;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
                QPrintPreviewWidget* preview = shownPreview(d, "frmSCORE-preview.png");
                QVERIFY(preview);
                pages = preview->pageCount();
                d->printer()->setOutputFormat(QPrinter::PdfFormat);
                d->printer()->setOutputFileName(printed);
                preview->print();
                d->accept();
            });
            pressButton(box, QStringLiteral("OK"));
        });
        QTest::mouseClick(app.control<QPushButton>(card, "cmdPRT"), Qt::LeftButton);
        QCOMPARE(question, QStringLiteral("画面イメージをプリンター出力します。"));
        QCOMPARE(pages, 1);
        QByteArray bytes = fileBytes(printed);
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(pdfPages(bytes), 1);

        app.shell.hasPrinter = [] { return false; };
        QString suggested;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            whenModal<QMessageBox>([&](QMessageBox* box) {
                question = box->text();
                whenModal<QFileDialog>([&](QFileDialog* d) {
                    suggested = QFileInfo(d->selectedFiles().value(0)).fileName();
                    static_cast<QDialog*>(d)->accept();
                });
                pressButton(box, QStringLiteral("OK"));
            });
            pressButton(box, QStringLiteral("OK"));
        });
        QTest::mouseClick(app.control<QPushButton>(card, "cmdPRT"), Qt::LeftButton);
        QCOMPARE(question, QStringLiteral("プリンターが設定されていません。PDFファイルに保存しますか？"));
        QCOMPARE(suggested, QStringLiteral("スコア登録.pdf"));
        bytes = fileBytes(app.dir.filePath(suggested));
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(pdfPages(bytes), 1);
        app.shell.hasPrinter = nullptr;
    }
};

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
