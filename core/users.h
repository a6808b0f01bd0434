#pragma once
// The users window (add, delete, reset a password), the password check of the login and the
// writers of the user table.
#include "platform/kform.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

class QueryModel;

namespace Users {
// The password that built-in, new and reset users get (a setting).
QString DefaultPassword();
// The stored form of a password: lower-case hexadecimal MD5.
QString Digest(const QString &password);
// Writers; each commits. Values are bound, so no name can change what a statement does.
void Add(const QString &name, const QString &role);
void Delete(const QString &name);
void ResetPassword(const QString &name);
// Sets the user's password; true only when exactly that one row changed (nothing is kept otherwise).
bool ChangePassword(const QString &name, const QString &password);
} // namespace Users

class TFormUsers : public KForm
{
    Q_OBJECT
public:
    explicit TFormUsers(QWidget *parent = nullptr);

    QMenuBar *MainMenu1;
    QAction *MenuTambah, *MenuReset, *MenuHapus;
    QTableView *DBGrid1;
    QWidget *PanelUser;
    QLineEdit *edusername;
    QRadioButton *rbtnKasir, *rbtnAdmin, *rbtnManager;
    QPushButton *bbtnSimpan;
    QLabel *Label1;

    // The login's check; shows its own warnings. On success the shared user list stands on the user.
    bool VerifyUser(const QString &name, const QString &password);
    void OpenUsers();
    // Name of the user selected in the list (empty when none).
    QString SelectedUser();

    void FormShow() override;

public slots:
    void FormClick();
    void MenuTambahClick();
    void bbtnSimpanClick();
    void MenuHapusClick();
    void MenuResetClick();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hidePanel();
    void selectUser(const QString &name);
    QueryModel *m_model;
};

extern TFormUsers *FormUsers;
