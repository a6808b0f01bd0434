#pragma once
// Windows write into each other's controls by the controls' names, as the program's windows
// always have; these reach a control whatever widget or action carries the name.
#include <QObject>
#include <QString>

namespace Named {
QObject *find(QObject *form, const QString &name);
// Sets the text of an edit, a label or anything with a "text" property; false when absent.
bool setText(QObject *control, const QString &text);
bool setText(QObject *form, const QString &name, const QString &text);
// Enables or disables an action or a widget; false when absent.
bool setEnabled(QObject *control, bool enabled);
bool setEnabled(QObject *form, const QString &name, bool enabled);
}
