#pragma once
// A screen opens its connection on the database in use when it loads. Without
// a readable database file it cannot work: the engine's message is shown and
// the program ends, as at login (what was saved before stays saved).

#include "data/database.h"
#include "ui/screen.h"

namespace regist {

// Opens conn on the session's database file. false: the file is gone or is no
// readable database; the user has been told and the program has ended.
bool openAtLoad(ui::Screen& screen, db::Connection& conn);

// An engine error met while the screen loads: told, then the program ends.
void endOnLoadError(ui::Screen& screen, const QString& error);

} // namespace regist
