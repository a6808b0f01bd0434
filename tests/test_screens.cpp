#include "support/kuvotest.h"
#include "app/main.h"
#include "core/login.h"
#include "platform/paths.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
using namespace KuvoTest;

class TestScreens : public QObject
{
    Q_OBJECT
private slots:
    void shots();
};

static QList<KForm *> forms()
{
    QList<KForm *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<KForm *>(w))
            out << f;
    return out;
}

void TestScreens::shots()
{
    Paths::setScreenSize(QSize(1366, 768));
    Workspace ws;
    startProgram(ws, "MANAGER");
    QStringList seen;
    auto grabAll = [&](const QString &via) {
        for (KForm *f : forms()) {
            if (!f->isVisible() || (f->objectName() == "FormMain" && via != "start"))
                continue;
            const QRect g = f->geometry();
            qInfo("%s via %s: %d,%d %dx%d", qPrintable(f->objectName()), qPrintable(via), g.x(), g.y(), g.width(), g.height());
            f->grab().save("/tmp/shots/" + f->objectName() + ".png");
            if (auto *tabs = f->findChild<QTabWidget *>())
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    QApplication::processEvents();
                    f->grab().save("/tmp/shots/" + f->objectName() + "_" + QString::number(i) + ".png");
                }
            seen << f->objectName();
            if (f->objectName() != "FormMain")
                f->hide();
        }
    };
    grabAll("start");
    QList<QAction *> acts;
    for (QAction *m : FormMain->MainMenu1->actions())
        if (m->menu())
            for (QAction *a : m->menu()->actions())
                if (!a->isSeparator())
                    acts << a;
    for (QAction *a : acts) {
        if (a->objectName() == "MenuKeluar")
            continue;
        a->trigger();
        QApplication::processEvents();
        grabAll(a->objectName());
        if (FormLogin->isVisible() || !FormMain->MenuStok->isEnabled()) { FormLogin->show(); login("MANAGER"); }
    }
    for (KForm *f : forms())
        if (!seen.contains(f->objectName())) {
            f->Show();
            QApplication::processEvents();
            grabAll("Show");
        }
    qInfo() << messages();
    stopProgram();
}

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
