/*
 * Runs the Qt application: initialises the program, sets the default locale from the system's,
 * starts, loops, then stops.
 */
#include "app/program.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Program::InitApplication();
    QLocale::setDefault(Program::ChooseLocale(QLocale::system()));
    Program::Start();
    const int rc = app.exec();
    Program::Stop();
    return rc;
}
