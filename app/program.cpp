#include "app/program.h"
#include "app/forms.h"
#include "app/main.h"

#include <QApplication>
#include <QDir>

namespace Program {

void InitApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kuvo 23.6"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kuvo 23.6"));
}

void Create(const QString &workDir)
{
    if (!workDir.isEmpty())
        QDir::setCurrent(workDir);
    CreateForms();
}

void ShowMain()
{
    FormMain->Show();
}

void Start(const QString &workDir)
{
    Create(workDir);
    ShowMain();
}

void Stop()
{
    DestroyForms();
}

} // namespace Program
