#include "sales/notatransaksi.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "sales/docprint.h"
#include "sales/doclines.h"

#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

TFormNotaTransaksi *FormNotaTransaksi = nullptr;

namespace {

DocLines::Shop shopIdentity()
{
    return {FormAppSeting->edCompanyName->text(), FormAppSeting->edCompanyAddress->text(),
            FormAppSeting->edCompanyInfo3->text()};
}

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

// Lines in the order they were stored (the order of the sales grid).
QList<DocLines::SaleLine> readLines(const QString &number)
{
    TSQLQuery *q = dmKuvo->sqAll2;
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select i.*, g.description from transact_item i, goods g "
                                     "where i.tnumber=? and i.goodsid=g.goodsid order by i.rowid"),
                      {number});
    QList<DocLines::SaleLine> lines;
    for (q->First(); !q->Eof(); q->Next()) {
        DocLines::SaleLine l;
        l.goodsid = q->FieldByName(QStringLiteral("goodsid")).AsString();
        l.description = q->FieldByName(QStringLiteral("description")).AsString();
        l.notes = q->FieldByName(QStringLiteral("notes")).AsString();
        l.qtyText = q->FieldByName(QStringLiteral("qty")).AsString();
        l.qty = q->FieldByName(QStringLiteral("qty")).AsFloat();
        l.price = q->FieldByName(QStringLiteral("price")).AsFloat();
        l.discount = q->FieldByName(QStringLiteral("discount")).AsFloat();
        l.discountText = q->FieldByName(QStringLiteral("discount")).AsString();
        lines << l;
    }
    return lines;
}

bool usableInFileName(const QString &number)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    return plain.match(number).hasMatch();
}

} // namespace

TFormNotaTransaksi::TFormNotaTransaksi(QWidget *parent)
    : KForm(QStringLiteral("FormNotaTransaksi"), parent)
{
    setWindowTitle(QStringLiteral("Nota Transaksi"));

    lbNumber = new QLabel(QStringLiteral("Masukkan Nomor Transaksi :"), this);
    lbNumber->setObjectName(QStringLiteral("lbNumber"));
    lbNumber->setGeometry(5, 12, 165, 20);
    edtNumber = new QLineEdit(this);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    edtNumber->setGeometry(172, 10, 110, 24);
    lbNumber->setBuddy(edtNumber);
    Button1 = new QPushButton(QStringLiteral(">>"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(285, 10, 36, 24);

    MemoData = new QPlainTextEdit(this);
    MemoData->setObjectName(QStringLiteral("MemoData"));
    MemoData->setReadOnly(true);
    MemoData->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(13);
    MemoData->setFont(fixed);
    MemoData->move(0, 42);

    bbtnCetak = new QPushButton(QStringLiteral("Cetak"), this);
    bbtnCetak->setObjectName(QStringLiteral("bbtnCetak"));
    bbtnCetak->resize(90, 30);

    lbOpenNotaInvoice = new QLabel(this);
    lbOpenNotaInvoice->setObjectName(QStringLiteral("lbOpenNotaInvoice"));
    lbOpenNotaInvoice->hide();
    memoStrukNote = new QPlainTextEdit(this);
    memoStrukNote->setObjectName(QStringLiteral("memoStrukNote"));
    memoStrukNote->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoStrukNote->hide();

    edtNumber->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TFormNotaTransaksi::Button1Click);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormNotaTransaksi::bbtnCetakClick);

    resize(330, 520);
    FormResize();
}

QStringList TFormNotaTransaksi::Lines() const
{
    const QString text = MemoData->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TFormNotaTransaksi::setText(const QStringList &lines)
{
    MemoData->setPlainText(lines.join(QLatin1Char('\n')));
}

bool TFormNotaTransaksi::OpenNota(const QString &number, int mode)
{
    setText({});
    m_number.clear();
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select h.*, n.noteinfo from transact_hdr h left join transact_strknote n "
                                     "on h.tnumber=n.tnumber where h.tnumber=?"),
                      {number});
    if (q->RecordCount() == 0)
        return false;
    DocLines::Sale sale = readHeader(q);
    memoStrukNote->setPlainText(sale.noteinfo);
    sale.lines = readLines(number);
    setText(DocLines::Receipt(shopIdentity(), sale, DocPrint::FeedLines()));
    m_number = sale.tnumber;

    if (mode == 2) {
        saveLogCopy();
        return true;
    }
    if (mode == 1) {
        if (!FormAppSeting->SelectReceiptPrinter())
            return false;
        return PrintNota(FormAppSeting->StrukFontName(), DocPrint::FontSize(FormAppSeting->ledStrukFontSize));
    }
    showDocument(QStringLiteral("NOTASTRUK"), 330, false);
    return true;
}

