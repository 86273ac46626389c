#include "common/screens/listscreen.h"
#include "common/screens/opening.h"
#include "data/database.h"

namespace regist {

namespace {
constexpr int kMargin = 60;
constexpr int kCaptionH = 300;
constexpr int kButtonW = 1275;
constexpr int kButtonH = 435;
} // namespace

bool openRows(const QString& databasePath, const ListQuery& query, ui::Control& grid, QString* error)
{
    auto rows = std::make_shared<PagedRows>(query);
    grid.source.reset();
    grid.rows.clear();
    grid.header.clear();
    grid.sortColumn = -1;
    grid.sortDescending = false;
    const bool ok = rows->open(databasePath, &grid.header, error);
    if (ok)
        grid.source = rows;
    grid.currentRow = ok && rows->count() > 0 ? 0 : -1;
    ++grid.rowsVersion;
    return ok;
}

ListScreen::ListScreen(ui::Desktop& d, const ListSetup& s) : Screen(d, s.id), setup(s)
{
    form.caption = s.caption;
    form.size = s.size;
    form.placement = ui::Placement::Center;
    const int w = s.size.width();
    const int h = s.size.height();
    const int buttonY = h - kMargin - kButtonH - 30;
    const int gridY = kMargin + kCaptionH;
    // The grid under its caption bar fills the window above the two buttons,
    // which stand at the bottom right.
    form.heading(s.caption).at(kMargin, kMargin, w - 2 * kMargin, kCaptionH).framed().center()
        .ground(QStringLiteral("#c0c0c0"));
    form.grid("DBGrid1").at(kMargin, gridY, w - 2 * kMargin, buttonY - kMargin - gridY)
        .caption(s.caption).sortable().tab(0);
    const int endX = w - kMargin - kButtonW;
    form.button("cmdOK").at(endX - 90 - kButtonW, buttonY, kButtonW, kButtonH)
        .caption(QStringLiteral("選　　択")).tip(QStringLiteral("詳細データを表示。")).tab(1);
    form.button("cmdEND").at(endX, buttonY, kButtonW, kButtonH)
        .caption(QStringLiteral("終　　了")).tip(QStringLiteral("画面を閉じる。")).tab(2);
    // The CSV button stands left of the other two, on the same line.
    form.button("cmdCSV").at(endX - 2 * (90 + kButtonW), buttonY, kButtonW, kButtonH)
        .caption(QStringLiteral("CSV出力")).tip(QStringLiteral("一覧をCSVファイルに出力。")).tab(3);
}

// The first page of rows is read when the list opens; the rest as the grid
// shows them. What is saved meanwhile may show among the pages read later;
// the number of rows stays what it was at opening until the list is sorted.
void ListScreen::onLoad()
{
    ui::Control& grid = form["DBGrid1"];
    QString error;
    if (!openRows(databasePath(), setup.query, grid, &error)) {
        endOnLoadError(*this, error);
        return;
    }
    grid.rightColumns({setup.numberColumns.cbegin(), setup.numberColumns.cend()});
}

// Select works only while there is a row to hand over.
void ListScreen::onActivate()
{
    form["cmdOK"].enabled = form["DBGrid1"].rowCount() > 0;
}

// The rows read and the connection go with the window.
void ListScreen::onUnload()
{
    ui::Control& grid = form["DBGrid1"];
    grid.source.reset();
    grid.rows.clear();
    ++grid.rowsVersion;
    releaseFreedMemory();
}

void ListScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdOK"))
        select();
    else if (control == QLatin1String("cmdCSV"))
        exportCsv(form["DBGrid1"]);
    else if (control == QLatin1String("cmdEND"))
        close();
}

void ListScreen::onDblClick(const QString& control)
{
    if (control == QLatin1String("DBGrid1")) {
        if (form["cmdOK"].enabled)
            select();
    } else if (control.isEmpty()) {
        printOnBackgroundDblClick();
    }
}

// The key of the current row goes into the receiving screen's key field, and
// the focus moves through that field to the next one, so that the screen's
// own lookup loads the record. Then the list closes.
void ListScreen::select()
{
    const ui::Control& grid = form["DBGrid1"];
    const int col = int(grid.header.indexOf(setup.query.viewKey));
    const int count = grid.rowCount();
    if (count == 0 || col < 0)
        return;
    const int row = grid.currentRow >= 0 && grid.currentRow < count ? grid.currentRow : 0;
    QString error;
    const QString key = grid.rowAt(row, &error).value(col);
    if (!error.isEmpty()) {
        tell(error, true);
        return;
    }
    ui::Screen* receiver = setup.showReceiverFirst ? show(setup.receiver) : screen(setup.receiver);
    if (receiver) {
        receiver->form.setText(setup.keyField, key);
        setFocus(setup.receiver, setup.keyField);
        setFocus(setup.receiver, setup.nextField);
    }
    close();
}

} // namespace regist
