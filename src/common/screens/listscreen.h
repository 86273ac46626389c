#pragma once
// A list screen: a read-only grid over a saved query, from which a record is
// picked and handed to its registration screen (the key goes into the key
// field and the focus moves through it, so that the screen's own lookup loads it).

#include "ui/screen.h"

namespace regist {

struct ListSetup {
    QString id;            // "frmGITIRAN"
    QString caption;       // window and grid caption
    QString query;         // saved query (view)
    QString keyColumn;     // column handed over
    QString receiver;      // registration screen
    QString keyField;      // its key field
    QString nextField;     // the field that gets the focus after it
    bool showReceiverFirst = false;
    QSize size;            // twips
};

// Reads every row of the saved query into the grid: the header row gets the
// query's column names, the rows its values as text in the query's order, and
// the first row becomes the current one. The statement is finished before this
// returns, so no read stays open behind the grid to block other screens' saves.
// False, with the engine's message, when the file or the query cannot be read.
bool readRows(const QString& databasePath, const QString& query, ui::Control& grid, QString* error);

class ListScreen : public ui::Screen {
public:
    ListScreen(ui::Desktop& d, const ListSetup& setup);
    void onLoad() override;
    void onActivate() override;
    void onClick(const QString& control) override;
    void onDblClick(const QString& control) override;

private:
    void select();
    ListSetup setup;
};

} // namespace regist
