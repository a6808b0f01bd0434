#pragma once
// Windows of one layer write into each other's controls by the controls' names (a caller's
// hidden tag, a report opened from another); where a window must reach one above its layer,
// the shell ties them at start instead.
// A name that does not resolve is a programming error: it is reported as
// "Kuvo: unresolved name ..." (tests stop on it), never skipped in silence.
#include <QObject>
#include <QString>

class QWidget;

namespace Named {
// The top-level window with this objectName, or nullptr.
QWidget *window(const QString &name);
// The control of the form with this name; nullptr when absent (no report).
QObject *find(QObject *form, const QString &name);
// The one control of the form with this name; reports and gives nullptr when there is none
// or more than one.
QObject *require(QObject *form, const QString &name);
QObject *require(const QString &window, const QString &name);
// Sets the text of an edit, a label or anything with a "text" property.
bool setText(QObject *control, const QString &text);
bool setText(QObject *form, const QString &name, const QString &text);
// Enables or disables an action or a widget.
bool setEnabled(QObject *control, bool enabled);
bool setEnabled(QObject *form, const QString &name, bool enabled);
// Reports a programming error of names (window, control or handler).
void reportUnresolved(const QString &what);
}

// A control given its name as it is made: `edtgl1 = named(new QLineEdit(this), "edtgl1");`.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
