/*
 * Carries a screen's services out through its desktop. Focus, showing and closing screens, and
 * ending the program go to the desktop; message boxes, today's date, file dialogs, printing and
 * busy feedback go to the desktop's shell. Session values are read from text fields of the open
 * "frmMENU" screen, so they are empty when that screen is not open. Both public CSV exports pass a
 * row-reading function to one private routine, which asks for a file, writes the rows under a Busy
 * and then tells the user how it went.
 */
#include "ui/screen.h"
#include "ui/desktop.h"
#include "ui/userfile.h"

#include <QDir>
#include <QFileInfo>

namespace ui {

namespace {
const QString kPrintQuestion = QStringLiteral("画面イメージをプリンター出力します。");
const QString kCsvWritten = QStringLiteral("CSVファイルに出力しました。");
}

Screen::Screen(Desktop& d, const QString& id) : desktop(d)
{
    form.id = id;
}

Screen::~Screen() = default;

void Screen::tell(const QString& text, bool exclamation)
{
    desktop.shell().messageBox(this, text, false, exclamation);
}

bool Screen::ask(const QString& text, bool exclamation)
{
    return desktop.shell().messageBox(this, text, true, exclamation);
}

void Screen::setFocus(const QString& control)
{
    desktop.requestFocus(this, control);
}

void Screen::setFocus(const QString& screenId, const QString& control)
{
    // When no open screen has that id, nothing happens; closeScreen behaves the same way.
    if (Screen* s = desktop.find(screenId))
        desktop.requestFocus(s, control);
}

void Screen::setFocusSelected(const QString& control)
{
    // The name goes into the form before the focus request, so it is already set when the focus
    // arrives.
    form.selectOnFocus = control;
    setFocus(control);
}

Screen* Screen::show(const QString& screenId)
{
    return desktop.show(screenId);
}

Screen* Screen::screen(const QString& screenId) const
{
    return desktop.find(screenId);
}

void Screen::close()
{
    desktop.close(this);
}

void Screen::closeScreen(const QString& screenId)
{
    if (Screen* s = desktop.find(screenId))
        desktop.close(s);
}

void Screen::endProgram()
{
    desktop.endProgram();
}

QDate Screen::today() const
{
    return desktop.shell().today();
}

QString Screen::databasePath() const
{
    const Screen* menu = desktop.find(QStringLiteral("frmMENU"));
    return menu ? menu->form.text(QStringLiteral("txtDB")) : QString();
}

QString Screen::accountType() const
{
    const Screen* menu = desktop.find(QStringLiteral("frmMENU"));
    return menu ? menu->form.text(QStringLiteral("txtACCOUNT")) : QString();
}

void Screen::printImage()
{
    const QString why = desktop.shell().print(this);
    if (!why.isEmpty())
        tell(why, true);
}

void Screen::printWithQuestion()
{
    if (ask(kPrintQuestion))
        printImage();
}

void Screen::printOnBackgroundDblClick()
{
    // Only the exact text "SYSTEM" prints. With no menu open the account type is empty, so a
    // double click does nothing.
    if (accountType() == QLatin1String("SYSTEM"))
        printWithQuestion();
}

FileRequest Screen::fileRequest(bool save, const QString& suggestedName, const QString& folder,
                                const QString& filter) const
{
    FileRequest r;
    r.save = save;
    r.suggestedName = suggestedName;
    r.filter = filter;
    r.folder = folder;
    // Folder order: the given folder, else the database file's folder, else the working directory.
    // A database at "C:/data/x.mdb" gives "C:/data".
    if (r.folder.isEmpty()) {
        const QString db = databasePath();
        r.folder = db.isEmpty() ? QDir::currentPath() : QFileInfo(db).absolutePath();
    }
    return r;
}

QString Screen::askSaveFile(const QString& suggestedName, const QString& folder, const QString& filter)
{
    return desktop.shell().fileDialog(this, fileRequest(true, suggestedName, folder, filter));
}

QString Screen::askOpenFile(const QString& folder, const QString& filter)
{
    return desktop.shell().fileDialog(this, fileRequest(false, QString(), folder, filter));
}

bool Screen::exportCsv(const QVector<QStringList>& rows)
{
    // Each row is copied by index, so reading can never fail.
    return exportCsv(int(rows.size()), [&](int i, QStringList* row, QString*) {
        *row = rows.at(i);
        return true;
    });
}

bool Screen::exportCsv(const Control& grid)
{
    // One more row than the grid holds, because row 0 is the header. Row i after it is the grid's
    // row i - 1, and a read error left in why stops the write.
    return exportCsv(grid.rowCount() + 1, [&](int i, QStringList* row, QString* why) {
        if (i == 0) {
            *row = grid.header;
            return true;
        }
        *row = grid.rowAt(i - 1, why);
        return why->isEmpty();
    });
}

bool Screen::exportCsv(int count, const CsvRow& rowAt)
{
    // The suggested name is fileNameFrom(caption), an underscore, today's date as yyyyMMdd, then
    // ".csv".
    const QString suggested = QStringLiteral("%1_%2.csv").arg(fileNameFrom(form.caption),
                                                              today().toString(QStringLiteral("yyyyMMdd")));
    const QString file = askSaveFile(suggested, QString(), QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty())
        return false;
    QString error;
    bool written = false;
    {
        Busy busy(*this, QStringLiteral("CSVファイルを出力しています。"));
        written = writeCsv(file, count, rowAt, &error, [&busy](qint64 done, qint64 all) { busy.step(done, all); });
    }
    if (!written) {
        tell(error, true);
        return false;
    }
    // The message gives the file's name only, not its folder.
    tell(kCsvWritten + QLatin1Char('\n') + QFileInfo(file).fileName());
    return true;
}

void Screen::printReport(const Report& report)
{
    const QString why = desktop.shell().printReport(this, report);
    if (!why.isEmpty())
        tell(why, true);
}

Busy::Busy(Screen& s, const QString& what) : screen(s)
{
    screen.desktop.shell().busyBegin(&screen, what);
}

Busy::~Busy()
{
    screen.desktop.shell().busyEnd();
}

void Busy::step(qint64 done, qint64 total)
{
    screen.desktop.shell().busyStep(done, total);
}

} // namespace ui
