#pragma once
// An amount typed raw and shown formatted in the same place: the raw entry while it is edited,
// its "#,##0" view otherwise (the fund entry's "Nominal", the stock change's "Nilai (Rp)", the
// payment's "Bayar", the counter's extra discount). Entering the raw entry selects its text, so
// the first digit typed replaces the "0" it starts with instead of following it.
//
//   m_amountField = new AmountField(edmoneyval, edmoneyvalview, {.minus = true});
//   connect(m_amountField, &AmountField::entryLeft, this, &TFormX::edmoneyvalExit);       // calls showView()
//   connect(m_amountField, &AmountField::viewEntered, this, &TFormX::edmoneyvalviewEnter); // calls showEntry()
#include <QObject>
#include <optional>

class QLineEdit;

class AmountField : public QObject
{
    Q_OBJECT
public:
    struct Rule
    {
        bool minus = false;       // a "-" may be typed
        int maxLength = 0;        // 0: as long as the amount limit allows
        bool blankIsZero = false; // an emptied entry counts 0 (else it holds no amount)
    };

    // Owned by the entry; the two fields stay the window's, under their own names.
    AmountField(QLineEdit *entry, QLineEdit *view, Rule rule);

    // The amount the entry holds; none when it holds no number, or one beyond the amount limit.
    std::optional<double> value() const;
    // The amount, or a warning and false: `noNumber` when the entry holds no number, the limit
    // sentence naming `field` when it holds one beyond the limit.
    bool check(const QString &field, const QString &noNumber, double *amount) const;

    // Both fields "0".
    void reset();
    // The view takes the entry's place, showing what the entry holds ('' for no amount).
    void showView();
    // The entry takes the view's place with the focus, its text selected.
    void showEntry();
    // The focus to the entry where it stands, its text selected (a window's first field).
    void focusEntry();

signals:
    // The focus left the entry for another field of its window (not for a message or a menu).
    void entryLeft();
    // The focus reached the view.
    void viewEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_entry;
    QLineEdit *m_view;
    Rule m_rule;
};
