/*
 * Function-local statics hold the overrides that tests set. An empty folder or an invalid,
 * default-built size means there is no override, so the executable's folder and the primary screen
 * are used instead.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace Paths {
namespace {
QString &programOverride()
{
    static QString dir;
    return dir;
}
QSize &screenOverride()
{
    static QSize size;
    return size;
}
} // namespace

QString programDir()
{
    if (!programOverride().isEmpty())
        return programOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramDir(const QString &dir)
{
    programOverride() = dir;
}

QString programFile(const QString &name)
{
    return QDir(programDir()).filePath(name);
}

QString workFile(const QString &name)
{
    return QDir::current().filePath(name);
}

QSize screenSize()
{
    if (screenOverride().isValid())
        return screenOverride();
    if (auto *s = QGuiApplication::primaryScreen())
        return s->size();
    // Fallback size when Qt reports no primary screen.
    return QSize(1024, 768);
}

void setScreenSize(const QSize &size)
{
    screenOverride() = size;
}
} // namespace Paths
