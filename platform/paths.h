#pragma once
// Where the program finds its files: the working folder is the process's current folder,
// the program folder is the executable's (tests point it at a folder of their own).
#include <QSize>
#include <QString>

namespace Paths {
QString programDir();
void setProgramDir(const QString &dir);
QString programFile(const QString &name);
QString workFile(const QString &name);
// Screen size used for placing windows; tests set it.
QSize screenSize();
void setScreenSize(const QSize &size);
}
