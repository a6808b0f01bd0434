#pragma once
// The settings window: its controls are the settings every other window reads.
#include "platform/kform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

class TFormAppSeting : public KForm
{
    Q_OBJECT
public:
    explicit TFormAppSeting(QWidget *parent = nullptr);

    QTabWidget *PageControl1;

    // "Umum"
    QCheckBox *cbxKontrolStok, *cbxCetakStrukBayar, *cbxCetakDanaMasukKeluar, *cbxCetakDanaHutangPiutang,
        *cbxCetakSuratJalan, *cbxAutoCutPrinter, *cbxBukaLaciUang, *cbxItemArtikelUrutNama, *cbxCompanyInfo,
        *cbxColorCompanyInfo, *cbxAutoBackup, *cbxBlokView, *cbxCenterScreen, *cbxFullScreen, *cbxBarcodeRemoveZero,
        *cbxBarcodeRemoveSpace, *cbxBarcodeRemoveAsterix, *cbxAuto1JualItem, *cbxAutoCalcItemScanned,
        *cbxCapitalEntri, *cbxHargaJualEdit;
    QFrame *pnColorCompanyInfo;
    QColor companyInfoColor() const { return m_companyInfoColor; }
    void setCompanyInfoColor(const QColor &c);

    // "Tambahan 1"
    QLineEdit *edCustDefault, *edcust_name, *edImgApp;
    QPlainTextEdit *memoNoteStrukBayar, *memoStrukDana;
    QCheckBox *cbxlogoCetak;
    QLabel *Image1;
    QComboBox *cmbUrutanData, *cmbCetakIDatauNama;

    // "Tambahan 2"
    QPlainTextEdit *memoTagihanInvoice, *memoSuratJalan;

    // "Alat"
    QLineEdit *edPrinterFeed;
    QComboBox *cbxPrinter, *cbxPrinterStruk;
    QCheckBox *cbxmodeCetakRAW;
    QLineEdit *ledStrukFontSize, *ledInvoiceFontSize, *ledWindowFontSize;
    QListWidget *listStrukFontName;
    QLabel *lbStrukFontNameIdx; // hidden: the font index the documents use
    QLineEdit *ledDeBarcode, *ledKodeBarcode;

    // "Jurnal"
    QLineEdit *edPajakTotal;
    QLineEdit *ledAccCashDrawer, *ledAccBank, *ledAccPiutang, *ledAccInvStock, *ledAccLoseStock, *ledAccUsedStock,
        *ledAccHPP, *ledAccHutang, *ledAccModal, *ledAccPrive, *ledAccPenjualan, *ledAccPenjualanRetur,
        *ledAccPendapatanJasa, *ledAccPotJualJasa, *ledAccPendapatanLainnya, *ledAccBiayaOperasi, *ledAccBiayaGaji,
        *ledAccBiayaLainLain;

    // Shop identity, station prefix and the default password of new and reset users.
    QLineEdit *edCompanyName, *edCompanyAddress, *edCompanyInfo3, *edStationPrefix, *edDefaultPassword;

    QPushButton *bbtnSimpan, *BitBtn1;

    // The station prefix as written at the head of sale and shipment numbers ("01").
    QString StationPrefix() const;

private:
    QColor m_companyInfoColor = Qt::white;
};

extern TFormAppSeting *FormAppSeting;