bool TFormNotaTransaksi::OpenInvoice(const QString &number, int mode)
{
    setText({});
    m_number.clear();
    TSQLQuery *q = dmKuvo->sqAll;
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

    QStringList text = DocLines::InvoiceHead(shopIdentity(), sale, customer);
    sale.lines = readLines(number);
    if (sale.lines.isEmpty()) {
        setText(text);
        return false;
    }
    text << DocLines::InvoiceBody(sale, DocLines::splitLines(FormAppSeting->memoTagihanInvoice->toPlainText()),
                                  DocPrint::FeedLines());
    setText(text);

    if (mode == 1) {
        if (!FormAppSeting->SelectReportPrinter())
            return false;
        return PrintNota(FormAppSeting->StrukFontName(), DocPrint::FontSize(FormAppSeting->ledInvoiceFontSize));
    }
    showDocument(QStringLiteral("INVOICE"), 850, true);
    return true;
}

void TFormNotaTransaksi::showDocument(const QString &kind, int width, bool centre)
{
    lbOpenNotaInvoice->setText(kind);
    resize(width, height());
    if (centre)
        move(Paths::screenSize().width() / 2 - width / 2, y());
    Show();
}

// Copy of the receipt beside the working folder's other logs, kept when a sale is cancelled.
QString TFormNotaTransaksi::saveLogCopy() const
{
    if (!usableInFileName(m_number))
        throw std::runtime_error(
            QStringLiteral("Nomor transaksi \"%1\" tidak dapat dipakai sebagai nama file.").arg(m_number).toStdString());
    const QString folder = Paths::workFile(QStringLiteral("Log"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Folder \"%1\" tidak dapat dibuat.").arg(folder).toStdString());
    const QString name = QDir(folder).filePath(
        m_number + QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
        + QStringLiteral(".log"));
    QByteArray data;
    for (const QString &line : Lines())
        data += line.toUtf8() + "\r\n";
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("File \"%1\" tidak dapat ditulis: %2").arg(name, file.errorString()).toStdString());
    return name;
}

bool TFormNotaTransaksi::PrintNota(const QString &fontName, int fontSize)
{
    return DocPrint::PrintLines(Lines(), QStringLiteral("Kuvo - NOTA ") + m_number, fontName, fontSize,
                                FormAppSeting->cbxmodeCetakRAW->isChecked());
}

bool TFormNotaTransaksi::PrintRawString(const QByteArray &bytes)
{
    return DocPrint::PrintRawString(bytes);
}

void TFormNotaTransaksi::Button1Click()
{
    RunAction([this] { OpenNota(edtNumber->text(), 0); });
}

void TFormNotaTransaksi::bbtnCetakClick()
{
    RunAction([this] {
        if (Lines().size() <= 3) {
            Dialogs::warning(QStringLiteral("Tidak ada data untuk dicetak"));
            return;
        }
        const bool invoice = lbOpenNotaInvoice->text() == QLatin1String("INVOICE");
        if (!(invoice ? FormAppSeting->SelectReportPrinter() : FormAppSeting->SelectReceiptPrinter()))
            return;
        PrintNota(FormAppSeting->StrukFontName(),
                  DocPrint::FontSize(invoice ? FormAppSeting->ledInvoiceFontSize : FormAppSeting->ledStrukFontSize));
    });
}

void TFormNotaTransaksi::edtNumberKeyPress(QChar &key)
{
    const char16_t c = key.unicode();
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    const bool digit = c >= u'0' && c <= u'9';
    const bool other = QStringLiteral("\b\t &(),-.").contains(key);
    if (!letter && !digit && !other) {
        key = QChar();
        return;
    }
    key = key.toUpper();
}

void TFormNotaTransaksi::edtNumberKeyUp(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Button1->click();
}

void TFormNotaTransaksi::FormShow()
{
    edtNumber->setFocus();
}

void TFormNotaTransaksi::FormResize()
{
    MemoData->resize(width() - 5, height() - 100);
    bbtnCetak->move(5, height() - 50);
}

void TFormNotaTransaksi::resizeEvent(QResizeEvent *event)
{
    KForm::resizeEvent(event);
    FormResize();
}

bool TFormNotaTransaksi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtNumber) {
        if (event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            const QString text = ke->text();
            // Editing keys (Enter, Backspace, arrows) keep their own work.
            if (text.size() == 1 && text.at(0).isPrint()) {
                QChar key = text.at(0);
                edtNumberKeyPress(key);
                if (!key.isNull())
                    edtNumber->insert(QString(key));
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            edtNumberKeyUp(static_cast<QKeyEvent *>(event)->key());
        }
    }
    return KForm::eventFilter(watched, event);
}
