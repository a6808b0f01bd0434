#pragma once
// The shipment editor: a new shipment for a sale number, or the correction of the recipient
// and the shipping date of one; mode "new" or "edit" in edOP, set by the shipments list.
#include "platform/kform.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

class TFormPengirimanUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormPengirimanUpdate(QWidget *parent = nullptr);

    QLineEdit *edtnumber, *edTglKirim, *edNamaKirim, *edAlamatKirim, *edTelpKirim, *edKetKirim;
    QLineEdit *edNoPengiriman, *edOP; // hidden
    QLabel *lbnotakirim;
    QPushButton *bbtnSimpan;
    // The shipping date of a new shipment.
    QDate CalendarDialog1;

    // A date typed or shown in the regional short format, at 00:00 (a date and time in the
    // regional format is read with its time); a two-digit year is read within the years
    // around today. Empty when the text is no date.
    static std::optional<QDateTime> ReadDate(const QString &text);

    void FormShow() override;

public slots:
    void edTglKirimDblClick();
    void bbtnSimpanClick();

private:
    void save();
};

extern TFormPengirimanUpdate *FormPengirimanUpdate;
