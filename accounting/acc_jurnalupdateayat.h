#pragma once
// "Ayat Jurnal": one manual journal entry of up to six account lines, written once and never
// changed afterwards.
#include "platform/kform.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TFormAccJurnalUpdateAyat : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccJurnalUpdateAyat(QWidget *parent = nullptr);
    ~TFormAccJurnalUpdateAyat() override;

    static constexpr int kLines = 6;

    QLineEdit *edTanggal;
    // The journal date that is written: the moment of creation until a day is chosen.
    QDateTime CalendarDialog1;
    QLineEdit *edkontak, *edKontakNama, *edNoRef, *edKeterangan;
    // Index 0 is line 1.
    QLineEdit *edKode[kLines], *edNamaAkun[kLines];
    QLineEdit *edDebet[kLines], *edKredit[kLines];         // raw amounts, shown while typed in
    QLineEdit *edDebetView[kLines], *edKreditView[kLines]; // formatted views in their place
    QLineEdit *edDebetTotal, *edKreditTotal;
    QPushButton *bbtnSimpan;
    QLabel *Panel1;

    void FormShow() override;

    // Key filters: true when the typed character passes.
    static bool edDebet1KeyPress(QChar key);
    static bool edNoRefKeyPress(QChar key);

public slots:
    void FormCreate();
    void ClearForm();
    void edTanggalDblClick();
    void edkontakDblClick();
    void edkontakKeyUp(int key);
    void edKode1DblClick(int line);
    void edKode1KeyUp(int line, int key);
    void edKode1Exit(int line);
    void edDebet1ViewEnter(int line);
    void edKredit1ViewEnter(int line);
    void edDebet1Exit(int line);
    void edKredit1Exit(int line);
    void edDebet1KeyUp();
    void bbtnSimpanClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lookUpContact();
    void showDate();
    void showAmount(QLineEdit *raw, QLineEdit *view, int line);
    void save();
    int lineOf(QObject *o, QLineEdit *const *edits) const;

    bool m_upper = false; // reference and description typed in upper case
    QList<QWidget *> m_watched;
};

extern TFormAccJurnalUpdateAyat *FormAccJurnalUpdateAyat;
