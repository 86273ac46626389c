#pragma once
// The database maintenance screen: one backup generation of the database file,
// made with compaction, the restore from it, and the repair of the file in place.
// The file work itself is in data/maintenance.
#include "ui/screen.h"

namespace app {

class DbMaintenanceScreen : public ui::Screen {
public:
    explicit DbMaintenanceScreen(ui::Desktop& d);
    void onClick(const QString& control) override;
    void onDblClick(const QString& control) override;

private:
    void backup();
    void restore();
    void repair();
    bool swapIn(const QString& incoming, const QString& putAside);
    void upgradeRestoredFile();
    // False, after telling the user, while a screen other than the menu and
    // this one is open: it may hold the database file, and its later saves
    // would go to the file under its new name.
    bool otherScreensClosed();
};

// Finishes or undoes a backup, restore or repair that was cut short, on the
// files beside the database in the current directory, and tells the user
// (through screen) what was done. Nothing is told when nothing was cut short.
void recoverInterruptedMaintenance(ui::Screen& screen);

} // namespace app
