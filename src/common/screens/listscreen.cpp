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

bool readRows(const QString& databasePath, const QString& query, ui::Control& grid, QString* error)
{
    db::Connection conn;
    const bool ok = conn.open(databasePath, error) && conn.readAll(query, &grid.header, &grid.rows, error);
    grid.currentRow = grid.rows.isEmpty() ? -1 : 0;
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
    form.grid("DBGrid1").at(kMargin, gridY, w - 2 * kMargin, buttonY - kMargin - gridY).caption(s.caption).tab(0);
    const int endX = w - kMargin - kButtonW;
    form.button("cmdOK").at(endX - 90 - kButtonW, buttonY, kButtonW, kButtonH)
        .caption(QStringLiteral("選　　択")).tip(QStringLiteral("詳細データを表示。")).tab(1);
    form.button("cmdEND").at(endX, buttonY, kButtonW, kButtonH)
        .caption(QStringLiteral("終　　了")).tip(QStringLiteral("画面を閉じる。")).tab(2);
}

// The rows are read once, when the list opens; what is saved meanwhile shows
// the next time the list is opened.
void ListScreen::onLoad()
{
    QString error;
    if (!readRows(databasePath(), setup.query, form["DBGrid1"], &error))
        endOnLoadError(*this, error);
}

// Select works only while there is a row to hand over.
void ListScreen::onActivate()
{
    form["cmdOK"].enabled = !form["DBGrid1"].rows.isEmpty();
}

void ListScreen::onClick(const QString& control)
{
    if (control == QLatin1String("cmdOK"))
        select();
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
    const int col = grid.header.indexOf(setup.keyColumn);
    if (grid.rows.isEmpty() || col < 0)
        return;
    const int row = grid.currentRow >= 0 && grid.currentRow < grid.rows.size() ? grid.currentRow : 0;
    const QString key = grid.rows.at(row).value(col);
    ui::Screen* receiver = setup.showReceiverFirst ? show(setup.receiver) : screen(setup.receiver);
    if (receiver) {
        receiver->form.setText(setup.keyField, key);
        setFocus(setup.receiver, setup.keyField);
        setFocus(setup.receiver, setup.nextField);
    }
    close();
}

} // namespace regist
