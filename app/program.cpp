#include "app/program.h"
#include "app/forms.h"
#include "app/main.h"
#include "platform/dialogs.h"
#include "platform/gridfit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QStandardPaths>
#include <QWindow>

namespace Program {

void InitApplication()
{
    // No display name: the windows' titles are exactly their captions.
    QApplication::setApplicationName(QStringLiteral("Kuvo 23.6"));
    Dialogs::installTranslation();
    GridFit::InstallElidedTips();
    // The toolbar's pictures come from the Tango icon theme, wherever the desktop looks for themes.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (!paths.contains(dir + QStringLiteral("/icons")))
            paths << dir + QStringLiteral("/icons");
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Tango"));
}

QLocale ChooseLocale(const QLocale &system)
{
    // A fresh machine runs in the C locale; the shop's numbers and dates are Indonesian then.
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Indonesian, QLocale::Indonesia);
    return system;
}

void Create(const QString &workDir)
{
    if (!workDir.isEmpty())
        QDir::setCurrent(workDir);
    CreateForms();
    KForm::SetMainWindow(FormMain);
}

void ShowMain()
{
    FormMain->Show();
    // The login opens over the main window once that is on screen.
    QElapsedTimer waited;
    waited.start();
    while (FormMain->windowHandle() && !FormMain->windowHandle()->isExposed() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    FormMain->repaint();
    FormMain->StartUp();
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
