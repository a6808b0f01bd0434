#pragma once
// The counter: one sale at a time, entered by code or scanner, priced, checked and paid.
#include "platform/kform.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <optional>

class AmountField;
class TSQLQuery;
struct SaleInput;

class TFormPenjualan : public KForm
{
    Q_OBJECT
public:
    explicit TFormPenjualan(QWidget *parent = nullptr);

    // Grid columns.
    enum {
        colKode = 0, colNama = 1, colHarga = 2, colJml = 3, colPot = 4, colSubTotal = 5, colPriceData = 6,
        colSubTotalData = 7, colCatatan = 8, colHpp = 9, colSkema = 10, colAdaHpp = 11, colCount = 12
    };

    QLineEdit *edtnumber, *edtdate;
    // Operator of the sale being entered; written by the last successful login.
    QLineEdit *edtoperator;
    QLineEdit *edPelanggan, *edPalangganCompany, *edgroupid;
    QLabel *lbPelanggan;
    QTableWidget *sgridData;
    QLabel *lbPesanNoItem, *lbTotalItem, *lbTotalItemLabel;
    QLineEdit *edTotalBelanja, *edTambahanDiskon, *edTambahanDiskonView2, *edGrandTotal, *edGrandTotalView, *edSales;
    // The change (or the debt) of the sale just paid, "Kembali (<number>) : <amount>", until the
    // next sale reads its first code.
    QLabel *lbKembaliTerakhir;
    QRadioButton *rbtnCASH, *rbtnBANK, *rbtnKredit;
    QCheckBox *cbxKirimBarang;
    QLineEdit *edNoPengiriman, *edNamaKirim, *edAlamatKirim, *edTelpKirim, *edKetKirim, *edTglKirim;
    QLabel *lbNotaTerakhir;
    QPushButton *sbtnF2, *sbtnF3, *sbtnF4, *sbtnF5, *sbtnF6, *sbtnF7, *sbtnF8, *bbtnBayar;
    QMenu *PopupMenu1;
    QAction *popmenuHapus;

    // The two calendars: the sale's day and the shipping day.
    QDate DialogTDate;
    QDate CalendarTglKirim;

    // Where the main window's menu and toolbar end on the screen, while it is shown: the counter
    // opens below them. The main window sits above sales; the shell wires it at start.
    std::function<std::optional<int>()> CommandsBottom;

    // Grid cell text ('' for a cell never written).
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);

    void FormShow() override;

public slots:
    void PenjualanBaru();
    void PengirimanBaru();
    void Hitung_Total_Belanja();
    void Buka_LaciUang();
    void SimpanBayar();

    // The grid's key handling, for a key released with the editor's text already in the cell.
    void sgridDataKeyUp(int key);
    // The column's key filter: true when the character may be typed there.
    bool sgridDataKeyPress(int column, QChar ch) const;
    // Puts the column's filter on a cell editor.
    void filterCell(QLineEdit *editor, int column);
    // An empty customer field takes the default customer (when left, and at payment).
    void customerFallback();
    void sgridDataDblClick();
    void FormKeyUp(QWidget *sender, int key);
    void popmenuHapusClick();
    void sbtnF2Click();
    void sbtnF3Click();
    void sbtnF4Click();
    void sbtnF5Click();
    void sbtnF6Click();
    void sbtnF7Click();
    void sbtnF8Click();
    void bbtnBayarClick();
    void edPelangganChange();
    void edPelangganDblClick();
    void edTambahanDiskonKeyUp(int key);
    void edTambahanDiskonExit();
    void edTambahanDiskonView2Enter();
    void cbxKirimBarangChange();
    void edtdateDblClick();
    void edTglKirimDblClick();
    // Esc in any field of the counter.
    void focusGrid();

public:
    // The sale as it stands, for the writer (throws on a field that is not a number).
    SaleInput CollectSale() const;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The window's creation, step by step.
    void createHeader();
    void createGrid();
    void createTotals();
    void createDelivery();
    void createKeyStrip();
    void layOut();
    QLayout *headerLayout();
    QLayout *deliveryAndTotalsLayout();
    QLayout *keyStripLayout();
    void connectHandlers();
    void setKeyFilters();
    void setKeyboardOrder();
    void FormCreate();
    QLineEdit *lineEdit(const char *name, bool readOnly);
    QLabel *keyCap(const QString &key);

    struct Item
    {
        bool found = false;
        QString goodsid, description, hppcat;
        double price = 0, moneyval = 0;
        int discount = 0;
    };
    Item findItem(const QString &code);
    double currentStock(const QString &goodsid);
    TSQLQuery *lookup();
    void setSaleDate(const QDateTime &dt);
    void codeEntry(int row);
    void quantityConfirm(int row);
    void noteConfirm(int row);
    void keyDispatch(int key);
    void clearGrid();
    void printLastReceipt(bool warnWhenNone);
    // The cash-drawer pulse; a failure stays with the printer layer for the caller to tell.
    void openDrawer();
    void itemPicker();
    void unitPicker();
    void contactPicker();
    void showMessageLine(const QString &text);
    void checkAndPay();
    void showLastChange(const QString &number);

    AmountField *m_discountField = nullptr;
    // Captions of the shipping fields, shown and hidden with them.
    QList<QLabel *> m_shipLabels;
    QDateTime m_saleDate;
    // The customer the lookup last found: the one the lines were priced for.
    QString m_customer;
    TSQLQuery *m_lookup = nullptr;
};

extern TFormPenjualan *FormPenjualan;
