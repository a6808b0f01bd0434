/*
 * Holds the shared window that shows a sale's document as fixed-width text and prints it. Its
 * widgets are placed by fixed geometry rather than a layout. FormResize stretches the text area to
 * the window and keeps "Cetak" at the foot on every resize. A subclass loads the typed number in
 * Button1Click and fills the text with setText. Its showDocument stores the kind, width and
 * placement, and its printText does the printing. Pressing "Cetak" compares the stored kind with
 * m_wideKind to choose the report or the receipt printer.
 */
#include "sales/docwindow.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/docprint.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/paths.h"

#include <QKeyEvent>

TDocumentWindow::TDocumentWindow(const QString &name, const QString &caption, const QString &kindLabel,
                                 const QString &wideKind, QWidget *parent)
    : KForm(name, parent)
    , m_wideKind(wideKind)
{
    setWindowTitle(caption);

    lbNumber = new QLabel(QStringLiteral("Masukkan Nomor Transaksi :"), this);
    lbNumber->setObjectName(QStringLiteral("lbNumber"));
    // The caption whole, then the number and the button within the narrow window's 330 pixels.
    const int captionWidth = lbNumber->sizeHint().width();
    lbNumber->setGeometry(5, 12, captionWidth, 20);
    edtNumber = new QLineEdit(this);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    const int numberLeft = 5 + captionWidth + 3;
    // The number field ends where the button, a 3-pixel gap and a 5-pixel margin still fit in 330
    // pixels, and is never wider than 110. A caption 150 wide puts it at 158, giving min(110, 128)
    // = 110. A caption 200 wide puts it at 208 with width 78.
    edtNumber->setGeometry(numberLeft, 10, qMin(110, 330 - 5 - 36 - 3 - numberLeft), 24);
    lbNumber->setBuddy(edtNumber);
    Button1 = new QPushButton(QStringLiteral(">>"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(edtNumber->geometry().right() + 4, 10, 36, 24);

    MemoData = new QPlainTextEdit(this);
    MemoData->setObjectName(QStringLiteral("MemoData"));
    MemoData->setReadOnly(true);
    MemoData->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(13);
    MemoData->setFont(fixed);
    // Below the number row. Its size is set by FormResize.
    MemoData->move(0, 42);

    bbtnCetak = new QPushButton(QStringLiteral("Cetak"), this);
    bbtnCetak->setObjectName(QStringLiteral("bbtnCetak"));
    bbtnCetak->resize(90, 30);

    // Never shown: its text is the kind of document last put up, and bbtnCetakClick reads it to
    // choose the printer.
    m_kind = new QLabel(this);
    m_kind->setObjectName(kindLabel);
    m_kind->hide();

    edtNumber->installEventFilter(this);
    // Each typed character first goes through edtNumberKeyPress, and the number is limited to 15
    // characters.
    Field::Text(edtNumber, Field::FromKeyPress([this](QChar &k) { edtNumberKeyPress(k); }), 15, Field::Always());
    connect(Button1, &QPushButton::clicked, this, &TDocumentWindow::Button1Click);
    connect(bbtnCetak, &QPushButton::clicked, this, &TDocumentWindow::bbtnCetakClick);

    resize(330, 520);
    // Places the text area and "Cetak" at once, for the size just set.
    FormResize();
}

QStringList TDocumentWindow::Lines() const
{
    const QString text = MemoData->toPlainText();
    // An empty text gives no lines rather than one empty line. A trailing newline gives a last
    // empty line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TDocumentWindow::setText(const QStringList &lines)
{
    MemoData->setPlainText(lines.join(QLatin1Char('\n')));
}

void TDocumentWindow::showDocument(const QString &kind, int width, bool centre)
{
    m_kind->setText(kind);
    resize(width, height());
    // The wide document is centred across the screen at the height it opens at over the main
    // window; the narrow one opens over the main window.
    SetOwnPlacement(centre);
    if (centre) {
        PlaceOverMainWindow();
        // PlaceOverMainWindow gives the height. The window is then moved across so it is centred:
        // 800 wide on a screen 1366 wide gives x = 283.
        move(Paths::screenSize().width() / 2 - width / 2, y());
    }
    Show();
}

DocLines::Shop TDocumentWindow::ShopIdentity()
{
    return {FormAppSeting->edCompanyName->text(), FormAppSeting->edCompanyAddress->text(),
            FormAppSeting->edCompanyInfo3->text()};
}

QList<DocLines::SaleLine> TDocumentWindow::ReadSaleLines(const QString &number)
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

bool TDocumentWindow::printOn(bool wide)
{
    if (!(wide ? FormAppSeting->SelectReportPrinter() : FormAppSeting->SelectReceiptPrinter()))
        return false;
    return printText(FormAppSeting->StrukFontName(),
                     DocPrint::FontSize(wide ? FormAppSeting->ledInvoiceFontSize : FormAppSeting->ledStrukFontSize));
}

void TDocumentWindow::bbtnCetakClick()
{
    RunAction([this] {
        // Three lines or fewer count as no document.
        if (Lines().size() <= 3) {
            Dialogs::warning(QStringLiteral("Tidak ada data untuk dicetak"));
            return;
        }
        // The result is not used: a cancelled printer choice just ends the action.
        printOn(m_kind->text() == m_wideKind);
    });
}

void TDocumentWindow::edtNumberKeyPress(QChar &key)
{
    const char16_t c = key.unicode();
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    const bool digit = c >= u'0' && c <= u'9';
    const bool other = QStringLiteral("\b\t &(),-.").contains(key);
    // Turning the key into a null character drops it. ASCII letters and digits, backspace, tab,
    // space and & ( ) , - . are let through.
    if (!letter && !digit && !other) {
        key = QChar();
        return;
    }
    key = key.toUpper();
}

void TDocumentWindow::edtNumberKeyUp(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Button1->click();
}

void TDocumentWindow::FormShow()
{
    edtNumber->setFocus();
}

void TDocumentWindow::FormResize()
{
    // With a 520-pixel window, the text spans y 42 to 462 and "Cetak" sits at y 470.
    MemoData->resize(width() - 5, height() - 100);
    bbtnCetak->move(5, height() - 50);
}

void TDocumentWindow::resizeEvent(QResizeEvent *event)
{
    KForm::resizeEvent(event);
    FormResize();
}

bool TDocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtNumber) {
        if (event->type() == QEvent::KeyRelease) {
            // The release is passed on to KForm after this, so the edit still gets it. Enter in
            // the number clicks ">>".
            edtNumberKeyUp(static_cast<QKeyEvent *>(event)->key());
        }
    }
    return KForm::eventFilter(watched, event);
}
