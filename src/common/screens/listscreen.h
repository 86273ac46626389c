#pragma once
// A list screen: a read-only grid over a saved query, from which a record is
// picked and handed to its registration screen (the key goes into the key
// field and the focus moves through it, so that the screen's own lookup loads it).
// The rows are read a page at a time (common/screens/listrows.h); a click on
// a column header sorts them, and the whole list can be written to a CSV file.

#include "common/screens/listrows.h"
#include "ui/screen.h"

namespace regist {

struct ListSetup {
    QString id;            // "frmGITIRAN"
    QString caption;       // window and grid caption
    ListQuery query;       // saved query, its key, and the key's table
    QString receiver;      // registration screen
    QString keyField;      // its key field
    QString nextField;     // the field that gets the focus after it
    bool showReceiverFirst = false;
    QSize size;            // twips
    QStringList numberColumns;   // columns of numbers, shown right-aligned
};

// Opens the rows of the saved query behind the grid: the header row gets the
// query's column names, the first page of rows is read, and the first row
// becomes the current one. No statement stays open behind the grid.
// False, with the engine's message, when the file or the query cannot be read.
bool openRows(const QString& databasePath, const ListQuery& query, ui::Control& grid, QString* error);

class ListScreen : public ui::Screen {
public:
    ListScreen(ui::Desktop& d, const ListSetup& setup);
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;
    void onClick(const QString& control) override;
    void onDblClick(const QString& control) override;

private:
    void select();
    ListSetup setup;
};

} // namespace regist
