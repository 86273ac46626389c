#pragma once
// The real program in real (offscreen) windows, on a fresh database file in a
// temporary working folder, started at the login screen.

#include "app/catalogue.h"
#include "data/database.h"
#include "ui/desktop.h"
#include "ui/qt/qtshell.h"
#include "ui/qt/window.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

class RealDesktop {
public:
    ~RealDesktop()
    {
        desk.reset();
        if (!oldDir.isEmpty())
            QDir::setCurrent(oldDir);
    }

    // Makes GARVO32.MDB, runs the seed statements on it and starts the program.
    // Returns why it could not, or an empty text.
    QString start(const QStringList& seed = {})
    {
        if (!dir.isValid())
            return QStringLiteral("no temporary folder");
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString path = dir.filePath(QStringLiteral("GARVO32.MDB"));
        QString error;
        {
            db::Connection conn;
            if (!db::createDatabaseFile(path, &error) || !conn.open(path, &error))
                return error;
            for (const QString& sql : seed)
                if (!conn.exec(sql, {}, &error))
                    return error;
        }
        desk = std::make_unique<ui::Desktop>(shell);
        shell.setDesktop(desk.get());
        app::registerScreens(*desk);
        desk->start(QString::fromLatin1(app::kFirstScreen));
        return {};
    }

    // The window of an open screen, or nullptr.
    ui::qt::ScreenWindow* window(const char* id) const
    {
        ui::Screen* s = desk->find(QString::fromLatin1(id));
        return s ? shell.windowOf(s) : nullptr;
    }

    // A control's widget by its name; it must exist and be enabled.
    template <class W>
    W* control(ui::qt::ScreenWindow* w, const char* name) const
    {
        auto* c = w ? w->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        if (!c)
            qFatal("no control %s", name);
        if (!c->isEnabled())
            qFatal("control %s is disabled", name);
        return c;
    }

    QTemporaryDir dir;
    ui::qt::QtShell shell;
    std::unique_ptr<ui::Desktop> desk;

private:
    QString oldDir;
};
