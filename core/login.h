#pragma once
// The login window: its user name field is the current user, its hidden label the current role.
#include "platform/kform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TFormLogin : public KForm
{
    Q_OBJECT
public:
    explicit TFormLogin(QWidget *parent = nullptr);

    QLineEdit *edUsername;
    QLineEdit *edPassword;
    QPushButton *bbtnLogin;
    QLabel *lbUserAkses;

    QString CurrentUser() const { return edUsername->text(); }
    QString CurrentRole() const { return lbUserAkses->text(); }

    void FormShow() override;

public slots:
    void FormCreate();
    void edUsernameKeyUp(int key);
    void edPasswordKeyUp(int key);
    void bbtnLoginClick();
    // Apply the role table for "KAS", "ADM" and "MAN".
    void MenuKasir();
    void MenuAdmin();
    void MenuManager();

signals:
    // The sales operator: the user who logged in, or nobody while the login is open. The counter
    // sits above core; the shell ties it to this.
    void operatorChanged(const QString &user);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // With KUVO_EXIT_AT_LOGIN set the program ends once this window is painted: the measure
    // of a real start, from exec to the login on screen.
    void paintEvent(QPaintEvent *event) override;
};

extern TFormLogin *FormLogin;
