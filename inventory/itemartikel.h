#pragma once
// The item catalogue: a list over the shared item query, and the item picker of other windows.
#include "platform/kform.h"

#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <functional>

class KReport;
class QueryModel;

class TFormItemArtikel : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikel(QWidget *parent = nullptr);
    ~TFormItemArtikel() override;

    QMenuBar *MainMenu1;
    QMenu *MenuDataMenu; // the "&Data" popup; its menu action is MenuData
    QAction *MenuData, *MenuTambah, *MenuKoreksi, *MenuPerbaruiStok, *MenuSatuanUnit, *MenuItemImpor, *MenuItemEkspor,
        *MenuHapus, *MenuUrutKode, *MenuUrutNama, *MenuCetak, *MenuCetakBarcodeTerpilih, *MenuCetakBarcodeSemua,
        *MenuCari, *MenuPilih;
    QMenu *PopupMenu1;
    QAction *PopupUrutKode, *PopupUrutNama, *PopupCari;

    QTableView *DBGrid1;
    // Sort field of the shared item list: "goodsid" or "description".
    QLineEdit *edUrut;
    // Tag of the window that opened the picker.
    QLineEdit *edcaller;
    // What "Pilih" does with the picked code for a caller above inventory (the counter, the
    // periodic report), by its tag; the shell wires them at start.
    QHash<QString, std::function<void(const QString &code)>> Callers;
    // Scratch lines of the label hand-off.
    QPlainTextEdit *Memo1;
    // Shown while the export runs.
    QProgressBar *ProgressBar1;

    // The list report; kept after a print so its preview stays reachable.
    KReport *frReport1 = nullptr;

    // Grid columns.
    enum { colKode, colDeskripsi, colPerolehan, colHarga, colPot };

    void FormShow() override;
    void FormClose() override;

    // Makes the shared query's cursor follow the grid's current row, and the grid the cursor.
    void SyncQueryToGrid();
    void SyncGridToQuery();

public slots:
    void MenuTambahClick();
    void MenuKoreksiClick();
    void MenuPerbaruiStokClick();
    void MenuSatuanUnitClick();
    void MenuItemImporClick();
    void MenuItemEksporClick();
    void MenuCetakBarcodeTerpilihClick();
    void MenuCetakBarcodeSemuaClick();
    void MenuUrutKodeClick();
    void MenuUrutNamaClick();
    void MenuCariClick();
    void MenuHapusClick();
    void MenuCetakClick();
    void MenuPilihClick();
    void DBGrid1DblClick();
    void DBGrid1KeyUp(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureModel();
    void sortBy(const QString &field);
    void setCostColumnShown(bool shown);
    QString currentCode();
    void showProgress(int done, int total);

    QueryModel *m_model = nullptr;
};

extern TFormItemArtikel *FormItemArtikel;

// The item list's sort field from its fixed list: "description", else "goodsid".
QString ItemOrderField(const QString &order);
// The statement of the shared item list in the given order ("goodsid" or "description").
QString ItemListSql(const QString &order);
// The statement of the shared stock list (stock per active item) in the item list's order.
QString StockListSql(const QString &order);
