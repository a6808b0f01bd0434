#include "core/amountfield.h"
#include "core/global.h"
#include "core/numberentry.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Digits, with a "-" in front where the field takes one: a number, whatever its size.
bool wholeNumber(const QString &text, bool minus)
{
    const QString t = text.trimmed();
    const qsizetype from = minus && t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (t.size() == from)
        return false;
    for (qsizetype i = from; i < t.size(); ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

AmountField::AmountField(QLineEdit *entry, QLineEdit *view, Rule rule)
    : QObject(entry)
    , m_entry(entry)
    , m_view(view)
    , m_rule(rule)
{
    Field::Amount(m_entry, m_rule.minus, m_rule.maxLength);
    m_view->setReadOnly(true);
    m_entry->setAlignment(Qt::AlignRight);
    m_view->setAlignment(Qt::AlignRight);
    m_entry->installEventFilter(this);
    m_view->installEventFilter(this);
}

std::optional<double> AmountField::value() const
{
    if (m_rule.blankIsZero && m_entry->text().trimmed().isEmpty())
        return 0.0;
    return NumberEntry::Read(m_entry->text(), NumberEntry::Amount, m_rule.minus);
}

bool AmountField::check(const QString &field, const QString &noNumber, double *amount) const
{
    if (const auto v = value()) {
        *amount = *v;
        return true;
    }
    // What is saved is never negative: the limit is told from 0.
    Dialogs::warning(wholeNumber(m_entry->text(), m_rule.minus) ? NumberEntry::Refusal(field, NumberEntry::Amount)
                                                                 : noNumber);
    return false;
}

void AmountField::reset()
{
    m_entry->setText(QStringLiteral("0"));
    m_view->setText(QStringLiteral("0"));
}

void AmountField::showView()
{
    const auto v = value();
    m_view->setText(v ? Amount::Format(*v) : QString());
    m_view->show();
    m_entry->hide();
}

void AmountField::showEntry()
{
    m_entry->show();
    focusEntry();
    m_view->hide();
}

void AmountField::focusEntry()
{
    m_entry->setFocus();
    m_entry->selectAll();
}

bool AmountField::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // A message, a menu or another window taking the focus is not leaving the field.
    const bool elsewhere = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (watched == m_view && event->type() == QEvent::FocusIn) {
        emit viewEntered();
    } else if (watched == m_entry && event->type() == QEvent::FocusOut) {
        if (!elsewhere && m_entry->isVisible())
            emit entryLeft();
    } else if (watched == m_entry && !elsewhere && reason != Qt::MouseFocusReason) {
        // Reached by Tab or by the program: typing replaces what the entry held. A click keeps
        // its cursor where it fell.
        m_entry->selectAll();
    }
    return false;
}
