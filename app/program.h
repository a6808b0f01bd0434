#pragma once
// Starting and stopping the whole program in this process: used by main() and by the tests.
#include <QLocale>
#include <QString>

namespace Program {
// Sets the application's title, icon theme, Qt's own texts in Indonesian and the tips of elided
// list cells; call once after the QApplication exists.
void InitApplication();
// The locale the program runs in, given the system's: Indonesian when the system has none.
QLocale ChooseLocale(const QLocale &system);
// Creates every window in order with the working folder as current folder, then shows the
// main window (which opens the database and asks for the login).
void Start(const QString &workDir = QString());
// The two halves of Start: create the windows, then show the main window.
void Create(const QString &workDir = QString());
void ShowMain();
// Destroys the windows and the data module.
void Stop();
}
