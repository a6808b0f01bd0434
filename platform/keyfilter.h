#pragma once
// The key filters of the entry fields, holding for text however it arrives: typed, pasted with
// the keys or the context menu, dropped, or composed by an input method. Characters a field's
// rule refuses are dropped, letters are upper-cased while the rule asks for it, and a user's
// edit never makes the text longer than the field's limit. Text the program writes (setText,
// a picker's write-back, a stored record) is left exactly as written.
//
// One helper per kind of field:
//   Field::Code(edit, "-.", 20, upper)       ASCII letters, digits and the listed characters
//   Field::Text(edit, Field::Printable(), 40, upper)   free text without control characters
// For a multi-line note there is FilteredMemo. Amount and quantity fields, whose limits are the
// program's, are put on by core/numberentry.h (Field::Amount, Field::Quantity), which also
// checks what a number field holds when it is used.
#include <QPlainTextEdit>
#include <QString>
#include <functional>

class QLineEdit;

namespace Field {

// Whether one character may enter the field.
using Accepts = std::function<bool(QChar)>;
// Whether letters are upper-cased now (read at every edit, so a setting can switch it).
using Upper = std::function<bool()>;

struct Rule
{
    Accepts accepts;   // empty: every printable character
    int maxLength = 0; // 0: no limit
    Upper upper;       // empty: letters stay as typed
};

// ASCII letters A to Z and a to z, digits, and the characters of extra.
Accepts LettersDigits(const QString &extra = QString());
// Digits, and the characters of extra.
Accepts Digits(const QString &extra = QString());
// Every printable character: letters of any script, emoji, punctuation; no control or
// formatting characters (NUL, ESC, tab, line breaks, direction overrides).
Accepts Printable();
// A window's own key handler of the form "blank the key to refuse it".
Accepts FromKeyPress(std::function<void(QChar &)> keyPress);
// Always upper-case; upper-case while *flag is true.
Upper Always();
Upper While(const bool *flag);

// Puts the rule on the field (replacing a rule set before).
void Apply(QLineEdit *edit, Rule rule);
void Code(QLineEdit *edit, const QString &extra, int maxLength = 0, Upper upper = {});
void Text(QLineEdit *edit, Accepts accepts = Printable(), int maxLength = 0, Upper upper = {});

// What the rule makes of a text (tests and readers of files use it too).
QString Clean(const QString &text, const Rule &rule);

} // namespace Field

// A memo whose typed, pasted and dropped text passes a rule; line breaks always pass.
// Text the program puts in with setPlainText is kept as it is.
class FilteredMemo : public QPlainTextEdit
{
public:
    explicit FilteredMemo(Field::Rule rule, QWidget *parent = nullptr);
    void setRule(Field::Rule rule) { m_rule = std::move(rule); }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    QString clean(const QString &text) const;
    void insertClean(const QString &text);
    Field::Rule m_rule;
};
