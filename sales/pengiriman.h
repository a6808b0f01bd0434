#pragma once
// The shipments of one day, widened by a search text: listed, printed through "krmrpt.lrf",
// their delivery documents reprinted, and added or corrected in the shipment editor.
#include "platform/kform.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

class KReport;
class KReportDataSource;
class TSQLQuery;

namespace Shipments {
// Loads the shipments dated on day, and, with a search text, every shipment whose sale number,
// shipment number, name, address, phone or note holds it, into the list's query.
void LoadList(TSQLQuery *q, const QDate &day, const QString &search);
// The grid rows of the loaded list: sale number, shipment number, shipping date (short date),
// name, address, phone, note.
QList<QStringList> ListRows(TSQLQuery *q);
// The printed list's title; dayText is the day as the window shows it.
QString ListTitle(const QString &dayText, const QString &search);
} // namespace Shipments

class TFormPengiriman : public KForm
{
    Q_OBJECT
public:
    explicit TFormPengiriman(QWidget *parent = nullptr);
    ~TFormPengiriman() override;

    QLineEdit *edtgl1, *edCari;
    QPushButton *bbtnBuka, *bbtnCetak;
    QTableWidget *sgriddata; // row 0: titles
    QMenu *PopupMenu1, *PopupMenuCetak;
    QAction *MenuTambahBaru, *MenuKoreksi, *MenuPraCetak;
    QAction *MenuItemPraCetak, *MenuItemCetakNotaKirim, *MenuItemCetakDokumenSJ;
    // The day listed.
    QDate CalendarDialog1;
    // The report of the last print (its preview stays open with it).
    std::unique_ptr<KReport> frReport1;

    void FormCreate();

public slots:
    void edtgl1DblClick();
    void bbtnBukaClick();
    void bbtnCetakClick();
    void MenuItemPraCetakClick();
    void Cetak_DataList();
    void sgriddataDblClick();
    void MenuItemCetakDokumenSJClick();
    void MenuTambahBaruClick();
    void MenuKoreksiClick();

private:
    // The selected data row, -1 when the grid has none.
    int selectedRow() const;
    QString cell(int row, int col) const;
    void openDocument(bool suratJalan);

    // What the loaded result was loaded with, for the printed title.
    QString m_loadedDay, m_loadedSearch;
    std::unique_ptr<KReportDataSource> m_reportRows;
};

extern TFormPengiriman *FormPengiriman;
