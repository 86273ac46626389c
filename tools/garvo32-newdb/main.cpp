// garvo32-newdb: makes a fresh, empty GARVO32.MDB in the current directory
// with the program's tables and views. An existing file is never touched.

#include "common/paths.h"
#include "data/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString name = QString::fromLatin1(kDatabaseFileName);
    const QString path = currentPath(name);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        std::fprintf(stderr, "garvo32-newdb: %s already exists here; nothing was changed.\n", qPrintable(name));
        return 1;
    }
    QString error;
    if (!db::createDatabaseFile(path, &error)) {
        std::fprintf(stderr, "garvo32-newdb: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("garvo32-newdb: created %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return 0;
}
