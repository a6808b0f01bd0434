/*
 * Resolves windows and controls by objectName. window scans the top-level widgets, and find and
 * require search all of a form's descendants. The setters that take a name go through require, so
 * a missing or repeated name is reported, and the setter then gets nullptr and returns false.
 */
#include "platform/named.h"

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <QtDebug>

namespace Named {

void reportUnresolved(const QString &what)
{
    qWarning("Kuvo: unresolved name %s", qPrintable(what));
}

QWidget *window(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QObject *find(QObject *form, const QString &name)
{
    return form ? form->findChild<QObject *>(name) : nullptr;
}

QObject *require(QObject *form, const QString &name)
{
    if (!form) {
        reportUnresolved(QStringLiteral("(no window).") + name);
        return nullptr;
    }
    // findChildren searches recursively, so two controls with the same name anywhere below the
    // form count as two, and the report ends with " (2 controls)".
    const QList<QObject *> found = form->findChildren<QObject *>(name);
    if (found.size() != 1) {
        reportUnresolved(form->objectName() + QLatin1Char('.') + name
                         + (found.isEmpty() ? QString() : QStringLiteral(" (%1 controls)").arg(found.size())));
        return nullptr;
    }
    return found.first();
}

QObject *require(const QString &windowName, const QString &name)
{
    QWidget *w = window(windowName);
    if (!w) {
        reportUnresolved(windowName);
        return nullptr;
    }
    return require(w, name);
}

bool setText(QObject *control, const QString &text)
{
    // setProperty gives false when the object has no declared "text" property, so a control
    // without text reports failure.
    return control && control->setProperty("text", text);
}

bool setText(QObject *form, const QString &name, const QString &text)
{
    return setText(require(form, name), text);
}

bool setEnabled(QObject *control, bool enabled)
{
    // The action is checked first because QAction is not a QWidget; any other kind of object is
    // left untouched and gives false.
    if (auto *a = qobject_cast<QAction *>(control)) {
        a->setEnabled(enabled);
        return true;
    }
    if (auto *w = qobject_cast<QWidget *>(control)) {
        w->setEnabled(enabled);
        return true;
    }
    return false;
}

bool setEnabled(QObject *form, const QString &name, bool enabled)
{
    return setEnabled(require(form, name), enabled);
}

} // namespace Named
