/*
 * Builds and runs the application settings window: a tabbed form whose fields are filled from a
 * numbered-line settings file, a shop file, a logo picture and four note files, and written back
 * to them on save. The constructor builds every tab, then FormCreate fills the printer and font
 * lists and the logo before OpenSeting reads the files into the fields; FormShow refreshes the
 * printers and reads them again. Line k of the settings file feeds one fixed field both ways:
 * settingsLines writes position k and readSettingsFile's switch reads it. KUpDown adds arrow
 * steppers to number fields, and the colour helpers turn a stored colour name or $-hex value into
 * a QColor and back. Other windows ask this form for the chosen printers, the receipt font name
 * and the station prefix.
 */
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "core/numberentry.h"
#include "platform/named.h"
#include "platform/paths.h"
#include "platform/printer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVBoxLayout>
#include <stdexcept>

// Starts null.
TFormAppSeting *FormAppSeting = nullptr;

namespace {

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QCheckBox(caption, parent), name);
}

QLineEdit *edit(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *e = named(new QLineEdit(parent), name);
    e->setText(text);
    return e;
}

// Puts a field and its arrow stepper side by side with no gap, followed by a spacer that takes the
// spare width.
QHBoxLayout *withArrows(QLineEdit *e, KUpDown *ud)
{
    auto *r = new QHBoxLayout;
    r->setSpacing(0);
    r->addWidget(e);
    r->addWidget(ud);
    // A spacer that never grows in height: the row stays one field high.
    r->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    return r;
}

// Each tab's rows stand at the top, whatever height the tallest tab gives the window.
void rowsAtTop(QFormLayout *l)
{
    // The filler takes all spare height as the last row, pushing the rows above it up.
    auto *filler = new QWidget(l->parentWidget());
    filler->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    l->addRow(filler);
}

#ifdef Q_OS_WIN
// Each written line ends with the platform's own line break; readLines accepts either ending.
const QByteArray LineEnd = QByteArrayLiteral("\r\n");
#else
const QByteArray LineEnd = QByteArrayLiteral("\n");
#endif

// Settings and notes are plain lines in the system code page.
QByteArray encodeLines(const QStringList &lines)
{
    // Every line is followed by LineEnd, the last one included, so readLines drops the empty piece
    // after it and reads back the same list.
    QStringEncoder enc(QStringConverter::System);
    QByteArray out;
    for (const QString &l : lines) {
        out += enc.encode(l);
        out += LineEnd;
    }
    return out;
}

// Lines of a text file; a last line break adds no empty line. Nullopt when it cannot be read.
std::optional<QStringList> readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A read error part way through counts as unreadable, so no partial file is taken as settings.
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder dec(QStringConverter::System);
    QString text = dec.decode(bytes);
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r" and an empty last piece; the empty piece is
    // dropped and the trailing "\r" chopped, giving "a" and "b".
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

