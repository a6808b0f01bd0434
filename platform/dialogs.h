#pragma once
// The one way the program talks to the user outside its windows: messages, questions,
// prompts, pickers of dates, files, folders and colours, and modal windows.
// Tests switch it to scripted mode: answers are queued in advance and every message is recorded.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

class KForm;
class QDialogButtonBox;
class QMessageBox;

namespace Dialogs {

enum class Kind { Information, Warning, Error, Confirmation, Plain };

// A message with an OK button.
void message(const QString &caption, const QString &text, Kind kind);
inline void info(const QString &text) { message(QStringLiteral("Informasi"), text, Kind::Information); }
inline void warning(const QString &text, const QString &caption = QStringLiteral("Peringatan"))
{
    message(caption, text, Kind::Warning);
}
inline void error(const QString &text) { message(QStringLiteral("Error"), text, Kind::Error); }
// A plain message box, captioned with the application title.
void showMessage(const QString &text);

// The application's error dialog: a database or file error ends the action with its text.
// An InputRefused shows as a warning ("Peringatan") instead.
void applicationError(const std::exception &e);

// Thrown where what the user typed cannot be used; its text is the Indonesian refusal.
struct InputRefused : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Yes/No question; true only on Yes.
bool ask(const QString &caption, const QString &text);

std::optional<QString> input(const QString &caption, const QString &prompt, const QString &value = QString());
std::optional<QString> password(const QString &caption, const QString &prompt);
// Calendar titled "Pilih tanggal" with "&OK" and "Batal".
std::optional<QDate> calendar(const QDate &start, const QString &title = QStringLiteral("Pilih tanggal"));
std::optional<QString> openFile(const QString &caption, const QString &filter, const QString &dir = QString());
std::optional<QString> saveFile(const QString &caption, const QString &filter, const QString &dir = QString());
std::optional<QString> pictureFile(const QString &caption, const QString &filter);
// Files the three pickers above never hand out (the open database's own): choosing one shows a
// warning naming it and counts as cancelled.
void setReservedFiles(std::function<bool(const QString &path)> reserved);
std::optional<QString> folder(const QString &caption, const QString &dir = QString());
std::optional<QColor> color(const QColor &start);

// Shows a window modally and returns its ModalResult once it is hidden.
int showModal(KForm *form);

// Gives the standard buttons their Indonesian captions ("OK", "Ya", "Tidak", "Batal").
void localize(QMessageBox &box);
void localize(QDialogButtonBox &buttons);

// Scripted mode for tests.
struct Recorded
{
    QString kind;    // "message", "question", "input", "password", "calendar", "file", "folder", "color", "modal"
    QString caption;
    QString text;
    QString buttons; // "OK", "Yes/No", ...
};

namespace Script {
void enable();
// Back to real dialogs (a test of a key path through a real message box).
void disable();
bool active();
void reset();
// Queue the answer for the next question or prompt (in order of asking):
// bool for questions, QString for prompts and file/folder dialogs, QDate for calendars,
// QColor for colours; an invalid QVariant() cancels.
void answer(const QVariant &value);
int pendingAnswers();
// Run an action on the named window when it is next shown modally; the action may close it.
void onModal(const QString &formName, std::function<void(KForm *)> action);
int pendingModals();
QList<Recorded> records();
QList<Recorded> messages(); // only the OK-button messages
Recorded lastMessage();
void clearRecords();
} // namespace Script

} // namespace Dialogs
