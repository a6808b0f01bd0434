/*
 * Builds the receipt and the invoice text of a stored sale from its header, note and lines through
 * DocLines, puts the text into MemoData, then shows it, prints it or, for a receipt only, writes a
 * copy. Both open methods clear the text and m_number first, so a failed lookup keeps nothing from
 * the previous sale. m_number then titles the print job and names the copy's file. Printing goes
 * through DocPrint and follows the raw-mode setting.
 */
#include "sales/notatransaksi.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/doclines.h"
#include "core/docprint.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <stdexcept>

TFormNotaTransaksi *FormNotaTransaksi = nullptr;

namespace {

// Reads the current row of q; noteinfo comes from the left-joined note table.
DocLines::Sale readHeader(TSQLQuery *q)
{
    DocLines::Sale s;
    s.tnumber = q->FieldByName(QStringLiteral("tnumber")).AsString();
    s.tdate = q->FieldByName(QStringLiteral("tdate")).AsDateTime();
    s.operatorName = q->FieldByName(QStringLiteral("operator")).AsString();
    s.ttype = q->FieldByName(QStringLiteral("ttype")).AsString();
    s.tdiscount = q->FieldByName(QStringLiteral("tdiscount")).AsFloat();
    s.tpayment = q->FieldByName(QStringLiteral("tpayment")).AsFloat();
    s.tnotes = q->FieldByName(QStringLiteral("tnotes")).AsString();
    s.tcust = q->FieldByName(QStringLiteral("tcust")).AsString();
    s.noteinfo = q->FieldByName(QStringLiteral("noteinfo")).AsString();
    return s;
}

// The sale number's letters and digits: whatever the number holds, the copy's name stays one
// plain file in the log folder.
QString fileNamePart(const QString &number)
{
    return Field::Clean(number, Field::Rule{Field::LettersDigits(), 0, {}});
}

} // namespace

TFormNotaTransaksi::TFormNotaTransaksi(QWidget *parent)
    : TDocumentWindow(QStringLiteral("FormNotaTransaksi"), QStringLiteral("Nota Transaksi"), QStringLiteral("lbOpenNotaInvoice"),
                      QStringLiteral("INVOICE"), parent)
{
    // The base creates the hidden kind label from the name and first text passed above; this keeps
    // a pointer to it.
    lbOpenNotaInvoice = kindLabel();
    MemoData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoStrukNote = new QPlainTextEdit(this);
    memoStrukNote->setObjectName(QStringLiteral("memoStrukNote"));
    // Without wrapping, each stored note line stays one line.
    memoStrukNote->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoStrukNote->hide();
}

bool TFormNotaTransaksi::OpenNota(const QString &number, int mode)
{
    setText({});
    m_number.clear();
    TSQLQuery *q = dmKuvo->sqAll;
    // The left join still finds a sale that has no stored note.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select h.*, n.noteinfo from transact_hdr h left join transact_strknote n "
                                     "on h.tnumber=n.tnumber where h.tnumber=?"),
                      {number});
    // An unknown number gives false with MemoData left empty.
    if (q->RecordCount() == 0)
        return false;
    DocLines::Sale sale = readHeader(q);
    memoStrukNote->setPlainText(sale.noteinfo);
    sale.lines = ReadSaleLines(number);
    setText(DocLines::Receipt(ShopIdentity(), sale, DocPrint::FeedLines()));
    // Set only after the text is built, so an exception from the line reading leaves the number
    // empty.
    m_number = sale.tnumber;

    // Saving neither shows nor prints. The receipt is built even when the sale has no lines.
    if (mode == 2) {
        saveLogCopy();
        return true;
    }
    if (mode == 1)
        return printOn(false);
    // Any mode other than 1 and 2 shows the receipt.
    showDocument(QStringLiteral("NOTASTRUK"), 330, false);
    return true;
}

bool TFormNotaTransaksi::OpenInvoice(const QString &number, int mode)
{
    setText({});
    m_number.clear();
    TSQLQuery *q = dmKuvo->sqAll;
    // Contacts is joined without an outer join: a sale whose customer matches no contact gives no
    // row and returns false, as an unknown number does.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select h.*, n.noteinfo, c.* from transact_hdr h left join transact_strknote n "
                                     "on h.tnumber=n.tnumber, contacts c where h.tnumber=? and h.tcust=c.contactid"),
                      {number});
    if (q->RecordCount() == 0)
        return false;
    DocLines::Sale sale = readHeader(q);
    DocLines::Customer customer;
    customer.companyname = q->FieldByName(QStringLiteral("companyname")).AsString();
    customer.contactname = q->FieldByName(QStringLiteral("contactname")).AsString();
    customer.address1 = q->FieldByName(QStringLiteral("address1")).AsString();
    customer.ofcphone = q->FieldByName(QStringLiteral("ofcphone")).AsString();
    customer.cellphone = q->FieldByName(QStringLiteral("cellphone")).AsString();
    m_number = sale.tnumber;

    QStringList text = DocLines::InvoiceHead(ShopIdentity(), sale, customer);
    sale.lines = ReadSaleLines(number);
    // Without lines, only the header text stays in MemoData and nothing is shown or printed.
    if (sale.lines.isEmpty()) {
        setText(text);
        return false;
    }
    // The invoice's billing text comes from the settings window, split into lines.
    text << DocLines::InvoiceBody(sale, DocLines::splitLines(FormAppSeting->memoTagihanInvoice->toPlainText()),
                                  DocPrint::FeedLines());
    setText(text);

    // No saving here: any mode other than 1, including 2, shows the invoice.
    if (mode == 1)
        return printOn(true);
    showDocument(QStringLiteral("INVOICE"), 850, true);
    return true;
}

// Copy of the receipt beside the working folder's other logs, kept when a sale is cancelled.
QString TFormNotaTransaksi::saveLogCopy() const
{
    // mkpath also succeeds when the folder already exists.
    const QString folder = Paths::workFile(QStringLiteral("Log"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Folder \"%1\" tidak dapat dibuat.").arg(folder).toStdString());
    // The timestamp has second resolution, so two copies of one sale made within the same second
    // share a name, and the later one replaces the earlier.
    const QString name = QDir(folder).filePath(
        fileNamePart(m_number) + QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
        + QStringLiteral(".log"));
    QByteArray data;
    // Every line, the last included, ends in CR LF and is written as UTF-8.
    for (const QString &line : Lines())
        data += line.toUtf8() + "\r\n";
    QSaveFile file(name);
    // QSaveFile writes to a temporary file and only commit puts it in place, so a failed write
    // leaves no partial log.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("File \"%1\" tidak dapat ditulis: %2").arg(name, file.errorString()).toStdString());
    return name;
}

bool TFormNotaTransaksi::PrintNota(const QString &fontName, int fontSize)
{
    // The print job is titled with the sale number; the raw-mode checkbox chooses raw or drawn
    // printing.
    return DocPrint::PrintLines(Lines(), QStringLiteral("Kuvo - NOTA ") + m_number, fontName, fontSize,
                                FormAppSeting->cbxmodeCetakRAW->isChecked());
}

bool TFormNotaTransaksi::PrintRawString(const QByteArray &bytes)
{
    return DocPrint::PrintRawString(bytes);
}

void TFormNotaTransaksi::Button1Click()
{
    // Shows the receipt of the typed number; a false result for an unknown number is ignored.
    RunAction([this] { OpenNota(edtNumber->text(), 0); });
}
