#include "core/login.h"

#include <QFormLayout>

TFormLogin *FormLogin = nullptr;

TFormLogin::TFormLogin(QWidget *parent)
    : KForm(QStringLiteral("FormLogin"), parent)
{
    setWindowTitle(QStringLiteral("Kuvo - Login"));
    auto *lay = new QFormLayout(this);
    edUsername = new QLineEdit(this);
    edUsername->setObjectName(QStringLiteral("edUsername"));
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    bbtnLogin = new QPushButton(QStringLiteral("Login"), this);
    bbtnLogin->setObjectName(QStringLiteral("bbtnLogin"));
    lbUserAkses = new QLabel(this);
    lbUserAkses->setObjectName(QStringLiteral("lbUserAkses"));
    lbUserAkses->hide();
    lay->addRow(QStringLiteral("Nama user :"), edUsername);
    lay->addRow(QStringLiteral("Password :"), edPassword);
    lay->addRow(bbtnLogin);
}
