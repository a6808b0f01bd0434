#pragma once
// Payment of the sale in the sales window: type, amount paid, note, then the sale is stored.
#include "platform/kform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class AmountField;

class TFormBayar : public KForm
{
    Q_OBJECT
public:
    explicit TFormBayar(QWidget *parent = nullptr);

    QLineEdit *edTotal;
    QRadioButton *rbtnCASH, *rbtnBANK, *rbtnKredit;
    QLineEdit *ednotes;
    QLabel *lbBayar, *lbKembali;
    QLineEdit *edBayar, *edBayarView, *edKembali;
    QPushButton *bbtnBayar;

    void FormShow() override;

public slots:
    void rbtnCASHClick();
    void rbtnBANKClick();
    void rbtnKreditClick();
    void edBayarKeyUp(int key);
    void edBayarExit();
    void edBayarViewEnter();
    void ednotesKeyUp(int key);
    void bbtnBayarClick();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void setCaptions(bool termin);
    AmountField *m_amountField = nullptr;
    // Upper-case note entry: switched on by the capital-entry setting, and kept from then on.
    bool m_upperNotes = false;
};

extern TFormBayar *FormBayar;
