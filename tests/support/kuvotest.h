#pragma once
// Test fixture: a fresh working folder with the delivered database and installed files,
// a program folder of its own, scripted dialogs, and the whole program started in-process.
#include "accounting/posting.h"
#include "platform/dialogs.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>
#include <memory>

class KStringGrid;
class QLineEdit;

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
// The rows of a table.
int count(const QString &table);
// Rows as one text: cells joined with "|", rows with the separator.
QString joined(const QList<QVariantList> &rows, QChar rowSeparator = QLatin1Char(';'));
// The rows of a statement on the workspace's database, cells joined with "|".
QStringList table(const QString &sql, const QVariantList &params = {});

// The data rows of a report grid (row 0, the titles, left out), cells joined with "|": the
// first `columns` columns, or all of them.
QStringList gridRows(const KStringGrid *grid, int columns = -1);
// Empties the edit and types the text into it key by key.
void typeInto(QLineEdit *edit, const QString &text);

// The keyboard alone: each key goes down and comes up where the focus is at that moment. A key
// is written as a key sequence writes it ("Ctrl+Shift+Tab", "F8", "Esc"), or as "type:" and the
// characters typed.
void pressKeys(const QStringList &keys);
// Makes the window the active one, so that the focus and Tab work in it as on a desktop.
void activate(QWidget *window);

// Messages recorded by the dialog layer, as "caption|text".
QStringList messages();
// True when the dialog layer opened the window of this caption modally.
bool opened(const QString &form);

// A golden text of tests/goldens, one entry a line, the closing "|" of each line taken off.
QStringList golden(const QString &name);
// A local date and time as the database stores it.
QVariant julian(int y, int mo, int d, int h, int mi, int s = 0);

// One counter line: code, Enter, quantity, Enter, Enter.
void counterLine(const QString &code, const QString &qty);
inline void counterLine(const QString &code, int qty) { counterLine(code, QString::number(qty)); }
// In the open payment window: cash of the amount, confirmed.
void payCash(const QString &amount);
// The payment window of the next F8 answered with payCash.
void scriptCashPayment(const QString &amount);

// A journal entry of the lines given, by MANAGER, for Posting::Post inside an open write.
Posting::Entry journalEntry(const QDateTime &when, const QString &notes, const QString &contact, const QString &ref,
                            const QVector<Posting::Line> &lines, const QString &category = QStringLiteral("GEN"));

// The counter's settings for tests that sell: default customer CASH, quantities typed, no stock
// check, nothing printed, no drawer pulse.
void quietCounter();

} // namespace KuvoTest
