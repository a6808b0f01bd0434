#pragma once
// Items to and from a comma-separated file: the export of the item list, and the import window
// that creates the items of a file with their seed sale line, opening stock and one
// opening-stock journal entry, and logs each row in "impor.txt".
#include "core/money.h"
#include "platform/kform.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <functional>

class KStringGrid;
class QFrame;
class TSQLQuery;

namespace TextFile {
// Writes the bytes in place of the file, whole or not at all; a failure throws with its name.
void Write(const QString &fileName, const QByteArray &bytes);
// The lines in UTF-8, each ended by CR LF.
QByteArray CrLfLines(const QStringList &lines);
} // namespace TextFile

namespace ItemCsv {

inline constexpr const char *Header = "No.,Kode,Deskripsi,HPP,Harga Jual,Stok,Produk/Jasa,Diskon %";
inline constexpr const char *LogFile = "impor.txt";
inline constexpr const char *Filter = "CSV / Comma delimeted (*.csv)";

// Called every few hundred rows with the rows done and the rows in all.
using Progress = std::function<void(int done, int total)>;

// A field as written: bare, or quoted with its quotes doubled when it holds a comma, a quote or
// a line break, so the file reads back as standard CSV.
QString Field(const QString &value);

// One record of a file: its fields and the file line it starts on.
struct Record
{
    QStringList fields;
    int line = 0;
};

// Reads standard CSV: quoted fields with doubled quotes and line breaks inside; CR LF, LF or CR
// line ends; empty lines skipped.
QList<Record> Parse(const QString &text);
// File bytes as text: UTF-8 (a leading byte-order mark dropped), else Windows-1252.
QString Decode(const QByteArray &bytes);

// An amount cell (cost, price) in either decimal mark ("1500.5" or "1500,5"; with both marks the
// last one is decimal, a mark repeated alone groups thousands), read as a typed amount is: 0 to
// 999,999,999,999, no sign, exponent, "inf" or "NaN". Unreadable gives 0.
double ReadNumber(const QString &text);
// A whole-number cell (stock, discount) read as a typed quantity: 0 to 9,999,999. Unreadable,
// fractional or beyond the limit gives 0.
qlonglong ReadWhole(const QString &text);
// The code cell as a code field takes it: control and formatting characters dropped, the rest
// as written.
QString ReadCode(const QString &text);

// The item list's rows in its current state (order and search filter) as the file's bytes:
// the header, then one CR LF-ended line per item.
QByteArray ExportBytes(TSQLQuery *list, const Progress &progress = {});

struct ImportResult
{
    QStringList log; // the per-row lines, in file order
    int rows = 0, ok = 0, er = 0;
    Money total = 0; // opening stock value: stock x HPP of the imported rows
    QString journal; // number of the opening-stock entry
};

// Imports the data rows (the header not included) inside the caller's transaction; a failure
// throws with the file line of the row, and the caller's rollback takes back the whole import.
ImportResult Import(const QList<Record> &rows, const QDateTime &date, const QString &user, const Progress &progress = {});

// The log's three closing lines.
QStringList ClosingLines(const ImportResult &r);

} // namespace ItemCsv

class TFormItemArtikel_Import : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikel_Import(QWidget *parent = nullptr);
    ~TFormItemArtikel_Import() override;

    QFrame *Panel1;
    QLineEdit *edDate;
    // The import date; starts at the moment the program started.
    QDateTime CalendarDialog1;
    QLabel *Label1;
    QPushButton *BitBtn1, *BitBtn2;
    KStringGrid *sgridData;
    QLabel *Label2;
    QPlainTextEdit *MemoImpor;
    QProgressBar *ProgressBar1;

    void FormShow() override;

    // Loads a CSV file into the grid: its first record becomes the title row.
    void LoadFile(const QString &fileName);

public slots:
    void edDateDblClick();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void showDate();
    void setDesignerTitles();
    void showRecords();
    ItemCsv::Progress progress();

    QList<ItemCsv::Record> m_records; // the grid's data rows
};

extern TFormItemArtikel_Import *FormItemArtikel_Import;
