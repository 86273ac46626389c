// GARVO32: golf score records for a small golf circle.
#include "app/catalogue.h"
#include "ui/desktop.h"
#include "ui/qt/qtshell.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: garvo32 [--version | --help]\n"
    "\n"
    "GARVO32 keeps the golf records of a small golf circle. It opens the database\n"
    "file GARVO32.MDB in the current folder; garvo32-newdb makes a fresh one there.\n"
    "garvo32-start (the desktop menu's entry) starts it in the user's data folder,\n"
    "$XDG_DATA_HOME/garvo32 (by default ~/.local/share/garvo32), and makes the\n"
    "database there on the first start.\n"
    "\n"
    "  --version  print the version and end\n"
    "  --help     print this text and end\n";

// The options that answer on the terminal: they open no window and need no display.
// Returns the exit code, or -1 when the program is to start.
int answerOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("GARVO32 %s\n", GARVO32_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const int code = answerOption(argc, argv); code >= 0)
        return code;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GARVO32"));
    QApplication::setApplicationVersion(QStringLiteral(GARVO32_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.garvo32.garvo32"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("garvo32"), QIcon(QStringLiteral(":/icons/garvo32.png"))));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    // Qt's own dialogs (file names, printing, the print preview) speak Japanese like the screens.
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtJapanese);

    ui::qt::QtShell shell;
    ui::Desktop desktop(shell);
    shell.setDesktop(&desktop);
    app::registerScreens(desktop);
    desktop.start(QString::fromLatin1(app::kFirstScreen));
    if (desktop.ended())
        return 0;
    return app.exec();
}
