/*
 * The login window: it builds a form with a user name, a masked password and a Login button,
 * forces the name to capitals as it is typed, and lets Enter walk from name to password to button.
 * Each showing clears the role and the sales operator before anything else. A login passes name
 * and password to FormUsers->VerifyUser. On success it reads the role from the status column of
 * dmKuvo->sqUsers, announces the operator, applies that role's table, keeps the role in the hidden
 * label that CurrentRole reads, and closes with mrOk.
 */
#include "core/login.h"
#include "core/datamodule.h"
#include "core/roles.h"
#include "core/users.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

TFormLogin *FormLogin = nullptr;

TFormLogin::TFormLogin(QWidget *parent)
    : KForm(QStringLiteral("FormLogin"), parent)
{
    setWindowTitle(QStringLiteral("Kuvo - Login"));
    auto *lay = new QFormLayout(this);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    edUsername = new QLineEdit(this);
    edUsername->setObjectName(QStringLiteral("edUsername"));
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*", not the style's dot
    bbtnLogin = new QPushButton(QStringLiteral("Login"), this);
    bbtnLogin->setObjectName(QStringLiteral("bbtnLogin"));
    lbUserAkses = new QLabel(this);
    lbUserAkses->setObjectName(QStringLiteral("lbUserAkses"));
    lbUserAkses->hide();
    lay->addRow(QStringLiteral("Nama user :"), edUsername);
    lay->addRow(QStringLiteral("Password :"), edPassword);
    lay->addRow(bbtnLogin);

    connect(bbtnLogin, &QPushButton::clicked, this, &TFormLogin::bbtnLoginClick);
    // setText moves the cursor to the end and fires textChanged again; the saved position is put
    // back, and the second call finds the text already upper-case, so it stops there.
    connect(edUsername, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = edUsername->cursorPosition();
            edUsername->setText(up);
            edUsername->setCursorPosition(pos);
        }
    });
    edUsername->installEventFilter(this);
    edPassword->installEventFilter(this);
    bbtnLogin->installEventFilter(this);
    FormCreate();
}

void TFormLogin::paintEvent(QPaintEvent *event)
{
    KForm::paintEvent(event);
    // Read once, at the first paint; later changes to the environment have no effect.
    static const bool exitHere = qEnvironmentVariableIsSet("KUVO_EXIT_AT_LOGIN");
    if (!exitHere)
        return;
    // Painted into the window's buffer; show it, close the database cleanly and end.
    QTimer::singleShot(0, [] {
        if (dmKuvo)
            dmKuvo->CloseTable();
        // _Exit runs no destructors or exit handlers, so buffered output is flushed by hand first.
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

void TFormLogin::FormCreate()
{
    edUsername->clear();
    edPassword->clear();
}

bool TFormLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == edUsername)
            edUsernameKeyUp(key);
        else if (watched == edPassword)
            edPasswordKeyUp(key);
    } else if (event->type() == QEvent::KeyPress && watched == bbtnLogin) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the focused button clicks it, and the event is consumed, so the button never
        // handles that key press itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bbtnLogin->click();
            return true;
        }
    }
    return KForm::eventFilter(watched, event);
}

void TFormLogin::FormShow()
{
    // Nobody is logged in until the next successful login: the previous user's name, role
    // and sales operator must not stamp or unlock anything meanwhile.
    Roles::Apply(QString());
    lbUserAkses->clear();
    emit operatorChanged(QString());
    edUsername->clear();
    edPassword->clear();
    edUsername->setFocus();
}

void TFormLogin::edUsernameKeyUp(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        edPassword->setFocus();
}

void TFormLogin::edPasswordKeyUp(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        bbtnLogin->setFocus();
}

void TFormLogin::bbtnLoginClick()
{
    const QString user = edUsername->text();
    // An empty name is ignored without a message.
    if (user.isEmpty())
        return;
    RunAction([&] {
        if (!FormUsers->VerifyUser(user, edPassword->text()))
            return;
        // Read from the current row of sqUsers once VerifyUser returned true; the operator is
        // announced before the role table is applied.
        const QString role = dmKuvo->sqUsers->FieldByName(QStringLiteral("status")).AsString();
        emit operatorChanged(user);
        // A status other than these three applies no role table, so the empty one set by FormShow
        // stays, yet the window still closes with mrOk.
        if (role == QLatin1String("KAS"))
            MenuKasir();
        else if (role == QLatin1String("ADM"))
            MenuAdmin();
        else if (role == QLatin1String("MAN"))
            MenuManager();
        lbUserAkses->setText(role);
        ModalResult = mrOk;
        Close();
    });
}

void TFormLogin::MenuKasir()
{
    Roles::Apply(QStringLiteral("KAS"));
}

void TFormLogin::MenuAdmin()
{
    Roles::Apply(QStringLiteral("ADM"));
}

void TFormLogin::MenuManager()
{
    Roles::Apply(QStringLiteral("MAN"));
}
