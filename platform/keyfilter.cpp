#include "platform/keyfilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace Field {

namespace {

bool asciiLetterOrDigit(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The rule's characters, whole code points at a time: an emoji is kept or dropped whole,
// never split into half a surrogate pair.
QString filtered(QStringView text, const Rule &rule)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone half of a surrogate pair reads as a value outside Unicode: never printable.
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c))
            c = 0x110000;
        if (!QChar::isPrint(c))
            continue;
        if (QChar::requiresSurrogates(c)) {
            // Characters beyond the basic plane are judged by the rule as a whole: a rule that
            // names its characters never lists them, the printable rule takes them.
            if (!rule.accepts) {
                out.append(QChar::highSurrogate(c));
                out.append(QChar::lowSurrogate(c));
            }
            continue;
        }
        const QChar ch{char16_t(c)};
        if (!rule.accepts || rule.accepts(ch))
            out.append(ch);
    }
    if (rule.upper && rule.upper())
        out = out.toUpper();
    return out;
}

// Cuts to n characters without leaving half a surrogate pair at the end.
void cutTo(QString &s, qsizetype n)
{
    if (s.size() <= n)
        return;
    s.truncate(std::max<qsizetype>(n, 0));
    if (!s.isEmpty() && s.back().isHighSurrogate())
        s.chop(1);
}

const char *const kRuleName = "kuvoFieldRule";

// Watches one field: keeps the text as the program last left it, and cleans every user edit.
class FieldRule : public QObject
{
public:
    FieldRule(QLineEdit *edit, Rule rule)
        : QObject(edit)
        , m_edit(edit)
        , m_rule(std::move(rule))
        , m_previous(edit->text())
    {
        setObjectName(QString::fromLatin1(kRuleName));
        connect(edit, &QLineEdit::textEdited, this, &FieldRule::edited);
        // The text as it stands after every change; the argument may be older than the text
        // when a cleaning happened in between.
        connect(edit, &QLineEdit::textChanged, this, [this] { m_previous = m_edit->text(); });
    }

private:
    void edited(const QString &text)
    {
        if (m_busy)
            return;
        const int cursor = m_edit->cursorPosition();
        QString before = filtered(QStringView(text).left(cursor), m_rule);
        const QString after = filtered(QStringView(text).mid(cursor), m_rule);
        if (m_rule.maxLength > 0) {
            // A stored text longer than the limit stays as it is; an edit only may not grow it further.
            const qsizetype limit = std::max<qsizetype>(m_rule.maxLength, m_previous.size());
            if (before.size() + after.size() > limit)
                cutTo(before, limit - after.size());
        }
        const QString out = before + after;
        if (out == text)
            return;
        m_busy = true;
        m_edit->setText(out);
        m_edit->setCursorPosition(int(before.size()));
        m_busy = false;
    }

    QLineEdit *m_edit;
    Rule m_rule;
    QString m_previous;
    bool m_busy = false;
};

} // namespace

Accepts LettersDigits(const QString &extra)
{
    return [extra](QChar c) { return asciiLetterOrDigit(c.unicode()) || extra.contains(c); };
}

Accepts Digits(const QString &extra)
{
    return [extra](QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || extra.contains(c); };
}

Accepts Printable()
{
    return {};
}

Accepts FromKeyPress(std::function<void(QChar &)> keyPress)
{
    return [keyPress = std::move(keyPress)](QChar c) {
        keyPress(c);
        return !c.isNull();
    };
}

Upper Always()
{
    return [] { return true; };
}

Upper While(const bool *flag)
{
    return [flag] { return *flag; };
}

QString Clean(const QString &text, const Rule &rule)
{
    QString out = filtered(text, rule);
    if (rule.maxLength > 0)
        cutTo(out, rule.maxLength);
    return out;
}

void Apply(QLineEdit *edit, Rule rule)
{
    delete edit->findChild<QObject *>(QString::fromLatin1(kRuleName), Qt::FindDirectChildrenOnly);
    // The rule keeps the length: the field's own limit would cut a paste before it is cleaned.
    edit->setMaxLength(32767);
    new FieldRule(edit, std::move(rule));
}

void Code(QLineEdit *edit, const QString &extra, int maxLength, Upper upper)
{
    Apply(edit, {LettersDigits(extra), maxLength, std::move(upper)});
}

void Text(QLineEdit *edit, Accepts accepts, int maxLength, Upper upper)
{
    Apply(edit, {std::move(accepts), maxLength, std::move(upper)});
}

} // namespace Field

// ---- memo ----

FilteredMemo::FilteredMemo(Field::Rule rule, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_rule(std::move(rule))
{
    // Tab moves on, as in the other fields; a note holds no tab characters.
    setTabChangesFocus(true);
}

QString FilteredMemo::clean(const QString &text) const
{
    // Each line alone: the line breaks themselves always pass.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    Field::Rule perLine = m_rule;
    perLine.maxLength = 0;
    for (QString &l : lines)
        l = Field::Clean(l, perLine);
    return lines.join(QLatin1Char('\n'));
}

void FilteredMemo::insertClean(const QString &text)
{
    QString add = clean(text);
    if (m_rule.maxLength > 0) {
        const qsizetype room = m_rule.maxLength - (toPlainText().size() - textCursor().selectedText().size());
        Field::cutTo(add, room);
    }
    if (!add.isEmpty() || textCursor().hasSelection())
        insertPlainText(add);
}

void FilteredMemo::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    // Control characters (Enter, Tab, Backspace, Delete) edit as usual; every other text is typing.
    const bool typing = !t.isEmpty() && t.at(0).category() != QChar::Other_Control
                        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typing) {
        if (t == QLatin1String("\t")) {
            e->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(e); // editing keys, Enter, shortcuts (paste comes back here)
        return;
    }
    insertClean(t);
    e->accept();
}

void FilteredMemo::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        insertClean(source->text());
}

void FilteredMemo::inputMethodEvent(QInputMethodEvent *e)
{
    if (e->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent preedit(e->preeditString(), e->attributes());
    QPlainTextEdit::inputMethodEvent(&preedit);
    insertClean(e->commitString());
}
