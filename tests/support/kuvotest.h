#pragma once
// Test fixture: a fresh working folder with the delivered database and installed files,
// a program folder of its own, scripted dialogs, and the whole program started in-process.
#include "platform/dialogs.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>
#include <memory>

namespace KuvoTest {

class Workspace
{
public:
    // Copies the delivered kuvo.sdb (unless withDatabase is false) and the installed files.
    explicit Workspace(bool withDatabase = true);
    ~Workspace();
    QString work() const { return m_work; }
    QString program() const { return m_program; }
    QString workFile(const QString &name) const;
    QString programFile(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QString m_work, m_program, m_oldCwd;
};

// Starts the program on the workspace. With a user name given, the login at start is answered
// with it (and the password), so the program is ready for that user.
void startProgram(const Workspace &ws, const QString &user = QString(), const QString &password = QStringLiteral("908172"));
void stopProgram();
// Logs in through the login window as a user would.
void login(const QString &user, const QString &password = QStringLiteral("908172"));

// Reads the committed state of the workspace's database through a connection of its own.
QVariant scalar(const QString &sql, const QVariantList &params = {});
QList<QVariantList> rows(const QString &sql, const QVariantList &params = {});
// Runs a statement on the workspace's database outside the program (for fixtures).
void exec(const QString &sql, const QVariantList &params = {});
QString integrityCheck();

// Messages recorded by the dialog layer, as "caption|text".
QStringList messages();

// The counter's settings for tests that sell: default customer CASH, quantities typed, no stock
// check, nothing printed, no drawer pulse.
void quietCounter();

} // namespace KuvoTest
