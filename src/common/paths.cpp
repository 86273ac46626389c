/*
 * Joins a folder and a file name into a path, and can take the working directory as the folder.
 */
#include "common/paths.h"

#include <QDir>

QString databaseFilePath(const QString& dir, const QString& fileName)
{
    if (dir.endsWith(u'/') || dir.endsWith(QDir::separator()))
        return dir + fileName;
    return dir + QDir::separator() + fileName;
}

QString currentPath(const QString& fileName)
{
    return databaseFilePath(QDir::currentPath(), fileName);
}
