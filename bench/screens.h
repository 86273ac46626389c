#pragma once
// Driving screens without windows for the benchmarks: a desktop whose
// message boxes answer OK and whose prints go nowhere, logged in on the
// database file of the current folder with the built-in password.

#include "app/catalogue.h"
#include "ui/desktop.h"
#include "ui/screen.h"

#include <QStringList>

namespace bench {

struct QuietShell : ui::Shell {
    QStringList boxes;
    int reports = 0;
    bool messageBox(ui::Screen*, const QString& text, bool, bool) override
    {
        boxes << text;
        return true;
    }
    QString print(ui::Screen*) override { return {}; }
    QString fileDialog(ui::Screen*, const ui::FileRequest&) override { return {}; }
    QString printReport(ui::Screen*, const ui::Report&) override
    {
        ++reports;
        return {};
    }
    QDate today() override { return QDate(2024, 12, 20); }
    void quit() override {}
};

struct Session {
    QuietShell shell;
    ui::Desktop desk{shell};

    // Logs in; false when the menu did not open.
    bool login()
    {
        app::registerScreens(desk);
        desk.start(QString::fromLatin1(app::kFirstScreen));
        ui::Screen* login = desk.find(QStringLiteral("frmPASSWORD"));
        desk.userEdit(login, QStringLiteral("txtPASS"), QStringLiteral("QERNAX"));
        desk.userClick(login, QStringLiteral("cmdOK"));
        return desk.find(QStringLiteral("frmMENU")) != nullptr;
    }

    // The screen a menu button opens.
    ui::Screen* open(const QString& button)
    {
        desk.userClick(desk.find(QStringLiteral("frmMENU")), button);
        return desk.active();
    }
};

} // namespace bench
