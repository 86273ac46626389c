#pragma once
// Long work of a screen on its database connection (reading every round,
// copying the file): the busy cursor and, past about a second, the progress
// dialog of ui::Busy, kept painted while the engine works through the
// statements of the connection.
//
//     regist::BusyWork work(*this, conn, QStringLiteral("集計しています"));

#include "data/database.h"
#include "ui/screen.h"

namespace regist {

class BusyWork {
public:
    BusyWork(ui::Screen& screen, db::Connection& conn, const QString& what) : busy(screen, what), conn(conn)
    {
        conn.onProgress([this] { busy.step(); });
    }
    ~BusyWork() { conn.onProgress({}); }
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;

    ui::Busy busy;

private:
    db::Connection& conn;
};

} // namespace regist
