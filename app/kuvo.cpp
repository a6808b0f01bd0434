#include "app/program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Program::InitApplication();
    Program::Start();
    const int rc = app.exec();
    Program::Stop();
    return rc;
}
