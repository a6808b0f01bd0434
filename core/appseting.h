#pragma once
// The settings window: its controls are the settings every other window reads.
#include "platform/kform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

class QHBoxLayout;

// Up-down arrows beside a number edit: each step keeps the number within [min, max].
class KUpDown : public QWidget
{
    Q_OBJECT
public:
    KUpDown(QLineEdit *associate, int min, int max, QWidget *parent = nullptr);
    void StepBy(int delta);
    QToolButton *btnUp, *btnDown;

private:
    QLineEdit *m_edit;
    int m_min, m_max;
};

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
    KUpDown *udPrinterFeed, *udStrukFontSize, *udInvoiceFontSize;

    // The station prefix as written at the head of sale and shipment numbers ("01").
    QString StationPrefix() const;

    // Files: the main settings and the shop file live in the working folder, the rest beside the program.
    static constexpr const char *SettingsFile = "appstg.cfg";
    static constexpr const char *ShopFile = "appshop.cfg";
    static constexpr const char *NoteStrukFile = "appstgstrk.cfg";
    static constexpr const char *NoteDanaFile = "appstgstrkdna.cfg";
    static constexpr const char *NoteInvoiceFile = "appstginv.cfg";
    static constexpr const char *NoteSuratJalanFile = "appstgdlvrlist.cfg";
    static constexpr const char *LogoFile = "pic2prn.bmp";
    static constexpr const char *FontListFile = "appfont.txt";

    void FormCreate();
    void FormShow() override;
    void OpenSeting();
    // False when a file could not be written (the message has been shown, the window stays open).
    bool SaveSeting();

    // The logo picture shown in Image1 (a null image when there is none); a picture loaded from
    // a file keeps its own format, so a monochrome bitmap stays monochrome when saved again.
    QImage Logo() const;
    // Loads a picture file into Image1; false when it cannot be read.
    bool LoadLogo(const QString &fileName);

    // Font name for documents: the entry at lbStrukFontNameIdx, else the first entry.
    QString StrukFontName() const;
    // The number fields within their ranges; otherwise a warning naming the field and false.
    bool CheckNumbers() const;

    // Switch the printer layer to the chosen printer before a job, when it is not in use already.
    // False when the layer refused (it has shown why); the caller prints nothing then.
    bool SelectReceiptPrinter();
    bool SelectReportPrinter();
    // The report printer's name for the report engine: the installed printer at the chosen
    // position, else the typed text (which the engine then refuses as not installed).
    QString ReportPrinterName() const;

    // Colour text as the settings file holds it: a standard identifier ("clWhite") for a standard
    // colour, else "$00BBGGRR". Reading also accepts plain and "0x" numbers.
    static QString ColorToString(const QColor &c);
    static std::optional<QColor> StringToColor(const QString &text);

    // Key filters: Key is cleared when the key is not accepted.
    void edCustDefaultKeyPress(QChar &Key);
    void edPrinterFeedKeyPress(QChar &Key);
    void ledStrukFontSizeKeyPress(QChar &Key);
    void memoNoteStrukBayarKeyPress(QChar &Key);

public slots:
    void bbtnSimpanClick();
    void BitBtn1Click();
    void cbxCenterScreenMouseUp();
    void cbxFullScreenMouseUp();
    void cbxColorCompanyInfoMouseUp();
    void edCustDefaultChange();
    void edImgAppDblClick();
    void Image1Click();
    void ledDeBarcodeClick();

signals:
    // The item list's sort field as the settings file gives it ("description" or "goodsid").
    // The item list sits above core; the shell ties it to this.
    void itemOrderRead(const QString &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window as built, tab by tab.
    QWidget *buildGeneralTab();
    QWidget *buildNotesTab();
    QWidget *buildDocumentNotesTab();
    QWidget *buildToolsTab();
    QWidget *buildJournalTab();
    void addShopIdentity(QWidget *tab);
    QHBoxLayout *buildButtons();
    QPlainTextEdit *noteMemo(QWidget *parent, const char *name);
    void filterFields();
    void connectHandlers();

    void fillPrinterLists();
    bool createDefaultSettingsFile();
    void readSettingsFile();
    void readShopFile();
    void loadNotes();
    void setPrinterEntry(QComboBox *list, const QString &name);
    // Chooses the list's printer; `which` names it in the message when none is named (empty:
    // no printer named is no failure).
    bool selectPrinter(QComboBox *list, const QString &which);
    QStringList settingsLines() const;
    QStringList shopLines() const;

    QColor m_companyInfoColor = Qt::white;
    QImage m_logo;
    qint64 m_logoKey = 0; // Image1's picture when m_logo was put there
};

extern TFormAppSeting *FormAppSeting;
