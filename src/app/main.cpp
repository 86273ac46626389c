// GARVO32: golf score records for a small golf circle.
#include "app/catalogue.h"
#include "ui/desktop.h"
#include "ui/qt/qtshell.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GARVO32"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));

    ui::qt::QtShell shell;
    ui::Desktop desktop(shell);
    shell.setDesktop(&desktop);
    app::registerScreens(desktop);
    desktop.start(QString::fromLatin1(app::kFirstScreen));
    if (desktop.ended())
        return 0;
    return app.exec();
}