// Written beside the old file and renamed into place: a failure leaves the old file whole.
bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write is cancelled, so the half-written temporary file never replaces the old one.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// One line per value: a line break inside a text would shift every later line.
QString oneLine(QString s)
{
    // Example: "A\r\nB" becomes "A  B", two spaces, keeping the value on its line.
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QString flag(const QCheckBox *c)
{
    // The same "1"/"0" that readSettingsFile's setCheck compares against.
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// One entry of the named-colour table: an identifier and its blue-green-red packed value.
struct NamedColor
{
    const char *name;
    quint32 bgr;
};

// The GUI library's standard colour identifiers and their $00BBGGRR values, first name wins.
const NamedColor StandardColors[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0}, {"clDkGray", 0x808080},
};

QColor fromBgr(quint32 v)
{
    // Low byte is red, then green, then blue; bits above the third byte are dropped.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

bool isLetterOrDigit(QChar c)
{
    // ASCII letters and digits only, so accented or other non-ASCII letters are refused by the key
    // handlers that use it.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Backspace and Tab pass every key handler's test, so they keep working in filtered fields.
const QChar Backspace(0x08);
const QChar Tab(0x09);

// Pictures the user may choose for the background and the logo.
const QString PictureFilter = QStringLiteral(
    "Graphic (*.png *.jpg *.jpeg);;Portable Network Graphic (*.png);;Joint Picture Expert Group (*.jpeg *.jpg)");
} // namespace

// The stepper edits the associate field's text; min and max bound every value it writes.
KUpDown::KUpDown(QLineEdit *associate, int min, int max, QWidget *parent)
    : QWidget(parent), m_edit(associate), m_min(min), m_max(max)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    btnUp = new QToolButton(this);
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnUp->setArrowType(Qt::UpArrow);
    btnDown = new QToolButton(this);
    btnDown->setObjectName(QStringLiteral("btnDown"));
    btnDown->setArrowType(Qt::DownArrow);
    // The arrows stand against the field, each half its height, as a spin box's do.
    const int h = qMax(associate->sizeHint().height(), 22);
    for (QToolButton *b : {btnUp, btnDown}) {
        // Example: a field hint of 25 gives h 25 and buttons 12 high each; the stepper and the
        // field are then both fixed at 24, so they line up exactly.
        b->setFixedSize(18, h / 2);
        // Holding an arrow repeats the click, and StepBy runs on each repeat.
        b->setAutoRepeat(true);
        // The arrows never take the focus, which stays in the field.
        b->setFocusPolicy(Qt::NoFocus);
        l->addWidget(b);
    }
    setFixedSize(18, 2 * (h / 2));
    associate->setFixedHeight(2 * (h / 2));
    connect(btnUp, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(btnDown, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

// Text that is not a whole number restarts at m_min instead of stepping. Example: with range 7 to
// 16, "16" plus one gives 17, clamped to 16; an empty field gives 7.
void KUpDown::StepBy(int delta)
{
    bool ok = false;
    int v = m_edit->text().trimmed().toInt(&ok);
    v = ok ? v + delta : m_min;
    m_edit->setText(QString::number(std::clamp(v, m_min, m_max)));
}

TFormAppSeting::TFormAppSeting(QWidget *parent)
    : KForm(QStringLiteral("FormAppSeting"), parent)
{
    setWindowTitle(QStringLiteral("Seting"));
    auto *outer = new QVBoxLayout(this);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    outer->addWidget(PageControl1);

    PageControl1->addTab(buildGeneralTab(), QStringLiteral("Umum"));
    // Kept in a variable so addShopIdentity can add rows to this same tab once all the tabs exist.
    QWidget *extra1 = buildNotesTab();
    PageControl1->addTab(extra1, QStringLiteral("Tambahan 1"));
    PageControl1->addTab(buildDocumentNotesTab(), QStringLiteral("Tambahan 2"));
    PageControl1->addTab(buildToolsTab(), QStringLiteral("Alat"));
    PageControl1->addTab(buildJournalTab(), QStringLiteral("Jurnal"));
    // Shop identity sits with the other shop texts on "Tambahan 1".
    addShopIdentity(extra1);

    outer->addLayout(buildButtons());
    // The window takes its layout's size and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // Runs after the tabs are built, since these fields exist only from then on.
    for (QLineEdit *e : {edPrinterFeed, ledStrukFontSize, ledInvoiceFontSize, edPajakTotal, edStationPrefix})
        e->setMaximumWidth(60);
    setCompanyInfoColor(Qt::white);

    // Filters and handlers are attached before FormCreate reads the files, so the edCustDefault
    // text set while reading already triggers the customer name lookup.
    filterFields();
    connectHandlers();
    FormCreate();
}

QWidget *TFormAppSeting::buildGeneralTab()
{
    auto *umum = new QWidget;
    auto *lu = new QVBoxLayout(umum);
    // Each check box here is also the field of one settings-file line; renaming or moving one must
    // keep settingsLines and readSettingsFile in step.
    cbxKontrolStok = check(umum, "cbxKontrolStok",
                           QStringLiteral("Kontrol stok barang; tidak bisa melakukan penjualan jika stok tidak ada atau belum dimasukkan"));
    cbxCetakStrukBayar = check(umum, "cbxCetakStrukBayar", QStringLiteral("Otomatis cetak struk"));
    cbxCetakDanaMasukKeluar = check(umum, "cbxCetakDanaMasukKeluar", QStringLiteral("dana masuk keluar"));
    cbxCetakDanaHutangPiutang = check(umum, "cbxCetakDanaHutangPiutang", QStringLiteral("hutang/piutang"));
    cbxCetakSuratJalan = check(umum, "cbxCetakSuratJalan", QStringLiteral("Otomatis cetak Nota Kirim setelah cetak struk"));
    cbxAutoCutPrinter = check(umum, "cbxAutoCutPrinter",
                              QStringLiteral("Fitur \"printer auto-cut\" aktiv setelah cetak struk; hanya untuk printer dengan fitur \"auto-cut\""));
    cbxBukaLaciUang = check(umum, "cbxBukaLaciUang", QStringLiteral("Otomatis buka laci uang saat pembayaran diterima"));
    cbxItemArtikelUrutNama = check(umum, "cbxItemArtikelUrutNama", QStringLiteral("Urutkan data item artikel berdasarkan nama deksripsi"));
    cbxCompanyInfo = check(umum, "cbxCompanyInfo", QStringLiteral("Tampilkan informasi perusahaan di halaman depan "));
    pnColorCompanyInfo = named(new QFrame(umum), "pnColorCompanyInfo");
    pnColorCompanyInfo->setAutoFillBackground(true);
    pnColorCompanyInfo->setFrameShape(QFrame::Box);
    cbxColorCompanyInfo = check(pnColorCompanyInfo, "cbxColorCompanyInfo", QStringLiteral("Warna huruf informasi perusahaan"));
    (new QHBoxLayout(pnColorCompanyInfo))->addWidget(cbxColorCompanyInfo);
    cbxAutoBackup = check(umum, "cbxAutoBackup", QStringLiteral("Otomatis backup database ketika keluar dari aplikasi"));
    cbxBlokView = check(umum, "cbxBlokView", QStringLiteral("Jendela tampil per blok transaksi"));
    cbxCenterScreen = check(umum, "cbxCenterScreen", QStringLiteral("Jendela tampil ditengah layar"));
    cbxFullScreen = check(umum, "cbxFullScreen", QStringLiteral("Aplikasi tampil satu layar monitor saat mulai berjalan"));
    cbxBarcodeRemoveZero = check(umum, "cbxBarcodeRemoveZero", QStringLiteral("Buang \"0\" didepan hasil barcode"));
    cbxBarcodeRemoveSpace = check(umum, "cbxBarcodeRemoveSpace", QStringLiteral("Buang tanda spasi "));
    cbxBarcodeRemoveAsterix = check(umum, "cbxBarcodeRemoveAsterix", QStringLiteral("Buang tanda \"*\" hasil barcode"));
    cbxAuto1JualItem = check(umum, "cbxAuto1JualItem", QStringLiteral("Jumlah penjualan otomatis 1 (satu) saat item barang terbaca"));
    cbxAutoCalcItemScanned = check(umum, "cbxAutoCalcItemScanned", QStringLiteral("Kalkulasi otomatis untuk scan produk yang sama"));
    cbxCapitalEntri = check(umum, "cbxCapitalEntri", QStringLiteral("Terapkan entri  dengan huruf kapital"));
    cbxHargaJualEdit = check(umum, "cbxHargaJualEdit", QStringLiteral("Harga dapat dimasukkan ulang saat penjualan"));
    // Lays out a row of widgets at their own widths with spare space on the right; p is not used.
    auto row = [](QWidget *p, std::initializer_list<QWidget *> ws) {
        auto *r = new QHBoxLayout;
        for (auto *w : ws)
            r->addWidget(w);
        r->addStretch();
        return r;
    };
    lu->addWidget(cbxKontrolStok);
    lu->addLayout(row(umum, {cbxCetakStrukBayar, cbxCetakDanaMasukKeluar, cbxCetakDanaHutangPiutang}));
    for (QWidget *w : {static_cast<QWidget *>(cbxCetakSuratJalan), static_cast<QWidget *>(cbxAutoCutPrinter),
                       static_cast<QWidget *>(cbxBukaLaciUang), static_cast<QWidget *>(cbxItemArtikelUrutNama),
                       static_cast<QWidget *>(cbxCompanyInfo), static_cast<QWidget *>(pnColorCompanyInfo),
                       static_cast<QWidget *>(cbxAutoBackup), static_cast<QWidget *>(cbxBlokView),
                       static_cast<QWidget *>(cbxCenterScreen), static_cast<QWidget *>(cbxFullScreen)})
        lu->addWidget(w);
    lu->addLayout(row(umum, {cbxBarcodeRemoveZero, cbxBarcodeRemoveSpace, cbxBarcodeRemoveAsterix}));
    lu->addWidget(cbxAuto1JualItem);
    lu->addWidget(cbxAutoCalcItemScanned);
    lu->addWidget(cbxCapitalEntri);
    lu->addWidget(cbxHargaJualEdit);
    lu->addStretch();
    return umum;
}

// Gives the note memos a fixed-pitch font and a fixed height, and routes each typed character
// through memoNoteStrukBayarKeyPress.
QPlainTextEdit *TFormAppSeting::noteMemo(QWidget *parent, const char *name)
{
    // The note memos take their characters typed, pasted or dropped; notes read from the files
    // are shown as they are.
    const Field::Rule noteRule{Field::FromKeyPress([this](QChar &k) { memoNoteStrukBayarKeyPress(k); }), 0, {}};
    auto *memo = named(new FilteredMemo(noteRule, parent), name);
    QFont fixed(QStringLiteral("Lucida Console"));
    fixed.setStyleHint(QFont::Monospace);
    // Five lines of a note in sight (they scroll for more): the window stays within a 768-pixel screen.
    memo->setFont(fixed);
    // Example: a line spacing of 14 and a frame width of 1 give 70 + 2 + 8 = 80 pixels.
    memo->setFixedHeight(QFontMetrics(fixed).lineSpacing() * 5 + 2 * memo->frameWidth() + 8);
    return memo;
}

QWidget *TFormAppSeting::buildNotesTab()
{
    auto *t1 = new QWidget;
    auto *l1 = new QFormLayout(t1);
    edCustDefault = edit(t1, "edCustDefault");
    edcust_name = edit(t1, "edcust_name");
    // Filled only by edCustDefaultChange with the looked-up customer's display name.
    edcust_name->setReadOnly(true);
    auto *custRow = new QHBoxLayout;
    custRow->addWidget(edCustDefault);
    custRow->addWidget(edcust_name);
    l1->addRow(QStringLiteral("ID pelanggan awal penjualan"), custRow);
    edImgApp = edit(t1, "edImgApp");
    // Changed only through the picture dialog opened by a double click, which the eventFilter
    // catches.
    edImgApp->setReadOnly(true);
    edImgApp->setToolTip(QStringLiteral("Dobel klik untuk mengganti "));
    l1->addRow(QStringLiteral("Gambar/background halaman utama"), edImgApp);
    memoNoteStrukBayar = noteMemo(t1, "memoNoteStrukBayar");
    memoStrukDana = noteMemo(t1, "memoStrukDana");
    l1->addRow(QStringLiteral("Catatan Nota Penjualan"), memoNoteStrukBayar);
    l1->addRow(QStringLiteral("Catatan nota pelunasan piutang untuk pelanggan"), memoStrukDana);
    cbxlogoCetak = check(t1, "cbxlogoCetak", QStringLiteral("Logo dicetak pada struk"));
    Image1 = named(new QLabel(t1), "Image1");
    Image1->setToolTip(QStringLiteral("Klik untuk mengganti logo cetak"));
    Image1->setMinimumSize(120, 60);
    auto *logoRow = new QHBoxLayout;
    logoRow->addWidget(cbxlogoCetak);
    logoRow->addWidget(Image1);
    logoRow->addStretch();
    l1->addRow(logoRow);
    // Hidden, yet its index is still read from and written to its settings line.
    cmbUrutanData = named(new QComboBox(t1), "cmbUrutanData");
    cmbUrutanData->addItems({QStringLiteral("KODE atau NOMOR"), QStringLiteral("NAMA atau DESKRIPSI")});
    cmbUrutanData->hide();
    cmbCetakIDatauNama = named(new QComboBox(t1), "cmbCetakIDatauNama");
    cmbCetakIDatauNama->addItems({QStringLiteral("ID/KODE"), QStringLiteral("PERUSAHAAN"), QStringLiteral("NAMA KONTAK")});
    cmbCetakIDatauNama->hide();
    return t1;
}

QWidget *TFormAppSeting::buildDocumentNotesTab()
{
    auto *t2 = new QWidget;
    auto *l2 = new QFormLayout(t2);
    memoTagihanInvoice = noteMemo(t2, "memoTagihanInvoice");
    memoSuratJalan = noteMemo(t2, "memoSuratJalan");
    l2->addRow(QStringLiteral("Catatan tambahan dokumen Tagihan/Invoice"), memoTagihanInvoice);
    l2->addRow(QStringLiteral("Catatan tambahan dokumen Surat Jalan"), memoSuratJalan);
    rowsAtTop(l2);
    return t2;
}

QWidget *TFormAppSeting::buildToolsTab()
{
    auto *t3 = new QWidget;
    auto *l3 = new QFormLayout(t3);
    edPrinterFeed = edit(t3, "edPrinterFeed", QStringLiteral("0"));
    edPrinterFeed->setReadOnly(true);
    // The feed field is read-only, so its arrows (0 to 999) are the only way to change it by hand.
    udPrinterFeed = named(new KUpDown(edPrinterFeed, 0, 999, t3), "udPrinterFeed");
    l3->addRow(QStringLiteral("Printer Feed"), withArrows(edPrinterFeed, udPrinterFeed));
    cbxPrinter = named(new QComboBox(t3), "cbxPrinter");
    cbxPrinter->setEditable(true);
    // Positions must stay equal to those in the installed printer list, which ReportPrinterName
    // depends on; a typed name is kept only as edit text.
    cbxPrinter->setInsertPolicy(QComboBox::NoInsert); // positions must stay those of the installed printers
    l3->addRow(QStringLiteral("Printer untuk Laporan, Dok. Invoice, Dok. Surat Jalan"), cbxPrinter);
    cbxPrinterStruk = named(new QComboBox(t3), "cbxPrinterStruk");
    cbxPrinterStruk->setEditable(true);
    cbxPrinterStruk->setInsertPolicy(QComboBox::NoInsert);
    cbxmodeCetakRAW = check(t3, "cbxmodeCetakRAW", QStringLiteral("Mode cetak RAW"));
    auto *pr = new QHBoxLayout;
    pr->addWidget(cbxPrinterStruk, 1);
    pr->addWidget(cbxmodeCetakRAW);
    l3->addRow(QStringLiteral("Printer untuk Struk"), pr);
    ledStrukFontSize = edit(t3, "ledStrukFontSize", QStringLiteral("7"));
    ledInvoiceFontSize = edit(t3, "ledInvoiceFontSize", QStringLiteral("7"));
    // Both font sizes step between 7 and 16, the same range CheckNumbers enforces on save.
    udStrukFontSize = named(new KUpDown(ledStrukFontSize, 7, 16, t3), "udStrukFontSize");
    udInvoiceFontSize = named(new KUpDown(ledInvoiceFontSize, 7, 16, t3), "udInvoiceFontSize");
    l3->addRow(QStringLiteral("Ukuran huruf struk"), withArrows(ledStrukFontSize, udStrukFontSize));
    l3->addRow(QStringLiteral("Dokumen Invoice/SuratJalan"), withArrows(ledInvoiceFontSize, udInvoiceFontSize));
    // Hidden; its text still fills the settings-file line that is never read back.
    ledWindowFontSize = edit(t3, "ledWindowFontSize");
    ledWindowFontSize->hide();
    listStrukFontName = named(new QListWidget(t3), "listStrukFontName");
    listStrukFontName->addItems({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"),
                                 QStringLiteral("Liberation Mono"), QStringLiteral("Lucida Console")});
    listStrukFontName->setMaximumHeight(110);
    l3->addRow(QStringLiteral("Nama huruf pada struk dan dokumen Invoice/SuratJalan"), listStrukFontName);
    // Hidden holder of the font row read from the file; StrukFontName reads this label, not the
    // list's current row.
    lbStrukFontNameIdx = named(new QLabel(t3), "lbStrukFontNameIdx");
    lbStrukFontNameIdx->hide();
    ledDeBarcode = edit(t3, "ledDeBarcode");
    ledKodeBarcode = edit(t3, "ledKodeBarcode", QStringLiteral("13"));
    l3->addRow(QStringLiteral("Lokasi aplikasi Cetak Barcode"), ledDeBarcode);
    l3->addRow(QStringLiteral("Kode"), ledKodeBarcode);
    rowsAtTop(l3);
    return t3;
}

QWidget *TFormAppSeting::buildJournalTab()
{
    auto *t4 = new QWidget;
    auto *l4 = new QFormLayout(t4);
    edPajakTotal = edit(t4, "edPajakTotal", QStringLiteral("10"));
    l4->addRow(QStringLiteral("Besaran Perhitungan Pajak (%) :"), edPajakTotal);
    // One row per ledger account: the member pointer to fill, its object name, label and starting
    // text.
    struct Acc { QLineEdit **field; const char *name; const char *label; const char *value; };
    const Acc accounts[] = {
        {&ledAccCashDrawer, "ledAccCashDrawer", "Akun Laci Uang / Kas :", "1110"},
        {&ledAccBank, "ledAccBank", "Akun Bank :", "1120"},
        {&ledAccPiutang, "ledAccPiutang", "Akun Piutang :", "1130"},
        {&ledAccInvStock, "ledAccInvStock", "Akun Persediaan Barang :", "1140"},
        {&ledAccLoseStock, "ledAccLoseStock", "Akun Barang Hilang / Rusak :", "1145"},
        {&ledAccUsedStock, "ledAccUsedStock", "Akun Pemakaian Persediaan :", "1146"},
        {&ledAccHPP, "ledAccHPP", "Akun HPP / Harga Pokok :", "6110"},
        {&ledAccHutang, "ledAccHutang", "Akun Hutang Usaha :", "2110"},
        {&ledAccModal, "ledAccModal", "Akun Modal :", "3110"},
        {&ledAccPrive, "ledAccPrive", "Akun Prive :", "3410"},
        {&ledAccPenjualan, "ledAccPenjualan", "Akun Penjualan :", "4110"},
        {&ledAccPenjualanRetur, "ledAccPenjualanRetur", "Akun Retur Penjualan :", "4120"},
        {&ledAccPendapatanJasa, "ledAccPendapatanJasa", "Akun Pendapatan Jasa :", "4210"},
        {&ledAccPotJualJasa, "ledAccPotJualJasa", "Akun Potongan/Diskon :", "4310"},
        {&ledAccPendapatanLainnya, "ledAccPendapatanLainnya", "Akun Pendapatan lain-lain :", "4410"},
        {&ledAccBiayaOperasi, "ledAccBiayaOperasi", "Akun Biaya Operasional :", "5110"},
        {&ledAccBiayaGaji, "ledAccBiayaGaji", "Akun Biaya Gaji :", "5120"},
        {&ledAccBiayaLainLain, "ledAccBiayaLainLain", "Akun Biaya Lain-lain :", "5310"},
    };
    for (const Acc &a : accounts) {
        *a.field = edit(t4, a.name, QString::fromLatin1(a.value));
        (*a.field)->setReadOnly(true);
        l4->addRow(QString::fromLatin1(a.label), *a.field);
    }
    rowsAtTop(l4);
    return t4;
}

void TFormAppSeting::addShopIdentity(QWidget *tab)
{
    // Depends on buildNotesTab having given the tab a QFormLayout; the cast is unchecked.
    auto *rows = static_cast<QFormLayout *>(tab->layout());
    edCompanyName = edit(tab, "edCompanyName");
    edCompanyAddress = edit(tab, "edCompanyAddress");
    edCompanyInfo3 = edit(tab, "edCompanyInfo3");
    edStationPrefix = edit(tab, "edStationPrefix", QStringLiteral("01"));
    // The echo mode hides the default password as it is typed.
    edDefaultPassword = edit(tab, "edDefaultPassword", QStringLiteral("908172"));
    edDefaultPassword->setEchoMode(QLineEdit::Password);
    rows->addRow(QStringLiteral("Nama toko"), edCompanyName);
    rows->addRow(QStringLiteral("Alamat toko"), edCompanyAddress);
    rows->addRow(QStringLiteral("Keterangan toko"), edCompanyInfo3);
    rows->addRow(QStringLiteral("Nomor stasiun"), edStationPrefix);
    rows->addRow(QStringLiteral("Password awal user"), edDefaultPassword);
    // Added after the shop rows, and the notes tab adds no filler of its own, so this single
    // filler stays below every row.
    rowsAtTop(rows);
}

QHBoxLayout *TFormAppSeting::buildButtons()
{
    bbtnSimpan = named(new QPushButton(QStringLiteral("Simpan"), this), "bbtnSimpan");
    BitBtn1 = named(new QPushButton(QStringLiteral("Standar"), this), "BitBtn1");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(bbtnSimpan);
    return buttons;
}

void TFormAppSeting::filterFields()
{
    // Key filters for typed and pasted text alike.
    Field::Text(edCustDefault, Field::FromKeyPress([this](QChar &k) { edCustDefaultKeyPress(k); }), 25);
    // The printer feed and the tax rate share the digits-only handler; the station prefix uses it
    // too, just below.
    for (QLineEdit *e : {edPrinterFeed, edPajakTotal})
        Field::Text(e, Field::FromKeyPress([this](QChar &k) { edPrinterFeedKeyPress(k); }), 3);
    Field::Text(edStationPrefix, Field::FromKeyPress([this](QChar &k) { edPrinterFeedKeyPress(k); }), 2);
    for (QLineEdit *e : {ledStrukFontSize, ledInvoiceFontSize})
        Field::Text(e, Field::FromKeyPress([this](QChar &k) { ledStrukFontSizeKeyPress(k); }), 2);
    for (QLineEdit *e : {edCompanyName, edCompanyAddress, edCompanyInfo3})
        Field::Text(e, Field::Printable(), 100);
    for (QLineEdit *e : {ledKodeBarcode, edDefaultPassword})
        Field::Text(e, Field::Printable(), 32);
    Field::Text(ledDeBarcode, Field::Printable(), 255);

}

void TFormAppSeting::connectHandlers()
{
    connect(bbtnSimpan, &QPushButton::clicked, this, &TFormAppSeting::bbtnSimpanClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAppSeting::BitBtn1Click);
    // clicked is emitted for a user's click only, as the mouse-up handlers expect.
    connect(cbxCenterScreen, &QCheckBox::clicked, this, &TFormAppSeting::cbxCenterScreenMouseUp);
    connect(cbxFullScreen, &QCheckBox::clicked, this, &TFormAppSeting::cbxFullScreenMouseUp);
    connect(cbxColorCompanyInfo, &QCheckBox::clicked, this, &TFormAppSeting::cbxColorCompanyInfoMouseUp);
    connect(edCustDefault, &QLineEdit::textChanged, this, &TFormAppSeting::edCustDefaultChange);
    // These three get their mouse handling from this form's eventFilter: double click, logo click
    // and folder click.
    for (QObject *o : std::initializer_list<QObject *>{edImgApp, Image1, ledDeBarcode})
        o->installEventFilter(this);

}

void TFormAppSeting::setCompanyInfoColor(const QColor &c)
{
    // Stored separately from the palette, since settingsLines writes m_companyInfoColor.
    m_companyInfoColor = c;
    for (QWidget *w : {static_cast<QWidget *>(pnColorCompanyInfo), static_cast<QWidget *>(cbxColorCompanyInfo)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::Button, c);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
}

// Returns a two-digit prefix. Example: "7" gives "07", while "abc", "-1" or "150" all give "01".
QString TFormAppSeting::StationPrefix() const
{
    bool ok = false;
    const int n = edStationPrefix->text().trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 99)
        return QStringLiteral("01");
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void TFormAppSeting::FormCreate()
{
    edCustDefault->clear();
    // Cleared fields keep these values when their settings lines are missing, since the reader
    // fills only the lines it finds.
    edPrinterFeed->setText(QStringLiteral("0"));
    edImgApp->clear();
    ledDeBarcode->clear();
    memoNoteStrukBayar->clear();

    fillPrinterLists();

    // The window always opens on the first tab.
    PageControl1->setCurrentIndex(0);

    // A logo that cannot be read leaves Image1 empty rather than stopping the start.
    const QString logo = Paths::programFile(QString::fromLatin1(LogoFile));
    if (QFileInfo::exists(logo))
        LoadLogo(logo);

    // Blank lines name no font; a list without names keeps the built-in one.
    if (const auto fonts = readLines(Paths::programFile(QString::fromLatin1(FontListFile)))) {
        QStringList names;
        for (const QString &l : *fonts)
            if (!l.trimmed().isEmpty())
                names << l.trimmed();
        if (!names.isEmpty()) {
            listStrukFontName->clear();
            listStrukFontName->addItems(names);
        }
    }

    // Reads the settings file, the shop file and the notes, in that order.
    OpenSeting();
}

void TFormAppSeting::fillPrinterLists()
{
    const QStringList installed = Printer().printers();
    for (QComboBox *list : {cbxPrinter, cbxPrinterStruk}) {
        list->clear();
        list->addItems(installed);
        // With no printers the lists show no entry (index -1) instead of an empty first row.
        list->setCurrentIndex(installed.isEmpty() ? -1 : 0);
    }
}

void TFormAppSeting::FormShow()
{
    CentreOnScreen();
    // Printers added (or a scheduler started) since the program started are listed too;
    // the entries are then chosen again by name from the file.
    if (Printer().refreshPrinters())
        fillPrinterLists();
    // Reloads every field from the files, so edits left unsaved when the window was last closed do
    // not come back.
    OpenSeting();
    edCustDefaultChange();
}

bool TFormAppSeting::createDefaultSettingsFile()
{
    // Five "1" lines and an empty sixth: the first four check boxes on, printer feed 1 and no
    // background picture; every later line keeps what the form already holds.
    const QStringList lines = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                               QStringLiteral("1"), QStringLiteral("1"), QString()};
    return writeFileAtomically(Paths::workFile(QString::fromLatin1(SettingsFile)), encodeLines(lines));
}

void TFormAppSeting::OpenSeting()
{
    // A default file is written only when none exists; a failed write shows an error and skips the
    // shop and note files as well.
    if (!QFileInfo::exists(Paths::workFile(QString::fromLatin1(SettingsFile))) && !createDefaultSettingsFile()) {
        Dialogs::error(QStringLiteral("Terjadi kendala seting.."));
        return;
    }
    readSettingsFile();
    readShopFile();
    loadNotes();
}

void TFormAppSeting::setPrinterEntry(QComboBox *list, const QString &name)
{
    // Exact, case-sensitive match against the listed printer names.
    const int i = list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(i);
    // A printer that is not installed stays shown and selected by name, so a later save writes the
    // same name back instead of losing it.
    if (i < 0)
        list->setEditText(name);
}

// Stops at the first line it cannot parse; the lines before it keep their effect and the lines
// after it are not read.
void TFormAppSeting::readSettingsFile()
{
    struct ReadError {};
    // Throws ReadError instead of returning a default, so a damaged number line ends the read.
    const auto toInt = [](const QString &s) {
        bool ok = false;
        const int v = s.trimmed().toInt(&ok);
        if (!ok)
            throw ReadError();
        return v;
    };
    const auto setCheck = [](QCheckBox *c, const QString &s) { c->setChecked(s == QLatin1String("1")); };

    const auto lines = readLines(Paths::workFile(QString::fromLatin1(SettingsFile)));
    try {
        if (!lines)
            throw ReadError();
        const int n = std::min<int>(int(lines->size()), 38);
        for (int k = 1; k <= n; ++k) {
            const QString &s = lines->at(k - 1);
            switch (k) {
            case 1: setCheck(cbxKontrolStok, s); break;
            case 2: setCheck(cbxCetakStrukBayar, s); break;
            case 3:
                setCheck(cbxItemArtikelUrutNama, s);
                // Sends the item sort column, by description or by goods id, to whatever is
                // connected.
                emit itemOrderRead(s == QLatin1String("1") ? QStringLiteral("description") : QStringLiteral("goodsid"));
                break;
            case 4: setCheck(cbxCompanyInfo, s); break;
            case 5: edPrinterFeed->setText(s); break;
            case 6: edImgApp->setText(s); break;
            case 7: setCheck(cbxAutoBackup, s); break;
            case 8: setCheck(cbxFullScreen, s); break;
            case 9: edCustDefault->setText(s); break;
            case 10: setCheck(cbxCenterScreen, s); break;
            case 11: {
                // Example: "$00563412" gives red 0x12, green 0x34, blue 0x56; a value
                // StringToColor refuses ends the read.
                const auto c = StringToColor(s);
                if (!c)
                    throw ReadError();
                setCompanyInfoColor(*c);
                // A readable colour line always leaves the colour box checked, even when it was
                // saved unchecked.
                cbxColorCompanyInfo->setChecked(true);
                break;
            }
            case 12: setCheck(cbxBarcodeRemoveZero, s); break;
            case 13: setCheck(cbxBarcodeRemoveSpace, s); break;
            case 14: setCheck(cbxBarcodeRemoveAsterix, s); break;
            case 15: ledDeBarcode->setText(s); break;
            case 16: ledKodeBarcode->setText(s); break;
            case 17: setCheck(cbxlogoCetak, s); break;
            case 18: setCheck(cbxBukaLaciUang, s); break;
            case 19: ledStrukFontSize->setText(s); break;
            case 20: setCheck(cbxBlokView, s); break;
            case 21: setCheck(cbxAutoCutPrinter, s); break;
            case 22: setCheck(cbxAuto1JualItem, s); break;
            case 23: setCheck(cbxCetakSuratJalan, s); break;
            case 24: ledStrukFontSize->setText(s); break;
            case 25: {
                int v = toInt(s);
                // Saved with nothing chosen: documents still need a font, so the first one it is.
                if (v == -1)
                    v = 0;
                // A row outside the current font list, for example after the font file changed,
                // ends the read.
                if (v < 0 || v >= listStrukFontName->count())
                    throw ReadError();
                listStrukFontName->setCurrentRow(v);
                // Holds the row for StrukFontName.
                lbStrukFontNameIdx->setText(QString::number(v));
                break;
            }
            case 26: break; // written, never read back
            case 27: setPrinterEntry(cbxPrinter, s); break;
            case 28: setPrinterEntry(cbxPrinterStruk, s); break;
            case 29: setCheck(cbxCetakDanaMasukKeluar, s); break;
            case 30: setCheck(cbxCetakDanaHutangPiutang, s); break;
            // Only a non-number ends the read here; other numbers go straight to the hidden combo.
            case 31: cmbUrutanData->setCurrentIndex(toInt(s)); break;
            case 32: {
                bool ok = false;
                s.trimmed().toInt(&ok);
                // Unlike the lines that end the read, a bad tax rate just becomes "0".
                edPajakTotal->setText(ok ? s.trimmed() : QStringLiteral("0"));
                break;
            }
            case 33: {
                bool ok = false;
                const int v = s.trimmed().toInt(&ok);
                cmbCetakIDatauNama->setCurrentIndex(ok ? v : 0);
                break;
            }
            case 34: setCheck(cbxAutoCalcItemScanned, s); break;
            case 35: ledInvoiceFontSize->setText(s); break;
            case 36: setCheck(cbxCapitalEntri, s); break;
            case 37: setCheck(cbxmodeCetakRAW, s); break;
            case 38: setCheck(cbxHargaJualEdit, s); break;
            }
        }
    } catch (const ReadError &) {
        // What was read stays; the two safety settings are switched on, silently.
        cbxKontrolStok->setChecked(true);
        cbxCetakStrukBayar->setChecked(true);
    }
}

void TFormAppSeting::readShopFile()
{
    const auto lines = readLines(Paths::workFile(QString::fromLatin1(ShopFile)));
    if (!lines)
        return;
    // Missing lines read as empty text, so a short file still fills every field.
    const auto line = [&](int i) { return i < lines->size() ? lines->at(i) : QString(); };
    edCompanyName->setText(line(0));
    edCompanyAddress->setText(line(1));
    edCompanyInfo3->setText(line(2));
    edStationPrefix->setText(line(3));
    // Stores the prefix normalised, so "7" is shown as "07".
    edStationPrefix->setText(StationPrefix());
    const QString pwd = line(4);
    // An empty or missing password line gets the built-in starting password.
    edDefaultPassword->setText(pwd.isEmpty() ? QStringLiteral("908172") : pwd);
}

void TFormAppSeting::loadNotes()
{
    // A missing or unreadable note file shows no note; it never stops the start.
    const auto load = [](QPlainTextEdit *memo, const char *file) {
        const auto lines = readLines(Paths::programFile(QString::fromLatin1(file)));
        // Lines are joined with "\n" alone, whatever ending the file used.
        memo->setPlainText(lines ? lines->join(QLatin1Char('\n')) : QString());
    };
    load(memoNoteStrukBayar, NoteStrukFile);
    load(memoStrukDana, NoteDanaFile);
    load(memoSuratJalan, NoteSuratJalanFile);
    load(memoTagihanInvoice, NoteInvoiceFile);
}

QStringList TFormAppSeting::settingsLines() const
{
    // Written at two positions, which readSettingsFile reads into the same field.
    const QString fontSize = oneLine(ledStrukFontSize->text());
    // Position k of this list is settings line k: 38 values, then "#end". Adding a setting means
    // adding it both here and in readSettingsFile's switch at the same position.
    return {
        flag(cbxKontrolStok), flag(cbxCetakStrukBayar), flag(cbxItemArtikelUrutNama), flag(cbxCompanyInfo),
        oneLine(edPrinterFeed->text()), oneLine(edImgApp->text()), flag(cbxAutoBackup), flag(cbxFullScreen),
        oneLine(edCustDefault->text()), flag(cbxCenterScreen), ColorToString(m_companyInfoColor),
        flag(cbxBarcodeRemoveZero), flag(cbxBarcodeRemoveSpace), flag(cbxBarcodeRemoveAsterix),
        oneLine(ledDeBarcode->text()), oneLine(ledKodeBarcode->text()), flag(cbxlogoCetak), flag(cbxBukaLaciUang),
        fontSize, flag(cbxBlokView), flag(cbxAutoCutPrinter), flag(cbxAuto1JualItem), flag(cbxCetakSuratJalan),
        fontSize, QString::number(listStrukFontName->currentRow()), oneLine(ledWindowFontSize->text()),
        oneLine(cbxPrinter->currentText()), oneLine(cbxPrinterStruk->currentText()), flag(cbxCetakDanaMasukKeluar),
        flag(cbxCetakDanaHutangPiutang), QString::number(cmbUrutanData->currentIndex()),
        oneLine(edPajakTotal->text()), QString::number(cmbCetakIDatauNama->currentIndex()),
        flag(cbxAutoCalcItemScanned), oneLine(ledInvoiceFontSize->text()), flag(cbxCapitalEntri),
        flag(cbxmodeCetakRAW), flag(cbxHargaJualEdit), QStringLiteral("#end"),
    };
}

QStringList TFormAppSeting::shopLines() const
{
    // The same order readShopFile reads; the station prefix is always written in its two-digit
    // form.
    return {oneLine(edCompanyName->text()), oneLine(edCompanyAddress->text()), oneLine(edCompanyInfo3->text()),
            StationPrefix(), oneLine(edDefaultPassword->text())};
}

bool TFormAppSeting::CheckNumbers() const
{
    // A number every later receipt, sale number or statement reads: none is saved empty or out of range.
    struct Range { const QLineEdit *field; const char *name; qint64 min, max; };
    // Example: a tax rate of "150" is over 100, so CheckRange returns false and nothing is saved.
    const Range ranges[] = {
        {edPrinterFeed, "Printer Feed", 0, 999},
        {ledStrukFontSize, "Ukuran huruf struk", 7, 16},
        {ledInvoiceFontSize, "Ukuran huruf dokumen Invoice/SuratJalan", 7, 16},
        {edPajakTotal, "Besaran Perhitungan Pajak (%)", 0, 100},
        {edStationPrefix, "Nomor stasiun", 0, 99},
    };
    // The first field CheckRange refuses ends the check; later fields are not looked at.
    for (const Range &r : ranges) {
        qint64 v = 0;
        if (!NumberEntry::CheckRange(r.field->text(), QString::fromLatin1(r.name), r.min, r.max, &v))
            return false;
    }
    return true;
}

bool TFormAppSeting::SaveSeting()
{
    if (!CheckNumbers())
        return false;
    const auto save = [this]() -> bool {
        // Each file is replaced atomically on its own; a failure on a later file leaves the
        // earlier ones already written.
        if (!writeFileAtomically(Paths::workFile(QString::fromLatin1(SettingsFile)), encodeLines(settingsLines())))
            return false;
        if (!writeFileAtomically(Paths::workFile(QString::fromLatin1(ShopFile)), encodeLines(shopLines())))
            return false;
        // Updated only after the shop file holds the prefix, so the field matches what was
        // written.
        edStationPrefix->setText(StationPrefix());
        // Without a picture there is nothing to keep; an empty bitmap would only break the receipt logo.
        if (const QImage logo = Logo(); !logo.isNull()) {
            QByteArray bmp;
            QBuffer buf(&bmp);
            buf.open(QIODevice::WriteOnly);
            if (!logo.save(&buf, "BMP")
                || !writeFileAtomically(Paths::programFile(QString::fromLatin1(LogoFile)), bmp))
                return false;
        }
        const std::pair<QPlainTextEdit *, const char *> notes[] = {
            {memoNoteStrukBayar, NoteStrukFile},
            {memoStrukDana, NoteDanaFile},
            {memoTagihanInvoice, NoteInvoiceFile},
            {memoSuratJalan, NoteSuratJalanFile},
        };
        for (const auto &[memo, file] : notes) {
            const QString text = memo->toPlainText();
            // An empty memo writes an empty file; otherwise each memo line becomes one line of the
            // file.
            const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
            if (!writeFileAtomically(Paths::programFile(QString::fromLatin1(file)), encodeLines(lines)))
                return false;
        }
        return true;
    };
    // Any failed step gives one error and leaves the window open so the user can try again.
    if (!save()) {
        Dialogs::error(QStringLiteral("Terjadi kegagalan saat menerapkan seting, silahkan coba lagi."));
        return false;
    }
    Dialogs::info(QStringLiteral("Seting aplikasi telah diterapkan"));
    // Closes only after everything was written.
    Close();
    return true;
}

void TFormAppSeting::bbtnSimpanClick()
{
    SaveSeting();
}

void TFormAppSeting::BitBtn1Click()
{
    // Fills the standard values into the fields only; nothing is written until the user saves.
    for (QCheckBox *c : {cbxKontrolStok, cbxCetakStrukBayar, cbxItemArtikelUrutNama, cbxCompanyInfo, cbxColorCompanyInfo,
                         cbxAutoBackup, cbxBarcodeRemoveZero, cbxBarcodeRemoveSpace, cbxBarcodeRemoveAsterix})
        c->setChecked(true);
    cbxFullScreen->setChecked(false);
    cbxCenterScreen->setChecked(false);
    setCompanyInfoColor(QColor(0xFF, 0xFF, 0xFF));
    edCustDefault->setText(QStringLiteral("CASH"));
    edPrinterFeed->setText(QStringLiteral("1"));
    ledDeBarcode->setText(Paths::programDir());
    ledKodeBarcode->setText(QStringLiteral("20"));
    edImgApp->clear();
}

void TFormAppSeting::cbxCenterScreenMouseUp()
{
    if (cbxCenterScreen->isChecked())
        cbxFullScreen->setChecked(false);
}

void TFormAppSeting::cbxFullScreenMouseUp()
{
    if (cbxFullScreen->isChecked())
        cbxCenterScreen->setChecked(false);
}

void TFormAppSeting::cbxColorCompanyInfoMouseUp()
{
    // The dialog starts from black; a cancel keeps the current colour.
    if (const auto c = Dialogs::color(Qt::black))
        setCompanyInfoColor(*c);
    // The click has just flipped the box, so it is checked again whether or not a colour was
    // picked.
    cbxColorCompanyInfo->setChecked(true);
}

void TFormAppSeting::edCustDefaultChange()
{
    const QString id = edCustDefault->text();
    // An empty id clears the name; with no open database or contact query the name shown is left
    // as it is.
    if (id.isEmpty() || !dmKuvo || !dmKuvo->Connected() || !dmKuvo->sqKontak->Active()) {
        if (id.isEmpty())
            edcust_name->clear();
        return;
    }
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqKontak;
        // The contact id is matched case-insensitively, so "cash" finds "CASH".
        if (!q->Locate(QStringLiteral("contactid"), id, loCaseInsensitive)) {
            edcust_name->clear();
            return;
        }
        // The display name is built from the company and contact names using TFormKontak's rule
        // and threshold.
        edcust_name->setText(TFormKontak::DisplayName(q->FieldByName(QStringLiteral("companyname")).AsString(),
                                                      q->FieldByName(QStringLiteral("contactname")).AsString(),
                                                      TFormKontak::kLookupCompanyMin));
    });
}

void TFormAppSeting::edImgAppDblClick()
{
    if (const auto f = Dialogs::pictureFile(QString(), PictureFilter))
        edImgApp->setText(*f);
}

bool TFormAppSeting::LoadLogo(const QString &fileName)
{
    QImageReader reader(fileName);
    const QImage img = reader.read();
    if (img.isNull())
        return false;
    // m_logo keeps the image as it was read, and m_logoKey identifies the pixmap made from it.
    m_logo = img;
    Image1->setPixmap(QPixmap::fromImage(img));
    m_logoKey = Image1->pixmap().cacheKey();
    return true;
}

QImage TFormAppSeting::Logo() const
{
    const QPixmap shown = Image1->pixmap();
    if (shown.isNull())
        return QImage();
    // While the shown pixmap is still the one LoadLogo made, the image read from file is returned
    // instead of a conversion of the pixmap.
    return shown.cacheKey() == m_logoKey ? m_logo : shown.toImage();
}

void TFormAppSeting::Image1Click()
{
    const auto f = Dialogs::pictureFile(QString(), PictureFilter);
    if (!f)
        return;
    // A picture that cannot be read becomes an exception naming the file and is handed to
    // RunAction; the logo shown before stays.
    RunAction([&] {
        if (!LoadLogo(*f))
            throw std::runtime_error(QStringLiteral("Gambar tidak dapat dibaca: %1").arg(*f).toStdString());
    });
}

void TFormAppSeting::ledDeBarcodeClick()
{
    if (const auto d = Dialogs::folder(QString(), ledDeBarcode->text()))
        ledDeBarcode->setText(*d);
}

QString TFormAppSeting::StrukFontName() const
{
    bool ok = false;
    // Uses the row read from the file, not the list's current selection, so a row clicked but not
    // yet saved and read back has no effect here.
    const int i = lbStrukFontNameIdx->text().toInt(&ok);
    if (ok && i >= 0 && i < listStrukFontName->count())
        return listStrukFontName->item(i)->text();
    // Falls back to the first listed font, or an empty name when the list is empty.
    return listStrukFontName->count() > 0 ? listStrukFontName->item(0)->text() : QString();
}

bool TFormAppSeting::selectPrinter(QComboBox *list, const QString &which)
{
    KPrinter &p = Printer();
    // A printer already set to the chosen name is kept without being set again.
    if (!list->currentText().isEmpty() && p.printerName() == list->currentText())
        return true;
    if (list->currentText().trimmed().isEmpty()) {
        // A report is previewed without a printer; its print then says that none is installed.
        if (which.isEmpty())
            return true;
        // A receipt goes straight to the printer: say where to choose one.
        return p.refuse(QStringLiteral("Printer %1 belum dipilih di Seting Aplikasi.").arg(which));
    }
    // The result of setting the printer name is returned as the selection's result.
    return p.setPrinterName(list->currentText());
}

bool TFormAppSeting::SelectReceiptPrinter()
{
    return selectPrinter(cbxPrinterStruk, QStringLiteral("struk"));
}

bool TFormAppSeting::SelectReportPrinter()
{
    return selectPrinter(cbxPrinter, QString());
}

QString TFormAppSeting::ReportPrinterName() const
{
    const QStringList installed = Printer().printers();
    const int i = cbxPrinter->currentIndex();
    // The index picks from the installed list; when it falls outside that list, the text typed or
    // read from file is used instead.
    return i >= 0 && i < installed.size() ? installed.at(i) : cbxPrinter->currentText();
}

QString TFormAppSeting::ColorToString(const QColor &c)
{
    // Packs the colour as $00BBGGRR. Example: red 0x12, green 0x34, blue 0x56 gives 0x563412.
    const quint32 bgr = quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    // A value shared by more than one name is written as the earlier name in StandardColors.
    for (const NamedColor &n : StandardColors)
        if (n.bgr == bgr)
            return QString::fromLatin1(n.name);
    // Example: 0x563412 is in no table entry and is written "$00563412".
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> TFormAppSeting::StringToColor(const QString &text)
{
    const QString t = text.trimmed();
    // Names match whatever their case, before any number form is tried.
    for (const NamedColor &n : StandardColors)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return fromBgr(n.bgr);
    bool ok = false;
    qlonglong v = 0;
    // Three number forms are read: "$" followed by hex, "0x" followed by hex, or plain decimal.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Values from 0 to 0xFFFFFFFF pass; fromBgr then keeps only the low three bytes.
    if (!ok || v < 0 || v > 0xFFFFFFFFLL)
        return std::nullopt;
    return fromBgr(quint32(v));
}

void TFormAppSeting::edCustDefaultKeyPress(QChar &Key)
{
    // Letters, digits, "-" and "." form a customer id; Key is emptied for any other character.
    if (!(isLetterOrDigit(Key) || Key == QLatin1Char('-') || Key == QLatin1Char('.') || Key == Backspace || Key == Tab))
        Key = QChar();
}

void TFormAppSeting::edPrinterFeedKeyPress(QChar &Key)
{
    // Shared by the printer feed, tax rate, station prefix and both font sizes.
    if (!(isDigit(Key) || Key == Backspace || Key == Tab))
        Key = QChar();
}

void TFormAppSeting::ledStrukFontSizeKeyPress(QChar &Key)
{
    edPrinterFeedKeyPress(Key);
}

void TFormAppSeting::memoNoteStrukBayarKeyPress(QChar &Key)
{
    // Besides letters and digits, the notes take space, line breaks, the double quote and % & ( )
    // * , - .
    static const QString extra = QStringLiteral(" \r\n\"%&()*,-.");
    if (!(isLetterOrDigit(Key) || extra.contains(Key) || Key == Backspace || Key == Tab))
        Key = QChar();
}

bool TFormAppSeting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == edImgApp) {
        edImgAppDblClick();
        // The double click is consumed, so the read-only field does not also select a word.
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Image1) {
            // The release is consumed once the logo handler has run.
            Image1Click();
            return true;
        }
        if (watched == ledDeBarcode) {
            ledDeBarcodeClick();
            // Not consumed, so the field still places its cursor from the click.
            return false;
        }
    }
    // All other events, including presses and releases on the three watched widgets, go on to
    // KForm's filter.
    return KForm::eventFilter(watched, event);
}
