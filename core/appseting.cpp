#include "core/appseting.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormAppSeting *FormAppSeting = nullptr;

namespace {
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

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
} // namespace

TFormAppSeting::TFormAppSeting(QWidget *parent)
    : KForm(QStringLiteral("FormAppSeting"), parent)
{
    setWindowTitle(QStringLiteral("Seting"));
    auto *outer = new QVBoxLayout(this);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    outer->addWidget(PageControl1);

    auto *umum = new QWidget;
    auto *lu = new QVBoxLayout(umum);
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
    PageControl1->addTab(umum, QStringLiteral("Umum"));

    auto *t1 = new QWidget;
    auto *l1 = new QFormLayout(t1);
    edCustDefault = edit(t1, "edCustDefault");
    edcust_name = edit(t1, "edcust_name");
    edcust_name->setReadOnly(true);
    auto *custRow = new QHBoxLayout;
    custRow->addWidget(edCustDefault);
    custRow->addWidget(edcust_name);
    l1->addRow(QStringLiteral("ID pelanggan awal penjualan"), custRow);
    edImgApp = edit(t1, "edImgApp");
    edImgApp->setReadOnly(true);
    edImgApp->setToolTip(QStringLiteral("Dobel klik untuk mengganti "));
    l1->addRow(QStringLiteral("Gambar/background halaman utama"), edImgApp);
    QFont fixed(QStringLiteral("Lucida Console"));
    fixed.setStyleHint(QFont::Monospace);
    memoNoteStrukBayar = named(new QPlainTextEdit(t1), "memoNoteStrukBayar");
    memoStrukDana = named(new QPlainTextEdit(t1), "memoStrukDana");
    l1->addRow(QStringLiteral("Catatan Nota Penjualan"), memoNoteStrukBayar);
    l1->addRow(QStringLiteral("Catatan nota pelunasan piutang untuk pelanggan"), memoStrukDana);
    cbxlogoCetak = check(t1, "cbxlogoCetak", QStringLiteral("Logo dicetak pada struk"));
    l1->addRow(cbxlogoCetak);
    Image1 = named(new QLabel(t1), "Image1");
    Image1->setToolTip(QStringLiteral("Klik untuk mengganti logo cetak"));
    Image1->setMinimumSize(120, 60);
    l1->addRow(Image1);
    cmbUrutanData = named(new QComboBox(t1), "cmbUrutanData");
    cmbUrutanData->addItems({QStringLiteral("KODE atau NOMOR"), QStringLiteral("NAMA atau DESKRIPSI")});
    cmbUrutanData->hide();
    cmbCetakIDatauNama = named(new QComboBox(t1), "cmbCetakIDatauNama");
    cmbCetakIDatauNama->addItems({QStringLiteral("ID/KODE"), QStringLiteral("PERUSAHAAN"), QStringLiteral("NAMA KONTAK")});
    cmbCetakIDatauNama->hide();
    PageControl1->addTab(t1, QStringLiteral("Tambahan 1"));

    auto *t2 = new QWidget;
    auto *l2 = new QFormLayout(t2);
    memoTagihanInvoice = named(new QPlainTextEdit(t2), "memoTagihanInvoice");
    memoSuratJalan = named(new QPlainTextEdit(t2), "memoSuratJalan");
    l2->addRow(QStringLiteral("Catatan tambahan dokumen Tagihan/Invoice"), memoTagihanInvoice);
    l2->addRow(QStringLiteral("Catatan tambahan dokumen Surat Jalan"), memoSuratJalan);
    for (auto *m : {memoNoteStrukBayar, memoStrukDana, memoTagihanInvoice, memoSuratJalan})
        m->setFont(fixed);
    PageControl1->addTab(t2, QStringLiteral("Tambahan 2"));

    auto *t3 = new QWidget;
    auto *l3 = new QFormLayout(t3);
    edPrinterFeed = edit(t3, "edPrinterFeed", QStringLiteral("0"));
    edPrinterFeed->setReadOnly(true);
    l3->addRow(QStringLiteral("Printer Feed"), edPrinterFeed);
    cbxPrinter = named(new QComboBox(t3), "cbxPrinter");
    cbxPrinter->setEditable(true);
    l3->addRow(QStringLiteral("Printer untuk Laporan, Dok. Invoice, Dok. Surat Jalan"), cbxPrinter);
    cbxPrinterStruk = named(new QComboBox(t3), "cbxPrinterStruk");
    cbxPrinterStruk->setEditable(true);
    cbxmodeCetakRAW = check(t3, "cbxmodeCetakRAW", QStringLiteral("Mode cetak RAW"));
    auto *pr = new QHBoxLayout;
    pr->addWidget(cbxPrinterStruk);
    pr->addWidget(cbxmodeCetakRAW);
    l3->addRow(QStringLiteral("Printer untuk Struk"), pr);
    ledStrukFontSize = edit(t3, "ledStrukFontSize", QStringLiteral("7"));
    ledStrukFontSize->setMaxLength(2);
    ledInvoiceFontSize = edit(t3, "ledInvoiceFontSize", QStringLiteral("7"));
    ledInvoiceFontSize->setMaxLength(2);
    l3->addRow(QStringLiteral("Ukuran huruf struk"), ledStrukFontSize);
    l3->addRow(QStringLiteral("Dokumen Invoice/SuratJalan"), ledInvoiceFontSize);
    ledWindowFontSize = edit(t3, "ledWindowFontSize");
    ledWindowFontSize->hide();
    listStrukFontName = named(new QListWidget(t3), "listStrukFontName");
    listStrukFontName->addItems({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"),
                                 QStringLiteral("Liberation Mono"), QStringLiteral("Lucida Console")});
    l3->addRow(QStringLiteral("Nama huruf pada struk dan dokumen Invoice/SuratJalan"), listStrukFontName);
    lbStrukFontNameIdx = named(new QLabel(t3), "lbStrukFontNameIdx");
    lbStrukFontNameIdx->hide();
    ledDeBarcode = edit(t3, "ledDeBarcode");
    ledKodeBarcode = edit(t3, "ledKodeBarcode", QStringLiteral("13"));
    l3->addRow(QStringLiteral("Lokasi aplikasi Cetak Barcode"), ledDeBarcode);
    l3->addRow(QStringLiteral("Kode"), ledKodeBarcode);
    PageControl1->addTab(t3, QStringLiteral("Alat"));

    auto *t4 = new QWidget;
    auto *l4 = new QFormLayout(t4);
    edPajakTotal = edit(t4, "edPajakTotal", QStringLiteral("10"));
    l4->addRow(QStringLiteral("Besaran Perhitungan Pajak (%) :"), edPajakTotal);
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
    PageControl1->addTab(t4, QStringLiteral("Jurnal"));

    // Shop identity sits with the other shop texts on "Tambahan 1".
    QWidget *t5 = t1;
    QFormLayout *l5 = l1;
    edCompanyName = edit(t5, "edCompanyName");
    edCompanyAddress = edit(t5, "edCompanyAddress");
    edCompanyInfo3 = edit(t5, "edCompanyInfo3");
    edStationPrefix = edit(t5, "edStationPrefix", QStringLiteral("01"));
    edStationPrefix->setMaxLength(2);
    edDefaultPassword = edit(t5, "edDefaultPassword", QStringLiteral("908172"));
    edDefaultPassword->setEchoMode(QLineEdit::Password);
    l5->addRow(QStringLiteral("Nama toko"), edCompanyName);
    l5->addRow(QStringLiteral("Alamat toko"), edCompanyAddress);
    l5->addRow(QStringLiteral("Keterangan toko"), edCompanyInfo3);
    l5->addRow(QStringLiteral("Nomor stasiun"), edStationPrefix);
    l5->addRow(QStringLiteral("Password awal user"), edDefaultPassword);

    bbtnSimpan = named(new QPushButton(QStringLiteral("Simpan"), this), "bbtnSimpan");
    BitBtn1 = named(new QPushButton(QStringLiteral("Standar"), this), "BitBtn1");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(bbtnSimpan);
    outer->addLayout(buttons);
    setCompanyInfoColor(Qt::white);
}

void TFormAppSeting::setCompanyInfoColor(const QColor &c)
{
    m_companyInfoColor = c;
    QPalette p = pnColorCompanyInfo->palette();
    p.setColor(QPalette::Window, c);
    pnColorCompanyInfo->setPalette(p);
}

QString TFormAppSeting::StationPrefix() const
{
    bool ok = false;
    const int n = edStationPrefix->text().trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 99)
        return QStringLiteral("01");
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
