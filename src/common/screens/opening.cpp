/*
 * Opens a screen's connection when it loads; a failure is told and then ends the program.
 */
#include "common/screens/opening.h"

namespace regist {

bool openAtLoad(ui::Screen& screen, db::Connection& conn)
{
    QString error;
    if (conn.open(screen.databasePath(), &error))
        return true;
    endOnLoadError(screen, error);
    return false;
}

void endOnLoadError(ui::Screen& screen, const QString& error)
{
    screen.tell(error);
    screen.endProgram();
}

} // namespace regist
