#include "platform/kform.h"
#include "platform/dialogs.h"

#include <QCloseEvent>
#include <QShowEvent>

KForm::KForm(const QString &name, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void KForm::Show()
{
    if (isVisible()) {
        BringToFront();
        return;
    }
    show();
}

int KForm::ShowModal()
{
    return Dialogs::showModal(this);
}

void KForm::BringToFront()
{
    raise();
    activateWindow();
}

void KForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void KForm::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    if (!e->spontaneous())
        emit hidden();
}

void KForm::closeEvent(QCloseEvent *e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}
