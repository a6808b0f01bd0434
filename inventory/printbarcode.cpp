/*
 * Prints barcode labels on the receipt printer and hands items to an outside label program.
 * HandOffItem looks in the settings' barcode folder for tagforge, then tagpress, writes the
 * hand-off file from the lines TagForgeLines or TagPressLines build, and starts the first program
 * it finds. The dialog keeps the code field's typing limit in step with the kind list through
 * applyCodeLimit. Its print button checks the numeric fields and asks for the receipt printer,
 * then runs PRINTBARCODESTART. That method builds one label from the title and
 * PRINTBARCODECOMMAND's bytes, then sends it the requested number of times in a single raw job.
 */
#include "inventory/printbarcode.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/docprint.h"
#include "core/numberentry.h"
#include "inventory/itemartikel_import.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "platform/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <stdexcept>

TFormPrintBarcode *FormPrintBarcode = nullptr;

namespace {

// Byte sequences placed around the title and the barcode; kCrLf ends the title line and each
// spacing line.
const QByteArray kCentre("\x1b\x61\x01", 3);
const QByteArray kLeft("\x1b\x61\x00", 3);
const QByteArray kCrLf("\r\n", 2);

// Every refusal inside the print path leaves by this exception, with the text converted to UTF-8,
// so nothing after the failed check is built or sent.
[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// A whole number as the fields hold it; false for an empty or unreadable text.
bool readWhole(const QString &text, int *value)
{
    // Leading and trailing blanks are ignored, so " 12 " reads as 12. On failure *value is left
    // untouched, so callers keep the 0 they started with.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

// The ranges of the dialog's numbers: one byte of the command; as many copies and blank lines
// as the fields' three and two digits hold.
constexpr qint64 kMaxByte = 255, kMaxCopies = 999, kMaxSpacing = 99;

// One byte of a barcode setting: a number from 1 to 255, so the printer gets what was typed.
char commandByte(const QString &text, const QString &what)
{
    // For example, "41" gives the byte 41, while "0", "256" or "abc" throw the range refusal, so
    // no value is ever wrapped into a different byte of the command.
    int v = 0;
    if (!readWhole(text, &v) || v < 1 || v > kMaxByte)
        fail(NumberEntry::RangeRefusal(what, 1, kMaxByte));
    return char(v);
}

// A whole number of the field within its range. A text that is no number at all stops the print
// with the error dialog; a number beyond the range is refused as a warning.
bool fieldInRange(const QLineEdit *edit, const QString &what, qint64 min, qint64 max)
{
    // Static, so the pattern is compiled once. Optional blanks, an optional minus and digits pass
    // on to the range check: " 7 " and "-3" go on, while "" or "7a" stop here with an error that
    // names the allowed range.
    static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9]+\\s*$"));
    if (!number.match(edit->text()).hasMatch()) {
        Dialogs::error(NumberEntry::RangeRefusal(what, min, max));
        return false;
    }
    qint64 v = 0;
    // The parsed value is not used here; only NumberEntry::CheckRange's verdict is returned.
    return NumberEntry::CheckRange(edit->text(), what, min, max, &v);
}

} // namespace

// ---- the hand-off ----

namespace BarcodeLabel {

QString KindForCode(const QString &code)
{
    // Only the length decides, so a 13-character code is EAN 13 even if it holds letters, and
    // every other length, including 0, falls to Code 39. The returned names match the dialog's
    // list entries, which SetItem relies on.
    if (code.size() == 13)
        return QStringLiteral("EAN 13");
    if (code.size() == 8)
        return QStringLiteral("EAN 8");
    return QStringLiteral("Code 39");
}

QStringList TagForgeLines(const QString &code, const QString &codeSetting)
{
    // Two lines: the code, then the code setting exactly as typed.
    return {code, codeSetting};
}

QStringList TagPressLines(const QString &code, const QString &description, const QString &codeSetting)
{
    int n = 0;
    // Checked before anything is written, so an unreadable setting throws and no hand-off file is
    // written for tagpress.
    if (!readWhole(codeSetting, &n))
        fail(QStringLiteral("Kode barcode pada seting \"%1\" bukan angka.").arg(codeSetting));
    // A setting above 20 is passed on as typed; 20 or less becomes 41. For example, "30" stays
    // "30" and "12" becomes "41".
    const QString height = n > 20 ? codeSetting : QStringLiteral("41");
    const QStringList block = {KindForCode(code), code, height, QStringLiteral("1"), QStringLiteral("1"), description};
    // Fifteen lines in all: ULANG, the six-line block twice, then two zeros.
    return QStringList{QStringLiteral("ULANG")} + block + block + QStringList{QStringLiteral("0"), QStringLiteral("0")};
}

HandOff HandOffItem(const QString &code, const QString &description)
{
    // Only a folder the settings name in full: never the current folder or a root.
    const QString folder = FormAppSeting->ledDeBarcode->text().trimmed();
    if (folder.isEmpty())
        return HandOff::None;
    if (!QDir::isAbsolutePath(folder)) {
        Dialogs::warning(QStringLiteral("Lokasi aplikasi Cetak Barcode \"%1\" bukan folder lengkap. "
                                        "Silahkan pilih foldernya pada Seting.")
                             .arg(folder));
        return HandOff::Refused;
    }
    const QDir dir(folder);
    // TagForge is tried first and a missing program is skipped. A file that exists but cannot run
    // stops the search with Refused rather than falling through to the next program.
    for (const char *name : {TagForge, TagPress}) {
        const QString program = QDir::cleanPath(dir.absoluteFilePath(QString::fromLatin1(name)));
        const QFileInfo info(program);
        if (!info.exists())
            continue;
        if (!info.isFile() || !info.isExecutable()) {
            Dialogs::warning(QStringLiteral("Aplikasi cetak barcode \"%1\" bukan program yang dapat dijalankan.")
                                 .arg(QDir::toNativeSeparators(program)));
            return HandOff::Refused;
        }
        const QString setting = FormAppSeting->ledKodeBarcode->text();
        // A pointer comparison: name is one of the two constants, so it equals TagForge exactly
        // when the loop is on that entry.
        const QStringList lines = name == TagForge ? TagForgeLines(code, setting) : TagPressLines(code, description, setting);
        // The file is written before the start, so the program finds it when it runs; a write that
        // throws leaves here without starting anything.
        TextFile::Write(dir.absoluteFilePath(QString::fromLatin1(HandOffFile)), TextFile::CrLfLines(lines));
        // An argument list, never a shell: the path is the program and its one argument.
        if (!QProcess::startDetached(program, {program})) {
            Dialogs::error(QStringLiteral("Aplikasi cetak barcode \"%1\" tidak dapat dijalankan.").arg(QDir::toNativeSeparators(program)));
            return HandOff::Refused;
        }
        // Started only means the process was launched; nothing waits for it or reads a result.
        return HandOff::Started;
    }
    return HandOff::None;
}

} // namespace BarcodeLabel

// ---- the label dialog ----

TFormPrintBarcode::TFormPrintBarcode(QWidget *parent)
    : KForm(QStringLiteral("FormPrintBarcode"), parent)
{
    setWindowTitle(QStringLiteral("Cetak Barcode"));


    // Each widget gets its object name through named. The Field::Text calls set what may be typed
    // and how long it may be: 32 for the title, 3 digits for height and copies, 2 for spacing.
    cbxtipe = named(new QComboBox(this), "cbxtipe");
    cbxtipe->addItems({QStringLiteral("EAN 13"), QStringLiteral("EAN 8"), QStringLiteral("Code 39")});
    cbxtipe->setCurrentIndex(0);
    // Code and title go into the printer's byte stream: no control character may enter them.
    edkode = named(new QLineEdit(this), "edkode");
    edjudul = named(new QLineEdit(this), "edjudul");
    Field::Text(edjudul, Field::Printable(), 32);
    edtinggi = named(new QLineEdit(this), "edtinggi");
    Field::Text(edtinggi, Field::Digits(), 3);
    edlebar = named(new QLineEdit(this), "edlebar");
    Field::Text(edlebar, Field::Printable());
    edjml = named(new QLineEdit(QStringLiteral("1"), this), "edjml");
    Field::Text(edjml, Field::Digits(), 3);
    edSpasi = named(new QLineEdit(QStringLiteral("1"), this), "edSpasi");
    Field::Text(edSpasi, Field::Digits(), 2);
    BitBtn1 = named(new QPushButton(QStringLiteral("&Cetak"), this), "BitBtn1");

    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tipe :"), cbxtipe);
    form->addRow(QStringLiteral("Kode :"), edkode);
    form->addRow(QStringLiteral("Judul :"), edjudul);
    form->addRow(QStringLiteral("Tinggi :"), edtinggi);
    form->addRow(QStringLiteral("Lebar :"), edlebar);
    form->addRow(QStringLiteral("Jumlah :"), edjml);
    form->addRow(QStringLiteral("Spasi :"), edSpasi);
    lay->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    lay->addLayout(buttons);

    // Connected only after the list is filled: the index change from addItems would otherwise run
    // applyCodeLimit while edkode was still null.
    connect(cbxtipe, &QComboBox::currentIndexChanged, this, &TFormPrintBarcode::cbxtipeChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormPrintBarcode::BitBtn1Click);

    // FormCreate
    edtinggi->setText(QStringLiteral("41"));
    edlebar->setText(QStringLiteral("2"));
    // The signal fires only on a change, so the limit for the starting kind, EAN 13 with 13
    // characters, is set here explicitly.
    applyCodeLimit();
    resize(380, sizeHint().height());
}

int TFormPrintBarcode::CodeLimit(int kindIndex)
{
    // Positions follow the list built in the constructor: 0 is EAN 13, 1 is EAN 8, and anything
    // else (Code 39, or -1 with nothing selected) allows 15.
    switch (kindIndex) {
    case 0: return 13;
    case 1: return 8;
    default: return 15;
    }
}

void TFormPrintBarcode::applyCodeLimit()
{
    // A code the program wrote stays whole; typing may not make it longer than the kind allows.
    Field::Text(edkode, Field::Printable(), CodeLimit(cbxtipe->currentIndex()));
}

void TFormPrintBarcode::FormShow()
{
    CentreOnScreen();
    applyCodeLimit();
    edkode->setFocus();
}

void TFormPrintBarcode::cbxtipeChange()
{
    applyCodeLimit();
}

void TFormPrintBarcode::SetItem(const QString &code, const QString &title)
{
    // The index change fires cbxtipeChange, so the new kind's limit is in place before the code is
    // written. KindForCode only returns texts the list holds, so findText finds an entry here.
    cbxtipe->setCurrentIndex(cbxtipe->findText(BarcodeLabel::KindForCode(code)));
    edkode->setText(code);
    edjudul->setText(title);
}

QByteArray TFormPrintBarcode::PRINTBARCODECOMMAND(const QString &kind, const QString &code, const QString &height,
                                                  const QString &width)
{
    QByteArray out = kCentre;
    // Height and width each become a single byte through commandByte; a bad value throws, so no
    // partial command is ever returned.
    out += QByteArray("\x1d\x68", 2) + commandByte(height, QStringLiteral("Tinggi"));
    out += QByteArray("\x1d\x48\x32", 3);
    out += QByteArray("\x1d\x77", 2) + commandByte(width, QStringLiteral("Lebar"));
    char m = 0;
    // These are the names BitBtn1Click maps from the list. Any other kind leaves m at 0, which
    // drops the barcode data while the height, width and closing bytes are still emitted.
    if (kind == QLatin1String("code39"))
        m = 0x04;
    else if (kind == QLatin1String("ean8"))
        m = 0x03;
    else if (kind == QLatin1String("ean13"))
        m = 0x02;
    if (m != 0)
        out += QByteArray("\x1d\x6b", 2) + m + DocPrint::ToCodePage(code);
    out += QByteArray("\x00\x0a", 2);
    out += kLeft;
    return out;
}

void TFormPrintBarcode::BitBtn1Click()
{
    QString kind;
    const QString shown = cbxtipe->currentText();
    // The shown text is mapped to the lower-case kind names PRINTBARCODECOMMAND understands. With
    // the list's three entries, kind is empty only when nothing is selected.
    if (shown == QLatin1String("Code 39"))
        kind = QStringLiteral("code39");
    else if (shown == QLatin1String("EAN 8"))
        kind = QStringLiteral("ean8");
    else if (shown == QLatin1String("EAN 13"))
        kind = QStringLiteral("ean13");
    if (kind.isEmpty()) {
        Dialogs::warning(QStringLiteral("Tipe barcode tidak valid"), QStringLiteral("Warning"));
        return;
    }
    // Everything is checked before the job begins, so a bad field never leaves half a label.
    // An empty spacing prints as 0.
    if (!fieldInRange(edtinggi, QStringLiteral("Tinggi"), 1, kMaxByte) || !fieldInRange(edlebar, QStringLiteral("Lebar"), 1, kMaxByte)
        || !fieldInRange(edjml, QStringLiteral("Jumlah"), 1, kMaxCopies)
        || (!edSpasi->text().isEmpty() && !fieldInRange(edSpasi, QStringLiteral("Spasi"), 0, kMaxSpacing)))
        return;
    // Nothing is printed unless a receipt printer was chosen.
    if (!FormAppSeting->SelectReceiptPrinter())
        return;
    // The texts are copied into locals, which the lambda captures by reference.
    const QString code = edkode->text(), height = edtinggi->text(), width = edlebar->text();
    RunAction([&] { PRINTBARCODESTART(kind, code, height, width); });
}

bool TFormPrintBarcode::PRINTBARCODESTART(const QString &kind, const QString &code, const QString &height, const QString &width)
{
    // Built first, so a bad height or width throws before the printer job begins.
    const QByteArray barcode = PRINTBARCODECOMMAND(kind, code, height, width);
    int copies = 0, spacing = 0;
    // Copies and spacing are read again here because the method is a public slot and can run
    // without BitBtn1Click's checks; the same upper limits throw.
    if (!readWhole(edjml->text(), &copies) || copies > kMaxCopies)
        fail(NumberEntry::RangeRefusal(QStringLiteral("Jumlah"), 1, kMaxCopies));
    // An empty spacing is written back as 0, so the field shows what was printed.
    if (edSpasi->text().isEmpty())
        edSpasi->setText(QStringLiteral("0"));
    if (!readWhole(edSpasi->text(), &spacing) || spacing > kMaxSpacing)
        fail(NumberEntry::RangeRefusal(QStringLiteral("Spasi"), 0, kMaxSpacing));

    QByteArray copy = kCentre + DocPrint::ToCodePage(edjudul->text()) + kCrLf + kLeft + barcode;
    // A spacing below 2 adds no lines, so the default 1 and 0 print labels back to back. A spacing
    // of 3 adds three line ends after each label.
    for (int i = 0; spacing >= 2 && i < spacing; ++i)
        copy += kCrLf;

    KPrinter &p = Printer();
    p.setTitle(QStringLiteral("Kuvo"));
    p.setRawMode(true);
    // A refused job returns false before any copy is sent; all copies go out between beginDoc and
    // endDoc as one job.
    if (!p.beginDoc())
        return false;
    for (int i = 0; i < copies; ++i)
        DocPrint::PrintRawString(copy);
    return p.endDoc();
}
