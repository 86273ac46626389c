/*
 * Saves a grid's header and rows to a CSV file the user picks; the suggested name is the screen's
 * caption and today's date.
 */
#include "common/screens/gridfile.h"
#include "ui/userfile.h"

#include <QFileInfo>

namespace regist {

void writeGridCsv(ui::Screen& screen, const ui::Control& grid)
{
    // The date is written as yyyyMMdd with no separators.
    const QString suggested = QStringLiteral("%1_%2.csv")
                                  .arg(screen.form.caption, screen.today().toString(QStringLiteral("yyyyMMdd")));
    const QString file = screen.askSaveFile(suggested, QString(), QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty())
        return;
    QString error;
    // The header goes in as the first row, ahead of the data rows.
    if (!ui::writeCsv(file, QVector<QStringList>{grid.header} + grid.rows, &error)) {
        screen.tell(error, true);
        return;
    }
    screen.tell(kCsvWritten + QLatin1Char('\n') + QFileInfo(file).fileName());
}

} // namespace regist
