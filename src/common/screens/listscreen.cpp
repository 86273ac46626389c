#include "common/screens/listscreen.h"
#include "data/database.h"

namespace regist {

ListScreen::ListScreen(ui::Desktop& d, const ListSetup& s) : Screen(d, s.id), setup(s)
{
    form.caption = s.caption;
    form.size = s.size;
    form.placement = ui::Placement::Center;
    const int w = s.size.width();
    const int h = s.size.height();
    form.grid("DBGrid1").at(60, 60, w - 120, h - 660).tab(0);
    form.button("cmdOK").at(w - 2 * 1275 - 150, h - 540, 1275, 435)
        .caption(QStringLiteral("選　　択")).tip(QStringLiteral("詳細データを表示。")).tab(1);
    form.button("cmdEND").at(w - 1275 - 60, h - 540, 1275, 435)
        .caption(QStringLiteral("終　　了")).tip(QStringLiteral("画面を閉じる。")).tab(2);
}

void ListScreen::onLoad()
{
    // The rows are read once, when the list opens; the statement is finished at once
    // so that no read lock stays behind while the list is open.
    ui::Control& grid = form["DBGrid1"];
    db::Connection conn;
    QString error;
    if (!conn.open(databasePath(), &error)
        || !conn.readAll(setup.query, &grid.header, &grid.rows, &error)) {
        tell(error);
    }
    grid.currentRow = grid.rows.isEmpty() ? -1 : 0;
    ++grid.rowsVersion;
}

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
