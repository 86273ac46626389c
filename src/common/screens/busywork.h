#pragma once
// Long work of a screen on the database (reading every round, copying or
// checking the file): the busy cursor and, past about a second, the progress
// dialog of ui::Busy, kept painted while the engine works through the
// statements of any connection.
//
//     regist::BusyWork work(*this, QStringLiteral("集計しています。"));

#include "data/database.h"
#include "ui/screen.h"

namespace regist {

class BusyWork {
public:
    BusyWork(ui::Screen& screen, const QString& what) : busy(screen, what), progress([this] { busy.step(); }) {}

    ui::Busy busy;

private:
    db::ProgressScope progress;
};

} // namespace regist
