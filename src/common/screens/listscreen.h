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
