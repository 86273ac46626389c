/*
 * Builds a trial screen frmTRIAL with fixed sample data and registers a factory for it with a
 * Desktop. The constructor lays out the form; onClick routes each button to the inherited export,
 * file-dialog, report-print or close services, and onDblClick copies the current row's hidden key
 * into lblPICK. Export and report read the grid and chart back from the form by control name, so
 * they use whatever rows the grid holds when the button is clicked.
 */
#include "trialscreen.h"

#include "ui/desktop.h"

#include <QFile>

namespace trial {

namespace {

class TrialScreen : public ui::Screen {
public:
    explicit TrialScreen(ui::Desktop& d) : Screen(d, QStringLiteral("frmTRIAL"))
    {
        form.caption = QStringLiteral("試験画面");
        form.size = QSize(11400, 6300);
        // Tab stops run grid 0, then the four buttons 1 to 4; the chart and labels take none.
        auto& grid = form.grid("grdLIST").at(120, 120, 6300, 3600).sortable().tab(0);
        grid.header = {QStringLiteral("管理ＮＯ"), QStringLiteral("開催日"), QStringLiteral("氏名"),
                       QStringLiteral("金額"), QStringLiteral("メモ")};
        // Each column has an order that plain text comparison gets wrong.
        grid.rows = {
            {QStringLiteral("0003"), QStringLiteral("2001/06/01"), QStringLiteral("山田"), QStringLiteral("1,500"), QStringLiteral("雨, 強風")},
            {QStringLiteral("0012"), QStringLiteral("2001-06-20"), QStringLiteral("さとう"), QStringLiteral("800"), QStringLiteral("\"優勝\"")},
            {QStringLiteral("0001"), QStringLiteral("2000/12/31"), QStringLiteral("ｻｲﾄｳ"), QStringLiteral("12,000"), QStringLiteral("1行目\n2行目")},
            {QStringLiteral("0100"), QStringLiteral("2001-06-09"), QStringLiteral("アベ"), QString(), QString()},
        };
        // One key per row in row order, since onDblClick picks the key by the currentRow index;
        // the rows also hold a comma, double quotes, a line break and empty cells.
        grid.rowKeys = {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R4")};
        grid.currentRow = 0;

        auto& chart = form.chart("chtTREND").at(6540, 120, 4740, 3600).caption(QStringLiteral("スコア推移"));
        ui::Series score, average;
        score.name = QStringLiteral("スコア");
        average.name = QStringLiteral("平均");
        const QDate days[] = {QDate(2001, 5, 3), QDate(2001, 5, 20), QDate(2001, 6, 9)};
        // The average is the running mean of the scores: 92, (92+88)/2 = 90, then (92+88+85)/3 =
        // 88.333333.
        const double scores[] = {92, 88, 85}, averages[] = {92, 90, 88.333333};
        for (int i = 0; i < 3; ++i) {
            score.add(days[i], scores[i]);
            average.add(days[i], averages[i]);
        }
        chart.series = {score, average};

        form.heading(QStringLiteral("選んだ行：")).at(120, 3900, 1200, 300);
        form.label("lblPICK").at(1320, 3900, 1500, 300).framed();
        form.heading(QStringLiteral("開いたファイル：")).at(3000, 3900, 1700, 300);
        form.label("lblFILE").at(4700, 3900, 6580, 300).framed();
        form.button("cmdCSV").at(120, 5400, 1800, 500).caption(QStringLiteral("CSV出力")).tab(1);
        form.button("cmdOPEN").at(2040, 5400, 1800, 500).caption(QStringLiteral("ファイルを開く")).tab(2);
        form.button("cmdPRT").at(3960, 5400, 1800, 500).caption(QStringLiteral("PRINT")).tab(3);
        form.button("cmdEND").at(9480, 5400, 1800, 500).caption(QStringLiteral("終　　了")).tab(4);
    }

    void onClick(const QString& control) override
    {
        if (control == QLatin1String("cmdCSV"))
            exportCsv(table());
        else if (control == QLatin1String("cmdOPEN"))
            openFile();
        else if (control == QLatin1String("cmdPRT"))
            printReport(report());
        else if (control == QLatin1String("cmdEND"))
            close();
    }

    // The record of the row double-clicked, by its key.
    void onDblClick(const QString& control) override
    {
        const ui::Control& grid = form["grdLIST"];
        // No current row (-1) leaves lblPICK alone, and a currentRow past the last key gives an
        // empty string from value().
        if (control == QLatin1String("grdLIST") && grid.currentRow >= 0)
            form.setText(QStringLiteral("lblPICK"), grid.rowKeys.value(grid.currentRow));
    }

private:
    // The grid as it shows, header row first.
    QVector<QStringList> table() const
    {
        const ui::Control& grid = form["grdLIST"];
        // With the sample data this gives five rows: the header, then four data rows.
        return QVector<QStringList>{grid.header} + grid.rows;
    }

    void openFile()
    {
        const QString file = askOpenFile(QString(), QStringLiteral("CSV (*.csv);;すべてのファイル (*)"));
        // An empty path means Cancel, so the label keeps its text.
        if (file.isEmpty())
            return;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            tell(QStringLiteral("ファイルを読めませんでした。"), true);
            return;
        }
        // Only the first line is read, decoded as UTF-8 and trimmed of its line break; a leading
        // byte order mark is then dropped, so files with and without one show the same text.
        QString first = QString::fromUtf8(f.readLine()).trimmed();
        if (first.startsWith(QChar(0xFEFF)))
            first.remove(0, 1);
        form.setText(QStringLiteral("lblFILE"), first);
    }

    ui::Report report() const
    {
        const ui::Control& grid = form["grdLIST"];
        const ui::Control& chart = form["chtTREND"];
        ui::Report r;
        r.title = QStringLiteral("試験一覧");
        r.headerLines = {QStringLiteral("印刷日：%1").arg(today().toString(Qt::ISODate))};
        r.columns = grid.header;
        r.rows = grid.rows;
        r.footer = QStringLiteral("GARVO32");
        r.chartTitle = chart.text;
        r.chart = chart.series;
        return r;
    }
};

} // namespace

void registerScreens(ui::Desktop& desktop)
{
    desktop.registerScreen(QStringLiteral("frmTRIAL"),
                           [](ui::Desktop& d) { return std::make_unique<TrialScreen>(d); });
}

// Must list the same ids that registerScreens registers.
QStringList screenIds()
{
    return {QStringLiteral("frmTRIAL")};
}

} // namespace trial
