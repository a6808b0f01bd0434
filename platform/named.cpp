#include "platform/named.h"

#include <QAction>
#include <QWidget>

namespace Named {

QObject *find(QObject *form, const QString &name)
{
    return form ? form->findChild<QObject *>(name) : nullptr;
}

bool setText(QObject *control, const QString &text)
{
    return control && control->setProperty("text", text);
}

bool setText(QObject *form, const QString &name, const QString &text)
{
    return setText(find(form, name), text);
}

bool setEnabled(QObject *control, bool enabled)
{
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
    return setEnabled(find(form, name), enabled);
}

} // namespace Named
