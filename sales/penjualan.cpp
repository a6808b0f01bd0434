#include "sales/penjualan.h"

#include "core/amountfield.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"
#include "core/kontak.h"
#include "core/numberentry.h"
#include "core/softdelete.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdateunitqty.h"
#include "platform/dialogs.h"
#include "platform/gridfit.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "sales/bayar.h"
#include "sales/notapengiriman.h"
#include "sales/notatransaksi.h"
#include "sales/simpanbayar.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QFocusEvent>
#include <QLocale>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <stdexcept>

// Starts null; the constructor below does not set it.
TFormPenjualan *FormPenjualan = nullptr;

namespace {

// Only the ASCII letters count: accented letters and other scripts are refused, so every key
// filter built on this keeps typed text to plain Latin letters.
bool isLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Only the ASCII digits '0' to '9' count, unlike QChar::isDigit, which also accepts digits of
// other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A grid cell's number, refused by name ("Harga item ke-2") when it is none.
double cellNumber(const QString &text, const char *column, int row, NumberEntry::Kind kind)
{
    // The name under which a bad value is refused is built from the column and the grid row, e.g.
    // column "Jml." and row 3 give "Jml. item ke-3".
    return NumberEntry::Require(text, QString::fromLatin1(column) + QStringLiteral(" item ke-") + QString::number(row), kind,
                                true);
}

// The extra discount; an empty field counts 0.
double extraDiscount(const QLineEdit *e)
{
    // Only a truly empty text counts 0; a text of blanks still goes to NumberEntry::Require and is
    // judged there.
    return e->text().isEmpty() ? 0 : NumberEntry::Require(e->text(), QStringLiteral("Tambahan Diskon"), NumberEntry::Amount);
}

// Focus moving to another window (a picker, a message) is not leaving the field.
bool leftWithinWindow(QEvent *event)
{
    // The cast holds because the only caller, eventFilter, passes FocusOut events alone.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // Tab, a click elsewhere in the window or a shortcut (focusGrid uses ShortcutFocusReason) all
    // count as leaving; only a window change or a popup does not.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Whole number of a cell; 0 when the text is not one.
qint64 wholeOrZero(const QString &text)
{
    bool ok = false;
    // The text is trimmed first, so " 12 " gives 12; "", "1.5" or "1-2" fail and give 0, while
    // "-3" gives -3.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Set while the sales window fills a line it has just read an item for: the quantity step
// that follows at once reads the same item and need not ask the database again.
bool g_itemJustRead = false;

QString dateText(const QDate &d)
{
    return Dates::ShortText(d);
}

// Width in which a caption breaks into at most two lines at a blank.
int twoLineWidth(const QFontMetrics &fm, const QString &text)
{
    // Starts from the caption on one line, then for each blank takes the wider of the two halves
    // it would split into and keeps the least. For "Pilih item produk" the splits are "Pilih" |
    // "item produk" and "Pilih item" | "produk"; the narrower of the two wider halves wins. A
    // caption beginning with a blank ends the loop at once and is measured on one line only.
    int best = fm.horizontalAdvance(text);
    for (int i = text.indexOf(QLatin1Char(' ')); i > 0; i = text.indexOf(QLatin1Char(' '), i + 1))
        best = qMin(best, qMax(fm.horizontalAdvance(text.left(i)), fm.horizontalAdvance(text.mid(i + 1))));
    // Two pixels of slack so the wrapped label does not break a third time on rounding.
    return best + 2;
}

// One line of the note on what a stored sale could not print: what did not happen, then why.
QString missedLine(const QString &what, QString reason)
{
    // Only the first letter is lowered, so "Printer offline" under "Struk tidak tercetak" reads
    // "Struk tidak tercetak: printer offline"; an empty reason leaves just the heading and the
    // colon.
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return what + QStringLiteral(": ") + reason;
}

// The locale's long time without the zone name.
QString longTime()
{
    QString f = QLocale().timeFormat(QLocale::LongFormat);
    // Every 't' is removed from the locale's long format, the time-zone specifier among them, e.g.
    // "HH:mm:ss t" becomes "HH:mm:ss "; trimmed() then drops the blank left behind.
    f.remove(QLatin1Char('t'));
    return f.trimmed();
}

// Shift+Tab, as the keyboard sends it (Backtab) or as written (Tab with Shift).
bool backwards(const QKeyEvent *e)
{
    // Any Shift held with Tab counts as backwards, and Backtab counts whatever the modifiers.
    return e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
}

// Kept in its place while hidden, so nothing around it moves when it shows.
void keepPlace(QWidget *w)
{
    QSizePolicy p = w->sizePolicy();
    // Without retainSizeWhenHidden the layout would close the gap of a hidden widget and move its
    // neighbours when it shows again.
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// The grid commits the editor's text before a key is handled and keeps Enter from moving.
// Tab steps through the cells of a line; past its last cell (before its first with Shift+Tab),
// and with Ctrl+Tab from any cell as in Qt's other views, the focus goes on to the counter's
// fields.
class SalesGrid : public QTableWidget
{
public:
    // The form is kept so key releases made without an open editor reach its handler.
    SalesGrid(TFormPenjualan *form, QWidget *parent) : QTableWidget(parent), m_form(form) {}

    // With leave set, QAbstractScrollArea's move is called directly, skipping QTableWidget's step
    // from cell to cell, so the focus goes to the next widget in the tab order; without it the
    // grid steps cells until lineEnds says the line is done.
    void tab(bool forward, bool leave)
    {
        if (leave || lineEnds(forward))
            QAbstractScrollArea::focusNextPrevChild(forward);
        else
            QTableWidget::focusNextPrevChild(forward);
    }

protected:
    // Qt calls this for Tab and Shift+Tab when no cell editor is open; it gives the same rule as
    // tab() without the Ctrl case.
    bool focusNextPrevChild(bool next) override
    {
        if (lineEnds(next))
            return QAbstractScrollArea::focusNextPrevChild(next);
        return QTableWidget::focusNextPrevChild(next);
    }

    void keyReleaseEvent(QKeyEvent *e) override
    {
        // Releases while a cell editor is open are taken by SalesDelegate::eventFilter and never
        // arrive here, so each release reaches sgridDataKeyUp once; auto-repeated releases are
        // dropped so a held key acts once.
        QTableWidget::keyReleaseEvent(e);
        if (!e->isAutoRepeat())
            m_form->sgridDataKeyUp(e->key());
    }
    // Typing in a column that takes nothing must not jump to another line.
    void keyboardSearch(const QString &) override {}
    void keyPressEvent(QKeyEvent *e) override
    {
        // F2 is the item picker here, not "edit".
        if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_Delete) {
            // F2 and Delete do nothing on press; their work is done on release, where
            // sgridDataKeyUp opens the picker (F2) or re-reads the code (Delete) in the code
            // column.
            e->accept();
            return;
        }
        // Ctrl+Tab and Ctrl+Shift+Tab (sent as Backtab) leave the grid at once from any cell.
        if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier)) {
            tab(!backwards(e), true);
            e->accept();
            return;
        }
        QTableWidget::keyPressEvent(e);
    }

private:
    // No shown column follows the current one in that direction.
    bool lineEnds(bool forward) const
    {
        // Walks from the current column in the given direction and stops at the first shown
        // column. With the hidden columns of createGrid, forward from the Skema column the only
        // one left is hidden, so the line ends; backward from column 0 the loop never runs, so the
        // line ends too.
        const int step = forward ? 1 : -1;
        for (int c = currentColumn() + step; c >= 0 && c < columnCount(); c += step)
            if (!isColumnHidden(c))
                return false;
        return true;
    }

    TFormPenjualan *m_form;
};

// Decides which cells get an editor, aligns the figures, and turns the editor's keys into the
// grid's actions.
class SalesDelegate : public QStyledItemDelegate
{
public:
    SalesDelegate(TFormPenjualan *form, SalesGrid *grid) : QStyledItemDelegate(grid), m_form(form), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Row 0 holds the titles and is never edited.
        if (index.row() == 0)
            return nullptr;
        const int c = index.column();
        // FormAppSeting is checked for null here; without settings the price is treated as not
        // editable.
        const bool priceEditable = FormAppSeting && FormAppSeting->cbxHargaJualEdit->isChecked();
        // Name, discount, the subtotal and the two hidden plain-number columns never get an
        // editor; the price gets one only while the setting allows retyping it.
        if (c == 1 || c == 4 || c == 5 || c == 6 || c == 7 || (c == 2 && !priceEditable))
            return nullptr;
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Each editor gets the character filter and length of its column from filterCell.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            m_form->filterCell(line, c);
        return editor;
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int c = index.column();
        // The price, quantity, discount and subtotal columns are right-aligned; every other column
        // is left-aligned.
        option->displayAlignment = (c >= 2 && c <= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        if (index.row() == 0)
            option->font.setBold(true);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        auto *editor = qobject_cast<QLineEdit *>(obj);
        // Only key presses and releases in a line editor are handled here; everything else goes
        // the default way.
        if (!editor || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease))
            return QStyledItemDelegate::eventFilter(obj, e);
        auto *k = static_cast<QKeyEvent *>(e);
        const int key = k->key();
        // Delete counts as an action only in the code column, where its release re-reads the code;
        // elsewhere it just edits the text.
        const bool codeDelete = key == Qt::Key_Delete && m_grid->currentColumn() == 0;
        // Acting keys close the editor on release before the handler runs: Enter, Delete in the
        // code column and F1 to F12.
        const bool acting = key == Qt::Key_Return || key == Qt::Key_Enter || codeDelete
                            || (key >= Qt::Key_F1 && key <= Qt::Key_F12);
        if (e->type() == QEvent::KeyPress) {
            // Refused characters are dropped by the cell's filter (filterCell), typed or pasted.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Commit in place; the release that follows runs the handler on the filled cell.
                emit commitData(editor);
                // NoHint keeps the current cell where it is; returning true keeps the view's own
                // Enter handling from moving the cursor.
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                return true;
            }
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                // The text is committed and the editor closed before moving, so the cell left
                // behind keeps what was typed.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->tab(!backwards(k), k->modifiers() & Qt::ControlModifier);
                return true;
            }
            // Delete edits the code as in any text field; its release then reads the code.
            return QStyledItemDelegate::eventFilter(obj, e);
        }
        // Auto-repeated releases pass on to the editor untouched, so a held key runs no handler.
        if (k->isAutoRepeat())
            return false;
        // Every release commits the editor's text so sgridDataKeyUp reads what is typed so far;
        // ordinary typing keys leave the editor open, and their release only recalculates the
        // totals through sgridDataKeyUp's fallthrough.
        emit commitData(editor);
        if (acting)
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_form->sgridDataKeyUp(key);
        // The release is consumed so the editor itself never sees it.
        return true;
    }

private:
    TFormPenjualan *m_form;
    SalesGrid *m_grid;
};

} // namespace

// The order matters: the widgets must exist before layOut places them and before connectHandlers,
// setKeyFilters and setKeyboardOrder refer to them, and FormCreate sets the dates last.
TFormPenjualan::TFormPenjualan(QWidget *parent)
    : KForm(QStringLiteral("FormPenjualan"), parent)
{
    setWindowTitle(QStringLiteral("Penjualan"));
    // A fixed size; FormShow may resize the window again when the block view setting is on.
    setFixedSize(993, 487);
    createHeader();
    createGrid();
    createTotals();
    createDelivery();
    createKeyStrip();
    layOut();
    connectHandlers();
    setKeyFilters();
    setKeyboardOrder();
    FormCreate();
}

QLineEdit *TFormPenjualan::lineEdit(const char *name, bool readOnly)
{
    // Each field gets its object name through named(), the name the rest of the program looks it
    // up by.
    auto *e = named(new QLineEdit(this), name);
    e->setReadOnly(readOnly);
    return e;
}

void TFormPenjualan::createHeader()
{
    edtnumber = lineEdit("edtnumber", true);
    edtdate = lineEdit("edtdate", true);
    edtoperator = lineEdit("edtoperator", true);
    edPelanggan = lineEdit("edPelanggan", false);
    edPalangganCompany = lineEdit("edPalangganCompany", true);
    // The hidden group field carries the customer's group, which quantityConfirm uses for the
    // group price and checkAndPay for the scheme check.
    edgroupid = lineEdit("edgroupid", true);
    edgroupid->hide();
    lbPelanggan = named(new QLabel(QStringLiteral("Pelanggan :"), this), "lbPelanggan");
    edSales = lineEdit("edSales", false);
}

void TFormPenjualan::createGrid()
{
    sgridData = named(new SalesGrid(this, this), "sgridData");
    sgridData->setColumnCount(colCount);
    // Two rows to start: the titles and one empty sale line.
    sgridData->setRowCount(2);
    sgridData->horizontalHeader()->hide();
    sgridData->verticalHeader()->hide();
    sgridData->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing starts the editor at once; a double-click is no edit trigger and opens the item
    // picker instead.
    sgridData->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    // The cast holds because sgridData was created as a SalesGrid just above.
    sgridData->setItemDelegate(new SalesDelegate(this, static_cast<SalesGrid *>(sgridData)));
    sgridData->setContextMenuPolicy(Qt::CustomContextMenu);
    // The hidden columns hold plain numbers and flags that the visible cells only show: the plain
    // price, the plain subtotal, the cost and the item kind written by codeEntry and
    // quantityConfirm.
    static const char *titles[colCount] = {"Kode", "Nama Deskripsi", "Harga", "Jml.", "Pot.%", "Sub Total", "pricedata",
                                           "subtotal", "Catatan", "pricedatahpp", "Skema", "adahpp"};
    // A width of 0 marks a hidden column; the widths of the shown ones are raised below when their
    // titles need more.
    static const int widths[colCount] = {97, 263, 73, 41, 43, 73, 0, 0, 173, 0, 90, 0};
    // Titles are bold and on one line: a column is at least as wide as its title.
    QFont titleFont = sgridData->font();
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    sgridData->setWordWrap(false);
    for (int c = 0; c < colCount; ++c) {
        const QString title = QString::fromLatin1(titles[c]);
        auto *it = new QTableWidgetItem(title);
        // Title cells are enabled only: neither selectable nor editable.
        it->setFlags(Qt::ItemIsEnabled);
        sgridData->setItem(0, c, it);
        // The code column keeps a 13-digit barcode whole.
        const int least = c == colKode ? GridFit::CodeWidth(sgridData) : titleMetrics.horizontalAdvance(title) + 12;
        // A shown column takes the larger of its set width and its bold title's width plus 12
        // pixels, so a narrow column such as "Pot.%" never cuts its title; hidden columns stay at
        // 0.
        sgridData->setColumnWidth(c, widths[c] == 0 ? 0 : qMax(widths[c], least));
        sgridData->setColumnHidden(c, widths[c] == 0);
    }

    // The right-click menu holds the one "Hapus" action, the same delete as F7.
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    popmenuHapus = PopupMenu1->addAction(QStringLiteral("Hapus"));
    popmenuHapus->setObjectName(QStringLiteral("popmenuHapus"));

    lbPesanNoItem = named(new QLabel(this), "lbPesanNoItem");
    // The message line is red, and keepPlace holds its room while it is hidden so the grid does
    // not grow and shrink with each message.
    QPalette red = lbPesanNoItem->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbPesanNoItem->setPalette(red);
    keepPlace(lbPesanNoItem);
    lbPesanNoItem->hide();
}

void TFormPenjualan::createTotals()
{
    lbTotalItemLabel = named(new QLabel(QStringLiteral("Jumlah Item :"), this), "lbTotalItemLabel");
    // The item count shown here is the sum of the quantity column, set by quantityConfirm.
    lbTotalItem = named(new QLabel(QStringLiteral("0"), this), "lbTotalItem");
    QFont bold = lbTotalItem->font();
    bold.setBold(true);
    lbTotalItem->setFont(bold);
    lbTotalItemLabel->setFont(bold);
    edTotalBelanja = lineEdit("edTotalBelanja", true);
    edTambahanDiskon = lineEdit("edTambahanDiskon", false);
    edTambahanDiskonView2 = lineEdit("edTambahanDiskonView2", true);
    edTambahanDiskonView2->hide();
    // The discount is typed in edTambahanDiskon and shown formatted in edTambahanDiskonView2; the
    // two swap through the entryLeft and viewEntered signals wired in connectHandlers.
    m_discountField = new AmountField(edTambahanDiskon, edTambahanDiskonView2, {.blankIsZero = true});
    // The hidden grand total holds the bill as a plain number, the text checkAndPay and
    // CollectSale read; edGrandTotalView shows the same bill formatted.
    edGrandTotal = lineEdit("edGrandTotal", true);
    edGrandTotal->hide();
    edGrandTotalView = lineEdit("edGrandTotalView", true);
    QFont big = edGrandTotalView->font();
    big.setPointSize(20);
    big.setBold(true);
    edGrandTotalView->setFont(big);
    for (QLineEdit *e : {edTotalBelanja, edGrandTotalView})
        e->setAlignment(Qt::AlignRight);
    // The change of the sale just paid, readable while it is counted out.
    lbKembaliTerakhir = named(new QLabel(this), "lbKembaliTerakhir");
    QFont change = lbKembaliTerakhir->font();
    change.setPointSize(12);
    change.setBold(true);
    lbKembaliTerakhir->setFont(change);
    lbKembaliTerakhir->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Its text never widens the totals' column.
    lbKembaliTerakhir->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The payment buttons stay hidden; TUNAI is checked here and again by PenjualanBaru, and
    // CollectSale reads which one is checked to set the sale's type.
    rbtnCASH = named(new QRadioButton(QStringLiteral("TUNAI"), this), "rbtnCASH");
    rbtnBANK = named(new QRadioButton(QStringLiteral("BANK"), this), "rbtnBANK");
    rbtnKredit = named(new QRadioButton(QStringLiteral("KREDIT"), this), "rbtnKredit");
    rbtnCASH->setChecked(true);
    for (QRadioButton *r : {rbtnCASH, rbtnBANK, rbtnKredit})
        r->hide();
    // Hidden; it holds the number of the last stored sale, which F6 prints again.
    lbNotaTerakhir = named(new QLabel(this), "lbNotaTerakhir");
    lbNotaTerakhir->hide();
}

void TFormPenjualan::createDelivery()
{
    cbxKirimBarang = named(new QCheckBox(QStringLiteral("Terbitkan Surat Jalan Pengiriman"), this), "cbxKirimBarang");
    // Hidden; it holds the shipment number shown in the check box's caption while the box is
    // ticked.
    edNoPengiriman = lineEdit("edNoPengiriman", true);
    edNoPengiriman->hide();
    edNamaKirim = lineEdit("edNamaKirim", false);
    edAlamatKirim = lineEdit("edAlamatKirim", false);
    edTelpKirim = lineEdit("edTelpKirim", false);
    edKetKirim = lineEdit("edKetKirim", false);
    // Read-only: the shipping date is set only through its calendar, by double-click or F2.
    edTglKirim = lineEdit("edTglKirim", true);
    // The captions are paired in this order with m_shipLabels; deliveryAndTotalsLayout lays them
    // out by the same index.
    const QList<QPair<const char *, QLineEdit *>> captions = {
        {"Nama :", edNamaKirim}, {"Alamat :", edAlamatKirim}, {"Telepon :", edTelpKirim}, {"Ket. :", edKetKirim},
        {"Tgl. :", edTglKirim}};
    // Shown and hidden with the check box, in a place kept for them: the grid and the totals
    // stand still when the box is ticked.
    for (const auto &c : captions) {
        auto *label = new QLabel(QString::fromLatin1(c.first), this);
        m_shipLabels << label;
        keepPlace(label);
        keepPlace(c.second);
        label->hide();
        c.second->hide();
    }
}

void TFormPenjualan::createKeyStrip()
{
    // The strip's buttons never take the focus, so a click leaves the current cell current and the
    // handler acts on it as the key would.
    auto button = [&](const char *name, const QString &caption) {
        auto *b = named(new QPushButton(caption, this), name);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    sbtnF2 = button("sbtnF2", QStringLiteral("F2"));
    sbtnF3 = button("sbtnF3", QStringLiteral("F3"));
    sbtnF4 = button("sbtnF4", QStringLiteral("F4"));
    sbtnF5 = button("sbtnF5", QStringLiteral("F5"));
    sbtnF6 = button("sbtnF6", QStringLiteral("F6"));
    sbtnF7 = button("sbtnF7", QStringLiteral("F7"));
    sbtnF8 = button("sbtnF8", QStringLiteral("F8"));
    bbtnBayar = button("bbtnBayar", QStringLiteral("Bayar [F8]"));
}

void TFormPenjualan::layOut()
{
    // Header, grid (the only part that stretches), message line, delivery and totals, key strip,
    // top to bottom.
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(headerLayout());
    lay->addWidget(sgridData, 1);
    lay->addWidget(lbPesanNoItem);
    lay->addLayout(deliveryAndTotalsLayout());
    lay->addLayout(keyStripLayout());
}

QLayout *TFormPenjualan::headerLayout()
{
    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Nomor :"), this), 0, 0);
    top->addWidget(edtnumber, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Tanggal :"), this), 0, 2);
    top->addWidget(edtdate, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Kasir :"), this), 0, 4);
    top->addWidget(edtoperator, 0, 5);
    top->addWidget(lbPelanggan, 1, 0);
    top->addWidget(edPelanggan, 1, 1);
    top->addWidget(edPalangganCompany, 1, 2, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Sales :"), this), 1, 4);
    top->addWidget(edSales, 1, 5);
    return top;
}

QLayout *TFormPenjualan::deliveryAndTotalsLayout()
{
    auto *mid = new QGridLayout;
    // The check box spans both columns of the delivery side; each shipping field sits on the row
    // below it, next to its label.
    mid->addWidget(cbxKirimBarang, 0, 0, 1, 2);
    const QList<QLineEdit *> shipping = {edNamaKirim, edAlamatKirim, edTelpKirim, edKetKirim, edTglKirim};
    for (int i = 0; i < shipping.size(); ++i) {
        mid->addWidget(m_shipLabels[i], i + 1, 0);
        mid->addWidget(shipping[i], i + 1, 1);
    }
    mid->addWidget(lbTotalItemLabel, 0, 2);
    mid->addWidget(lbTotalItem, 0, 3);
    mid->addWidget(new QLabel(QStringLiteral("Total Belanja :"), this), 1, 2);
    mid->addWidget(edTotalBelanja, 1, 3);
    mid->addWidget(new QLabel(QStringLiteral("Tambahan Diskon :"), this), 2, 2);
    auto *disc = new QHBoxLayout;
    disc->addWidget(edTambahanDiskon);
    disc->addWidget(edTambahanDiskonView2);
    mid->addLayout(disc, 2, 3);
    mid->addWidget(new QLabel(QStringLiteral("Tagihan :"), this), 3, 2);
    // The bill spans two rows so its large font has room.
    mid->addWidget(edGrandTotalView, 3, 3, 2, 1);
    mid->addWidget(bbtnBayar, 5, 2);
    mid->addWidget(lbKembaliTerakhir, 5, 3);
    // Only the two field columns stretch; the label columns keep their natural width.
    mid->setColumnStretch(1, 1);
    mid->setColumnStretch(3, 1);
    return mid;
}

QLayout *TFormPenjualan::keyStripLayout()
{
    auto *strip = new QHBoxLayout;
    // Each key is paired with its caption; Esc has no button and gets a drawn cap from keyCap.
    const QList<QPair<QWidget *, QString>> keys = {
        {sbtnF2, QStringLiteral("Pilih item produk")}, {sbtnF3, QStringLiteral("Pilih satuan lain")},
        {sbtnF4, QStringLiteral("Koreksi jumlah sebelumnya")}, {sbtnF5, QStringLiteral("Jumlah terpilih")},
        {sbtnF6, QStringLiteral("Cetak nota terakhir")}, {sbtnF7, QStringLiteral("Hapus")}, {sbtnF8, QStringLiteral("Bayar")},
        {keyCap(QStringLiteral("Esc")), QStringLiteral("Kembali ke item")}};
    // Each caption gets room by its length and never less than it needs on two lines.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics captionMetrics(bold);
    for (const auto &k : keys) {
        // Every key is 32 pixels wide; each caption's stretch factor is its one-line pixel width,
        // so longer captions get more of the spare room, and its minimum width lets it break into
        // at most two lines.
        k.first->setFixedWidth(32);
        strip->addWidget(k.first);
        auto *l = new QLabel(k.second, this);
        l->setFont(bold);
        l->setWordWrap(true);
        l->setMinimumWidth(twoLineWidth(captionMetrics, k.second));
        strip->addWidget(l, captionMetrics.horizontalAdvance(k.second));
    }
    return strip;
}

QLabel *TFormPenjualan::keyCap(const QString &key)
{
    // A key the strip names that has no button: drawn like the F-keys beside it.
    auto *cap = new QLabel(key, this);
    cap->setAlignment(Qt::AlignCenter);
    cap->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // As tall as the F2 button so the cap lines up with the buttons beside it.
    cap->setMinimumHeight(sbtnF2->sizeHint().height());
    return cap;
}

void TFormPenjualan::connectHandlers()
{
    connect(sgridData, &QTableWidget::cellDoubleClicked, this, &TFormPenjualan::sgridDataDblClick);
    // The menu opens at the click point, mapped from the grid's viewport to the screen.
    connect(sgridData, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(sgridData->viewport()->mapToGlobal(p)); });
    connect(popmenuHapus, &QAction::triggered, this, &TFormPenjualan::popmenuHapusClick);
    connect(sbtnF2, &QPushButton::clicked, this, &TFormPenjualan::sbtnF2Click);
    connect(sbtnF3, &QPushButton::clicked, this, &TFormPenjualan::sbtnF3Click);
    connect(sbtnF4, &QPushButton::clicked, this, &TFormPenjualan::sbtnF4Click);
    connect(sbtnF5, &QPushButton::clicked, this, &TFormPenjualan::sbtnF5Click);
    connect(sbtnF6, &QPushButton::clicked, this, &TFormPenjualan::sbtnF6Click);
    connect(sbtnF7, &QPushButton::clicked, this, &TFormPenjualan::sbtnF7Click);
    connect(sbtnF8, &QPushButton::clicked, this, &TFormPenjualan::sbtnF8Click);
    connect(bbtnBayar, &QPushButton::clicked, this, &TFormPenjualan::bbtnBayarClick);
    // Each change of the customer code, typed or set by code, reloads the customer and clears the
    // lines through edPelangganChange, unless the signal is blocked as in customerFallback.
    connect(edPelanggan, &QLineEdit::textChanged, this, &TFormPenjualan::edPelangganChange);
    connect(cbxKirimBarang, &QCheckBox::toggled, this, &TFormPenjualan::cbxKirimBarangChange);
    connect(m_discountField, &AmountField::entryLeft, this, &TFormPenjualan::edTambahanDiskonExit);
    connect(m_discountField, &AmountField::viewEntered, this, &TFormPenjualan::edTambahanDiskonView2Enter);

    // Keys released and double-clicks in the fields reach the handlers through eventFilter.
    for (QWidget *w : std::initializer_list<QWidget *>{edtnumber, edtdate, edtoperator, edTotalBelanja, edGrandTotalView,
                                                       edPelanggan, edPalangganCompany, edNamaKirim, edAlamatKirim,
                                                       edTelpKirim, edKetKirim, edTglKirim, edTambahanDiskon, edSales})
        w->installEventFilter(this);
}

void TFormPenjualan::setKeyFilters()
{
    // For typed and pasted text alike; the lengths are those of the stored columns.
    Field::Code(edPelanggan, QString(), 25, Field::Always());
    // The shipping fields take ASCII letters, digits, blanks and ",-./" only.
    const Field::Accepts shipping = [](QChar c) { return isDigit(c) || isLetter(c) || QStringLiteral(" ,-./").contains(c); };
    Field::Text(edNamaKirim, shipping, 40, Field::Always());
    Field::Text(edAlamatKirim, shipping, 100, Field::Always());
    Field::Text(edTelpKirim, shipping, 25, Field::Always());
    Field::Text(edKetKirim, shipping, 100, Field::Always());
    // The salesperson field takes up to 10 printable characters.
    Field::Text(edSales, Field::Printable(), 10, Field::Always());
}

void TFormPenjualan::setKeyboardOrder()
{
    // Tab walks the fields a cashier fills, from the grid round to it again; the figures shown
    // take the focus by a click, where their keys still work.
    for (QLineEdit *e : {edtnumber, edtoperator, edPalangganCompany, edTotalBelanja, edGrandTotalView})
        e->setFocusPolicy(Qt::ClickFocus);
    const QList<QWidget *> order = {sgridData,      edPelanggan, edSales,       edTambahanDiskon, edTambahanDiskonView2,
                                    cbxKirimBarang, edNamaKirim, edAlamatKirim, edTelpKirim,      edKetKirim,
                                    edTglKirim,     edtdate};
    // Each field is linked to the one after it, so Tab runs from the grid through the customer,
    // salesperson, discount and shipping fields to the date.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFormPenjualan::FormCreate()
{
    // Both the sale's day and the shipping date start at today, and the sale's time at midnight
    // until PenjualanBaru sets the clock time.
    DialogTDate = QDate::currentDate();
    CalendarTglKirim = DialogTDate;
    edtdate->setText(dateText(DialogTDate));
    m_saleDate = DialogTDate.startOfDay();
    lbNotaTerakhir->clear();
}

QString TFormPenjualan::cell(int row, int col) const
{
    // A cell that has no item yet reads as an empty string.
    const QTableWidgetItem *it = sgridData->item(row, col);
    return it ? it->text() : QString();
}

void TFormPenjualan::setCell(int row, int col, const QString &text)
{
    QTableWidgetItem *it = sgridData->item(row, col);
    // An item is created on first write; the name, discount, subtotal and hidden plain columns get
    // no edit flag then, and later writes keep the flags the item already has.
    if (!it) {
        it = new QTableWidgetItem;
        if (col == colNama || col == colPot || col == colSubTotal || col == colPriceData || col == colSubTotalData)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        sgridData->setItem(row, col, it);
    }
    it->setText(text);
}

// Created on first use and kept; every read here reuses it, so its fields must be read before the
// next read replaces them.
TSQLQuery *TFormPenjualan::lookup()
{
    // A query of its own: the lookups run while pickers may be walking the scratch queries.
    if (!m_lookup)
        m_lookup = new TSQLQuery(dmKuvo, QStringLiteral("sqPenjualanLookup"));
    return m_lookup;
}

TFormPenjualan::Item TFormPenjualan::findItem(const QString &code)
{
    Item item;
    // An empty code is not found without asking the database.
    if (code.isEmpty())
        return item;
    static Item lastItem;
    static QString lastCode;
    // The remembered item is used only while g_itemJustRead is set, by codeEntry's Reuse, and only
    // for the same code letter for letter; any other call queries again.
    if (g_itemJustRead && code == lastCode)
        return lastItem;
    TSQLQuery *q = lookup();
    // Built once: only live goods, matched by code, with the money value of the latest stock
    // addition by stockidx.
    static const QString base = QStringLiteral(
        "select g.goodsid, g.description, g.price, g.discount, g.hppcat, "
        "(select s.moneyval from itemaddstock s where s.goodsid=g.goodsid order by s.stockidx desc limit 1) as moneyval "
        "from goods g where ") + Live::Goods(u"g") + QStringLiteral(" and g.goodsid=?");
    // The key index finds the code as written; another letter case goes through the case-blind
    // index the schema step creates, so even an unknown code costs no walk over the catalogue.
    dmKuvo->OpenQuery(q, base, {code});
    if (q->IsEmpty())
        dmKuvo->OpenQuery(q, base + QStringLiteral(" collate nocase order by g.goodsid limit 1"), {code});
    lastCode = code;
    // Reset before the check, so a code that is not found is remembered as not found.
    lastItem = Item();
    if (q->IsEmpty())
        return item;
    item.found = true;
    item.goodsid = q->FieldByName(QStringLiteral("goodsid")).AsString();
    item.description = q->FieldByName(QStringLiteral("description")).AsString();
    item.price = q->FieldByName(QStringLiteral("price")).AsFloat();
    // The catalogue discount is kept as a whole percent.
    item.discount = int(q->FieldByName(QStringLiteral("discount")).AsInteger());
    item.hppcat = q->FieldByName(QStringLiteral("hppcat")).AsString();
    item.moneyval = q->FieldByName(QStringLiteral("moneyval")).AsFloat();
    lastItem = item;
    return item;
}

double TFormPenjualan::currentStock(const QString &goodsid)
{
    TSQLQuery *q = lookup();
    // Stock is the sum of live stock additions less the sum of live sale lines; coalesce turns a
    // goods code with no rows into 0. Example: additions of 10 and 5 and sales of 12 give 3.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select (select coalesce(sum(qty),0) from itemaddstock where goodsid=? and ")
                          + Live::StockChanges()
                          + QStringLiteral(") - (select coalesce(sum(qty),0) from transact_item where goodsid=? and ")
                          + Live::SaleLines() + QStringLiteral(") as stok"),
                      {goodsid, goodsid});
    return q->FieldByName(QStringLiteral("stok")).AsFloat();
}

void TFormPenjualan::setSaleDate(const QDateTime &dt)
{
    // Milliseconds are dropped, so the stored time and the shown time agree to the second.
    m_saleDate = QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    // A time of exactly 00:00:00, as the calendar's startOfDay gives, shows the date alone; any
    // other time is shown after it in the long format without the zone.
    if (m_saleDate.time() == QTime(0, 0))
        edtdate->setText(dateText(m_saleDate.date()));
    else
        edtdate->setText(dateText(m_saleDate.date()) + QLatin1Char(' ') + QLocale().toString(m_saleDate.time(), longTime()));
}

void TFormPenjualan::showMessageLine(const QString &text)
{
    // The message stays until something hides it: a found code, a stock check that passes, or a
    // new sale.
    lbPesanNoItem->setText(text);
    lbPesanNoItem->show();
}

void TFormPenjualan::FormShow()
{
    // Each showing clears the last change and starts a new sale.
    lbKembaliTerakhir->clear();
    PenjualanBaru();
    // Block view: the window fills the screen less fixed margins, below a band at the top, and the
    // name column takes the width the other shown columns leave.
    if (FormAppSeting && FormAppSeting->cbxBlokView->isChecked()) {
        const QSize screen = Paths::screenSize();
        setFixedSize(screen.width() - 16, screen.height() - 290);
        move(5, 210);
        int used = 0;
        // The listed columns are every one except the name; hidden ones add nothing. With the
        // widths of createGrid, 97+73+41+43+73+173+90 = 590, so a window 1200 wide gives the name
        // 1180-590-28 = 562, never under 40.
        for (int c : {0, 2, 3, 4, 5, 6, 7, 8, 10})
            used += sgridData->isColumnHidden(c) ? 0 : sgridData->columnWidth(c);
        sgridData->setColumnWidth(colNama, qMax(40, (width() - 20) - used - 28));
    } else {
        // Centred across the screen, and below the main window's menu and toolbar while the
        // screen is tall enough, so the shop's commands stay in sight.
        const QSize screen = Paths::screenSize();
        int top = (screen.height() - height()) / 2;
        // When the main window tells where its commands end, the window is put no higher than that
        // plus its own frame; otherwise it is centred alone.
        if (const auto commands = CommandsBottom ? CommandsBottom() : std::nullopt)
            top = qMax(top, *commands + FrameMargins().top());
        MoveOnScreen(QPoint((screen.width() - width()) / 2, top));
        // The notes take the width the other columns leave, room kept for a scroll bar.
        layout()->activate();
        int used = 0;
        for (int c = 0; c < colCount; ++c)
            used += c == colCatatan || sgridData->isColumnHidden(c) ? 0 : sgridData->columnWidth(c);
        // The room is the grid's inside width less a vertical scroll bar, so the notes column
        // never forces a horizontal scroll bar once lines overflow.
        const int room = sgridData->width() - 2 * sgridData->frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The notes column takes whatever is left, never under 173 pixels.
        sgridData->setColumnWidth(colCatatan, qMax(173, room - used));
    }
}

void TFormPenjualan::clearGrid()
{
    // Every line but the first is dropped and the first is blanked; its items are reused, so their
    // edit flags stay.
    sgridData->setRowCount(2);
    for (int c = 0; c < colCount; ++c)
        setCell(1, c, QString());
    sgridData->setCurrentCell(1, colKode);
}

void TFormPenjualan::PenjualanBaru()
{
    RunAction([&] {
        // Run through RunAction, as most handlers here are, so a failing read or refused value
        // stops the step as a whole.
        TSQLQuery *q = lookup();
        lbPesanNoItem->hide();
        // Shown while the sale is entered; the save counts it again under the write lock.
        edtnumber->setText(NextSaleNumber(FormAppSeting->StationPrefix(), q));
        lbTotalItem->setText(QStringLiteral("0"));
        setSaleDate(QDateTime::currentDateTime());
        DialogTDate = QDate::currentDate();
        // Setting the default customer, when it changes the text, runs edPelangganChange first;
        // the company name set just after then replaces the one it showed.
        edPelanggan->setText(FormAppSeting->edCustDefault->text());
        dmKuvo->OpenQuery(q, QStringLiteral("select contactid, companyname from contacts where contactid=?"),
                          {edPelanggan->text()});
        // "ER" stands for a customer that was not found, and checkAndPay refuses to pay while it
        // shows.
        edPalangganCompany->setText(q->IsEmpty() ? QStringLiteral("ER") : q->FieldByName(QStringLiteral("companyname")).AsString());
        // Totals and discount go back to "0", the text checkAndPay reads as an empty sale.
        for (QLineEdit *e : {edTotalBelanja, edGrandTotal, edGrandTotalView, edTambahanDiskon, edTambahanDiskonView2})
            e->setText(QStringLiteral("0"));
        edSales->clear();
        rbtnCASH->setChecked(true);
        clearGrid();
        PengirimanBaru();
        // Unticking the box hides the shipping fields through cbxKirimBarangChange, when the box
        // was ticked.
        cbxKirimBarang->setChecked(false);
        sgridData->setFocus();
    });
}

void TFormPenjualan::PengirimanBaru()
{
    RunAction([&] {
        // A new shipment number is taken for each sale, whether or not it is delivered.
        edNoPengiriman->setText(NextShipmentNumber(FormAppSeting->StationPrefix()));
        edNamaKirim->clear();
        edAlamatKirim->clear();
        edTelpKirim->clear();
        // The shipping date follows the sale's day; the note field is left as it is here and
        // cleared when the box is ticked.
        CalendarTglKirim = DialogTDate;
        edTglKirim->setText(dateText(CalendarTglKirim));
        // The shipping name starts as the customer code and company name joined by a blank.
        edNamaKirim->setText(edPelanggan->text() + QLatin1Char(' ') + edPalangganCompany->text());
        sgridData->setFocus();
    });
}

void TFormPenjualan::Hitung_Total_Belanja()
{
    // The total is the sum of the hidden plain subtotals, less the extra discount. Example:
    // subtotals 45000 and 20000 with 5000 discount give 65000 shown as total and 60000 as the
    // bill.
    const double s = AppGlobal.CalculateColInStringGrid(sgridData, colSubTotalData, Amount::ThousandSeparator());
    const double x = extraDiscount(edTambahanDiskon);
    edTotalBelanja->setText(Amount::Format(s));
    edGrandTotal->setText(Amount::Plain(s - x));
    edGrandTotalView->setText(Amount::Format(s - x));
    // The payment window, when it exists, shows the same bill.
    if (FormBayar)
        FormBayar->edTotal->setText(edGrandTotalView->text());
}

bool TFormPenjualan::sgridDataKeyPress(int column, QChar ch) const
{
    const ushort u = ch.unicode();
    // Backspace (8) and Tab (9) pass in every column.
    if (u == 8 || u == 9)
        return true;
    switch (column) {
    case colKode:
        return isLetter(ch) || isDigit(ch) || ch == QLatin1Char(' ') || ch == QLatin1Char(',') || ch == QLatin1Char('-')
               || ch == QLatin1Char('.');
    // The price takes any character while it may be retyped, and none otherwise.
    case colHarga:
        return FormAppSeting && FormAppSeting->cbxHargaJualEdit->isChecked();
    case colJml:
        // The quantity takes digits and '-', the sign of a returned item.
        return isDigit(ch) || ch == QLatin1Char('-');
    case colCatatan:
        return isLetter(ch) || isDigit(ch) || ch == QLatin1Char(' ') || ch == QLatin1Char('*') || ch == QLatin1Char(',')
               || ch == QLatin1Char('-') || ch == QLatin1Char('.') || ch == QLatin1Char(':');
    // The hidden columns take anything; they are never typed into.
    case colHpp:
    case colSkema:
    case colAdaHpp:
        return true;
    default:
        return false;
    }
}

void TFormPenjualan::filterCell(QLineEdit *editor, int column)
{
    // Lengths of the columns the line is stored in; the price, when it may be retyped, takes
    // any text and is judged as a number when the line is confirmed.
    switch (column) {
    // The code takes up to 25 characters, the same set sgridDataKeyPress allows on a key.
    case colKode:
        Field::Text(editor, [this](QChar c) { return sgridDataKeyPress(colKode, c); }, 25);
        break;
    case colHarga:
        // A retyped price takes up to 20 printable characters; whether it is a number is judged in
        // quantityConfirm and checkAndPay.
        Field::Text(editor, Field::Printable(), 20);
        break;
    case colJml:
        // The quantity takes a whole number, with a sign allowed by the second argument.
        Field::Quantity(editor, true);
        break;
    case colCatatan:
        Field::Text(editor, [this](QChar c) { return sgridDataKeyPress(colCatatan, c); }, 40);
        break;
    default:
        Field::Text(editor, Field::Printable(), 40);
        break;
    }
}

void TFormPenjualan::sgridDataKeyUp(int key)
{
    RunAction([&] {
        const int row = sgridData->currentRow();
        const int col = sgridData->currentColumn();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (row >= 1 && col == colKode && key == Qt::Key_F2) {
            // The totals are brought up to date before the modal picker opens.
            Hitung_Total_Belanja();
            itemPicker();
            return;
        }
        if (row >= 1 && col == colKode && (enter || key == Qt::Key_Delete)) {
            codeEntry(row);
            return;
        }
        if (row >= 1 && col == colJml && enter) {
            quantityConfirm(row);
            return;
        }
        if (row >= 1 && col == colCatatan && enter) {
            noteConfirm(row);
            return;
        }
        // Any other key only recalculates the totals and goes to keyDispatch; this is the path of
        // each ordinary typed key, so the totals follow the typing.
        Hitung_Total_Belanja();
        keyDispatch(key);
    });
}

void TFormPenjualan::codeEntry(int row)
{
    // The next sale has begun: the last one's change has been handed out.
    lbKembaliTerakhir->clear();
    const QString raw = cell(row, colKode);
    // The scanned text is normalized by the three barcode settings and written back, so the grid
    // holds the code as the catalogue keys it.
    const QString code = AppGlobal.BarcodeToAppStr(raw, FormAppSeting->cbxBarcodeRemoveSpace->isChecked(),
                                                   FormAppSeting->cbxBarcodeRemoveAsterix->isChecked(),
                                                   FormAppSeting->cbxBarcodeRemoveZero->isChecked());
    setCell(row, colKode, code);
    // An empty code skips the duplicate check; a count above 1 means the code is already on
    // another line.
    const int k = code.isEmpty() ? 0 : AppGlobal.FindColInStringGridMore1SameVal(sgridData, colKode, code);
    if (k > 1) {
        // The line just scanned; its code is blanked below and the cursor goes to the line that
        // had the code first.
        const int last = sgridData->currentRow();
        showMessageLine(QStringLiteral("Sudah ada penjualan dengan kode ") + raw);
        // Ignoring case, as the count does: a re-read in another case finds the first line, never itself.
        const QString lastCode = cell(last, colKode);
        int first = last;
        for (int r = 1; r < sgridData->rowCount(); ++r) {
            if (cell(r, colKode).compare(lastCode, Qt::CaseInsensitive) == 0) {
                first = r;
                break;
            }
        }
        // The cursor goes to the first line's quantity, so the cashier corrects the existing line
        // instead of adding a second.
        sgridData->setCurrentCell(first, colJml);
        setCell(last, colKode, QString());
        if (FormAppSeting->cbxAutoCalcItemScanned->isChecked()) {
            setCell(first, colJml, QString::number(wholeOrZero(cell(first, colJml)) + 1));
            sgridDataKeyUp(Qt::Key_Return);
            sgridData->setCurrentCell(first, colCatatan);
            sgridDataKeyUp(Qt::Key_Return);
            sgridData->setCurrentCell(last, colKode);
            showMessageLine(QStringLiteral("Sudah ada penjualan dengan kode ") + raw
                            + QStringLiteral(", jumlah telah otomatis ditambahkan."));
        }
        sgridData->setFocus();
        return;
    }
    // Back to the code cell before the item is read, as the duplicate check may have moved it.
    sgridData->setCurrentCell(row, colKode);
    const Item item = findItem(code);
    if (item.found) {
        setCell(row, colNama, item.description);
        setCell(row, colHarga, Amount::Format(item.price));
        // A found item starts at quantity 0 and subtotal 0; the price is shown formatted and kept
        // plain in the hidden column, which quantityConfirm and checkAndPay read.
        setCell(row, colJml, QStringLiteral("0"));
        setCell(row, colPot, QString::number(item.discount));
        setCell(row, colSubTotal, QStringLiteral("0"));
        setCell(row, colPriceData, Amount::Plain(item.price));
        setCell(row, colSubTotalData, QStringLiteral("0"));
        setCell(row, colCatatan, QString());
        setCell(row, colHpp, Amount::Plain(item.moneyval));
        setCell(row, colAdaHpp, item.hppcat);
        lbPesanNoItem->hide();
        sgridData->setCurrentCell(row, colJml);
        // With the auto-one setting the quantity becomes 1 and Enter is played in the quantity and
        // notes cells, so a single scan makes a finished line and moves to the next.
        if (FormAppSeting->cbxAuto1JualItem->isChecked()) {
            setCell(row, colJml, QStringLiteral("1"));
            struct Reuse
            {
                // Set for the scope of this block only; the destructor clears it even when a step
                // leaves the block early, so later reads always ask the database.
                Reuse() { g_itemJustRead = true; }
                ~Reuse() { g_itemJustRead = false; }
            } reuse;
            sgridDataKeyUp(Qt::Key_Return);
            sgridData->setCurrentCell(row, colCatatan);
            sgridDataKeyUp(Qt::Key_Return);
        }
        sgridData->setFocus();
    } else {
        setCell(row, colNama, QString());
        // Every column from price to plain subtotal becomes "0", which quantityConfirm and
        // noteConfirm read as a line without a price.
        for (int c = colHarga; c <= colSubTotalData; ++c)
            setCell(row, c, QStringLiteral("0"));
        setCell(row, colCatatan, QString());
        setCell(row, colHpp, QStringLiteral("0"));
        setCell(row, colAdaHpp, QStringLiteral("0"));
        showMessageLine(QStringLiteral("Tidak ada data dengan kode ") + code);
    }
    Hitung_Total_Belanja();
}

void TFormPenjualan::quantityConfirm(int row)
{
    // A price of "0" marks a line whose code was not found; with no name either, the quantity is
    // reset and the cursor returns to the code. Nothing is repriced.
    if (cell(row, colHarga) == QLatin1String("0")) {
        if (cell(row, colNama).isEmpty()) {
            setCell(row, colJml, QStringLiteral("0"));
            sgridData->setCurrentCell(row, colKode);
        }
        return;
    }
    // A quantity that reads as no whole number (a "-" alone, "1-2") is refused by name here, before
    // the item count sums the column.
    const QString qtyText = cell(row, colJml);
    // A blank quantity is allowed and counts 0; any other text must read as a number or is refused
    // under "Jml. item ke-N".
    if (!qtyText.trimmed().isEmpty())
        cellNumber(qtyText, "Jml.", row, NumberEntry::Quantity);
    const qint64 q = wholeOrZero(qtyText);
    const QString code = cell(row, colKode);
    // The scheme is cleared and set again below only when a wholesale tier or group price applies.
    setCell(row, colSkema, QString());
    const bool priceEditable = FormAppSeting->cbxHargaJualEdit->isChecked();
    const Item item = findItem(code);
    if (item.found) {
        // Without price retyping the shown price is reset to the catalogue's; with it, the plain
        // copy is taken from what was typed.
        if (!priceEditable)
            setCell(row, colHarga, Amount::Format(item.price));
        setCell(row, colPot, QString::number(item.discount));
        setCell(row, colPriceData, priceEditable ? AppGlobal.StrToNumber(cell(row, colHarga)) : Amount::Plain(item.price));
        setCell(row, colHpp, Amount::Plain(item.moneyval));
    }
    TSQLQuery *lq = lookup();
    // Tiers come in descending grosiridx order and the first whose minimum the quantity reaches
    // wins. Example: tiers read as minimum 12 at 9000 then minimum 6 at 9500; a quantity of 8
    // fails the first and takes 9500, with the discount set to 0 and the scheme to GROSIR.
    dmKuvo->OpenQuery(lq, QStringLiteral("select * from grosir where goodsid=? and qtymin>0 order by grosiridx desc"), {code});
    for (lq->First(); !lq->Eof(); lq->Next()) {
        if (lq->FieldByName(QStringLiteral("qtymin")).AsInteger() <= q) {
            const double price = lq->FieldByName(QStringLiteral("price")).AsFloat();
            setCell(row, colHarga, Amount::Format(price));
            setCell(row, colPot, QStringLiteral("0"));
            setCell(row, colPriceData, Amount::Plain(price));
            setCell(row, colSkema, QStringLiteral("GROSIR"));
            break;
        }
    }
    // A price for this item and the customer's group, when one exists, replaces a wholesale one;
    // the scheme then holds the group.
    dmKuvo->OpenQuery(lq, QStringLiteral("select * from addprice where goodsid=? and groupid=? limit 0,1"),
                      {code, edgroupid->text()});
    if (!lq->IsEmpty()) {
        const double price = lq->FieldByName(QStringLiteral("price")).AsFloat();
        setCell(row, colHarga, Amount::Format(price));
        setCell(row, colPot, QStringLiteral("0"));
        setCell(row, colPriceData, Amount::Plain(price));
        setCell(row, colSkema, edgroupid->text());
    }
    // The plain price must read as a number, else the line is refused as "Harga item ke-N".
    const double p = cellNumber(cell(row, colPriceData), "Harga", row, NumberEntry::Amount);
    const double d = double(wholeOrZero(cell(row, colPot)));
    // Subtotal = price × quantity less the discount percent of that. Example: 10000 × 3 with 10%
    // gives 30000 - 3000 = 27000.
    const double s = p * double(q) - (d / 100) * (p * double(q));
    setCell(row, colSubTotal, Amount::Format(s));
    setCell(row, colSubTotalData, Amount::Plain(s));
    // The item count sums the quantity column of every line.
    lbTotalItem->setText(Amount::Format(AppGlobal.CalculateColInStringGrid(sgridData, colJml, Amount::ThousandSeparator())));
    // Stock is checked only for a positive quantity of a found item whose kind is "1", and only
    // with stock control on.
    if (q > 0 && cell(row, colAdaHpp) == QLatin1String("1") && FormAppSeting->cbxKontrolStok->isChecked() && item.found) {
        const double stock = currentStock(item.goodsid);
        if (stock < double(wholeOrZero(cell(row, colJml)))) {
            showMessageLine(QStringLiteral("Stok tidak cukup untuk penjualan sejumlah ") + cell(row, colJml));
            // The line's subtotal becomes 0, so it adds nothing to the bill, and checkAndPay
            // refuses to pay while its price and quantity say otherwise.
            setCell(row, colSubTotal, QStringLiteral("0"));
            setCell(row, colSubTotalData, QStringLiteral("0"));
        } else {
            lbPesanNoItem->hide();
        }
    }
    sgridData->setCurrentCell(row, colCatatan);
    sgridData->setFocus();
    Hitung_Total_Belanja();
    keyDispatch(Qt::Key_Return);
}

void TFormPenjualan::noteConfirm(int row)
{
    // A line counts as finished when it has a name and a price other than "0".
    const bool named = !cell(row, colNama).isEmpty();
    const bool priced = cell(row, colHarga) != QLatin1String("0");
    if (named && priced) {
        // On the last row a new empty row is added first, so the cursor always has a line to go
        // to.
        if (row == sgridData->rowCount() - 1) {
            sgridData->setRowCount(row + 2);
            for (int c = 0; c < colCount; ++c)
                setCell(row + 1, c, QString());
        }
        sgridData->setCurrentCell(row + 1, colKode);
    } else if (!named && !priced) {
        setCell(row, colCatatan, QString());
        sgridData->setCurrentCell(row, colKode);
    }
    Hitung_Total_Belanja();
}

void TFormPenjualan::keyDispatch(int key)
{
    const int row = sgridData->currentRow();
    switch (key) {
    case Qt::Key_F3:
        unitPicker();
        break;
    case Qt::Key_F4:
        if (sgridData->rowCount() > 2 && row >= 2)
            sgridData->setCurrentCell(row - 1, colJml);
        break;
    case Qt::Key_F5:
        // F5 goes to the quantity of the current line, only when that cell has text.
        if (row >= 1 && !cell(row, colJml).isEmpty())
            sgridData->setCurrentCell(row, colJml);
        break;
    case Qt::Key_F6:
        // F6 here warns when no sale has been stored since the program started.
        printLastReceipt(true);
        break;
    case Qt::Key_F7:
        popmenuHapusClick();
        break;
    case Qt::Key_F8:
        bbtnBayarClick();
        break;
    default:
        break;
    }
}

void TFormPenjualan::printLastReceipt(bool warnWhenNone)
{
    // The label holds the last stored sale's number; without a receipt window nothing is printed
    // and nothing is said.
    if (!lbNotaTerakhir->text().isEmpty()) {
        if (!FormNotaTransaksi)
            return;
        // Collects the printer failures that happen while it lives; take() hands them over as one
        // reason, empty when none happened.
        KPrintFailures failures;
        FormNotaTransaksi->OpenNota(lbNotaTerakhir->text(), 1);
        const QString reason = failures.take();
        if (!reason.isEmpty())
            Dialogs::warning(missedLine(QStringLiteral("Struk tidak tercetak"), reason));
    } else if (warnWhenNone) {
        Dialogs::warning(QStringLiteral("Belum ada transaksi selama aplikasi ini dijalankan terakhir kali"));
    }
}

void TFormPenjualan::itemPicker()
{
    // The picker opens only from the code column.
    if (sgridData->currentColumn() != colKode)
        return;
    FormItemArtikel->MenuPilih->setEnabled(true);
    // The caller tag is set before the modal window opens.
    FormItemArtikel->edcaller->setText(QStringLiteral("PENJUALAN"));
    FormItemArtikel->ShowModal();
}

void TFormPenjualan::unitPicker()
{
    const int row = sgridData->currentRow();
    // The unit picker opens only on a line that has an item.
    if (row < 1 || cell(row, colNama).isEmpty())
        return;
    KForm *picker = FormItemArtikelUpdateUnitQty;
    if (!picker)
        return;
    // The picker's labels are found by object name and given the caller and the line's code before
    // it opens.
    Named::setText(picker, QStringLiteral("lbcallerid"), QStringLiteral("penjualan"));
    Named::setText(picker, QStringLiteral("lbgoodsid"), cell(row, colKode));
    picker->setWindowTitle(QStringLiteral("Pilih Satuan - ") + cell(row, colKode) + QLatin1Char(' ') + cell(row, colNama));
    picker->ShowModal();
}

void TFormPenjualan::contactPicker()
{
    // The contact window is opened for choosing: its choose action on and its data menu off.
    FormKontak->edCallerID->setText(QStringLiteral("PENJUALAN"));
    FormKontak->MenuPilih->setEnabled(true);
    FormKontak->MenuData->setEnabled(false);
    FormKontak->ShowModal();
    // The cashier goes on with the lines.
    sgridData->setFocus();
}

void TFormPenjualan::sgridDataDblClick()
{
    if (sgridData->currentColumn() == colKode)
        itemPicker();
}

void TFormPenjualan::FormKeyUp(QWidget *sender, int key)
{
    // F6 from these fields prints again without the warning when no sale has been stored.
    if (key == Qt::Key_F6)
        RunAction([&] { printLastReceipt(false); });
    else if (key == Qt::Key_F8)
        bbtnBayarClick();
    else if (key == Qt::Key_F2 && sender == edPelanggan)
        contactPicker();
    else if (key == Qt::Key_F2 && sender == edtdate)
        edtdateDblClick();
}

void TFormPenjualan::popmenuHapusClick()
{
    const int row = sgridData->currentRow();
    // Only a line with an item may be deleted, and only after the cashier confirms.
    if (row < 1 || cell(row, colNama).isEmpty())
        return;
    if (!Dialogs::askDestructive(QStringLiteral("Konfirmasi"),
                                 QStringLiteral("Akan menghapus item ") + cell(row, colNama)
                                     + QStringLiteral(" dalam transaksi?")))
        return;
    const int last = sgridData->rowCount() - 1;
    // Each line below moves up one and the last is blanked, then dropped while more than one sale
    // line remains. Example: rows 0 to 4, deleting row 2, moves rows 3 and 4 up and leaves rows 0
    // to 3; with a single line, row 1 is blanked and kept.
    for (int r = row; r < last; ++r)
        for (int c = 0; c < colCount; ++c)
            setCell(r, c, cell(r + 1, c));
    for (int c = 0; c < colCount; ++c)
        setCell(last, c, QString());
    if (sgridData->rowCount() > 2)
        sgridData->setRowCount(sgridData->rowCount() - 1);
    RunAction([&] { Hitung_Total_Belanja(); });
}

// Each strip button plays its key on the current cell, the same path a released key takes.
void TFormPenjualan::sbtnF2Click() { sgridDataKeyUp(Qt::Key_F2); }
void TFormPenjualan::sbtnF3Click() { sgridDataKeyUp(Qt::Key_F3); }
void TFormPenjualan::sbtnF4Click() { sgridDataKeyUp(Qt::Key_F4); }
void TFormPenjualan::sbtnF5Click() { sgridDataKeyUp(Qt::Key_F5); }
void TFormPenjualan::sbtnF6Click() { sgridDataKeyUp(Qt::Key_F6); }
// F7's button deletes directly; popmenuHapusClick recalculates the totals itself.
void TFormPenjualan::sbtnF7Click() { popmenuHapusClick(); }
void TFormPenjualan::sbtnF8Click() { sgridDataKeyUp(Qt::Key_F8); }

void TFormPenjualan::bbtnBayarClick()
{
    // Through RunAction, so a refused value in checkAndPay stops the payment quietly for the
    // caller.
    RunAction([&] { checkAndPay(); });
}

void TFormPenjualan::checkAndPay()
{
    // An emptied customer field is refilled first, so the checks below see the customer the sale
    // will carry.
    customerFallback();
    auto refuse = [](const QString &text) { Dialogs::warning(text, QStringLiteral("Warning")); };
    // The login clears the operator when it opens again, so a sale never carries the previous cashier.
    if (edtoperator->text().isEmpty()) {
        refuse(QStringLiteral("Silahkan lakukan login atau registrasi kasir"));
        return;
    }
    if (edGrandTotal->text() == QLatin1String("0")) {
        refuse(QStringLiteral("Silahkan lakukan entri item penjualan"));
        return;
    }
    // "ER" or a company name of two characters or fewer counts as no customer chosen.
    if (edPalangganCompany->text() == QLatin1String("ER") || edPalangganCompany->text().size() <= 2) {
        refuse(QStringLiteral("Silahkan pilih pelanggan"));
        return;
    }
    const bool priceEditable = FormAppSeting->cbxHargaJualEdit->isChecked();
    const QString group = edgroupid->text();
    // Each line with a name is checked again against the catalogue: code, name, price scheme and
    // subtotal; the first line that fails is named by its row and stops the payment.
    for (int i = 1; i < sgridData->rowCount(); ++i) {
        if (cell(i, colNama).isEmpty())
            continue;
        const QString n = QString::number(i);
        const Item item = findItem(cell(i, colKode));
        if (!item.found) {
            refuse(QStringLiteral("Kode item ke-") + n + QStringLiteral(" tidak ditemukan , silahkan periksa kembali masukan item"));
            return;
        }
        // A name that differs from the catalogue means the line was read for another code than the
        // one it now shows.
        if (item.description != cell(i, colNama)) {
            refuse(QStringLiteral("Nama item ke-") + n + QStringLiteral(" tidak sesuai , silahkan periksa kembali masukan item"));
            return;
        }
        const QString scheme = cell(i, colSkema);
        const QString priceText = Amount::Plain(item.price);
        const QString detail = QStringLiteral("\r\nSkema: ") + scheme + QStringLiteral(" ==> Pelanggan: ") + group
                               + QStringLiteral("\r\nSkema: ") + cell(i, colPriceData) + QStringLiteral(" ==> Harga: ") + priceText;
        // A wholesale price is refused for a customer whose group is longer than three characters.
        if (scheme == QLatin1String("GROSIR") && group.size() > 3) {
            refuse(QStringLiteral("Skema harga item ke-") + n + QStringLiteral(" salah, ")
                   + QStringLiteral("silahkan periksa kembali masukan item") + detail);
            return;
        }
        // The plain price must be the catalogue's unless it came from a wholesale tier, from the
        // customer's group, or prices may be retyped.
        if (cell(i, colPriceData) != priceText && scheme != QLatin1String("GROSIR") && scheme != group && !priceEditable) {
            refuse(QStringLiteral("Harga/k item ke-") + n + QStringLiteral(" salah, ")
                   + QStringLiteral("silahkan periksa kembali masukan item ") + detail);
            return;
        }
        const double p = cellNumber(cell(i, colPriceData), "Harga", i, NumberEntry::Amount);
        const qint16 q = qint16(qint64(cellNumber(cell(i, colJml), "Jml.", i, NumberEntry::Quantity)));
        const quint8 d = quint8(qint64(cellNumber(cell(i, colPot), "Pot.%", i, NumberEntry::Quantity)));
        // Recomputed the way quantityConfirm did. Example: price 10000, quantity 3, discount 10
        // gives 27000, and the hidden subtotal must read 27000 as well.
        const double s = double(q) * p - (double(d) / 100) * (double(q) * p);
        const double shown = cellNumber(cell(i, colSubTotalData), "Sub Total", i, NumberEntry::Amount);
        // Compared as the grid keeps it: the plain text of 15 digits, not the last bit of the double.
        if (Amount::Plain(s) != Amount::Plain(shown)) {
            refuse(QStringLiteral("Ada kalkulasi nilai yang salah, silahkan periksa kembali masukan item"));
            return;
        }
    }
    // The bill must read as a number before the payment window opens.
    NumberEntry::Require(edGrandTotal->text(), QStringLiteral("Tagihan"), NumberEntry::Amount, true);
    FormBayar->setWindowTitle(QStringLiteral("Bayar TRX No. ") + edtnumber->text());
    FormBayar->ShowModal();
}

void TFormPenjualan::edPelangganChange()
{
    const QString code = edPelanggan->text();
    // An empty code changes nothing: the last customer's details stay until customerFallback fills
    // the field.
    if (code.isEmpty())
        return;
    RunAction([&] {
        TSQLQuery *q = lookup();
        static const QString base =
            QStringLiteral("select * from contacts where ") + Live::Contacts() + QStringLiteral(" and contactid=?");
        dmKuvo->OpenQuery(q, base, {code});
        // First the code as written, then ignoring case, taking the first code in order.
        if (q->IsEmpty())
            dmKuvo->OpenQuery(q, base + QStringLiteral(" collate nocase order by contactid limit 1"), {code});
        if (q->IsEmpty()) {
            // An unknown code clears the remembered customer, the company name and the shipping
            // name, address and phone; the group and its label stay as they were.
            m_customer.clear();
            for (QLineEdit *e : {edPalangganCompany, edNamaKirim, edAlamatKirim, edTelpKirim})
                e->clear();
            return;
        }
        const QString name = TFormKontak::DisplayName(q->FieldByName(QStringLiteral("companyname")).AsString(),
                                                      q->FieldByName(QStringLiteral("contactname")).AsString(),
                                                      TFormKontak::kLookupCompanyMin);
        const QString group = q->FieldByName(QStringLiteral("groupid")).AsString();
        m_customer = q->FieldByName(QStringLiteral("contactid")).AsString();
        edPalangganCompany->setText(name);
        edNamaKirim->setText(name);
        QFont f = lbPelanggan->font();
        // A customer in a group other than "-" shows the group in bold in place of the "Pelanggan
        // :" caption.
        f.setBold(group != QLatin1String("-"));
        lbPelanggan->setFont(f);
        lbPelanggan->setText(group == QLatin1String("-") ? QStringLiteral("Pelanggan :") : group + QStringLiteral(" :"));
        edgroupid->setText(group);
        edAlamatKirim->setText(q->FieldByName(QStringLiteral("address1")).AsString());
        edTelpKirim->setText(q->FieldByName(QStringLiteral("cellphone")).AsString());
        // The lines are cleared and the totals zeroed, since their prices were set for the
        // previous customer's group.
        clearGrid();
        for (QLineEdit *e : {edTotalBelanja, edGrandTotal, edGrandTotalView})
            e->setText(QStringLiteral("0"));
        if (FormBayar)
            FormBayar->edTotal->setText(QStringLiteral("0"));
    });
}

void TFormPenjualan::customerFallback()
{
    if (!edPelanggan->text().trimmed().isEmpty())
        return;
    // An emptied customer field would store a sale without customer under the name still shown:
    // it takes the default customer. When that is the customer the lines were priced for, its
    // name, group and lines stand as they are.
    const QString fallback = FormAppSeting->edCustDefault->text();
    // When the default is the customer already loaded, letter case aside, the signal is blocked so
    // edPelangganChange does not clear the lines.
    if (!m_customer.isEmpty() && fallback.compare(m_customer, Qt::CaseInsensitive) == 0) {
        const QSignalBlocker quiet(edPelanggan);
        edPelanggan->setText(fallback);
        return;
    }
    // Any other default is loaded through edPelangganChange, which clears the lines when it finds
    // it.
    edPelanggan->setText(fallback);
    // Without a default the company is cleared, so checkAndPay refuses the sale as having no
    // customer.
    if (fallback.isEmpty())
        edPalangganCompany->clear();
}

void TFormPenjualan::edPelangganDblClick()
{
    contactPicker();
}

void TFormPenjualan::edTambahanDiskonKeyUp(int key)
{
    RunAction([&] {
        // Each release recalculates: the formatted discount view, the plain and shown bill and the
        // payment window's total.
        const double x = extraDiscount(edTambahanDiskon);
        edTambahanDiskonView2->setText(Amount::Format(x));
        const double s = AppGlobal.CalculateColInStringGrid(sgridData, colSubTotalData, Amount::ThousandSeparator());
        edGrandTotal->setText(Amount::Plain(s - x));
        edGrandTotalView->setText(Amount::Format(s - x));
        if (FormBayar)
            FormBayar->edTotal->setText(edGrandTotalView->text());
        if (key == Qt::Key_F6)
            printLastReceipt(false);
        else if (key == Qt::Key_F8)
            checkAndPay();
    });
}

void TFormPenjualan::edTambahanDiskonExit()
{
    m_discountField->showView();
}

void TFormPenjualan::edTambahanDiskonView2Enter()
{
    m_discountField->showEntry();
}

void TFormPenjualan::cbxKirimBarangChange()
{
    const bool on = cbxKirimBarang->isChecked();
    // Ticking the box clears the shipping note, so each delivery starts with an empty one.
    if (on)
        edKetKirim->clear();
    for (QLineEdit *e : {edNamaKirim, edAlamatKirim, edTglKirim, edTelpKirim, edKetKirim})
        e->setVisible(on);
    for (QLabel *l : std::as_const(m_shipLabels))
        l->setVisible(on);
    // While ticked, the caption shows the shipment number the sale will carry.
    cbxKirimBarang->setText(on ? QStringLiteral("Terbitkan Surat Jalan Pengiriman (") + edNoPengiriman->text() + QLatin1Char(')')
                               : QStringLiteral("Terbitkan Surat Jalan Pengiriman"));
}

void TFormPenjualan::edtdateDblClick()
{
    const auto d = Dialogs::calendar(DialogTDate);
    // A cancelled calendar changes nothing.
    if (!d)
        return;
    DialogTDate = *d;
    // A date picked this way is at midnight, so setSaleDate shows it without a time; the shipping
    // date follows it.
    setSaleDate(d->startOfDay());
    CalendarTglKirim = *d;
    edTglKirim->setText(dateText(*d));
}

void TFormPenjualan::edTglKirimDblClick()
{
    const auto d = Dialogs::calendar(CalendarTglKirim);
    if (!d)
        return;
    CalendarTglKirim = *d;
    edTglKirim->setText(dateText(*d));
}

void TFormPenjualan::Buka_LaciUang()
{
    // Printer failures during the call are collected and shown as one warning.
    KPrintFailures failures;
    openDrawer();
    const QString reason = failures.take();
    if (!reason.isEmpty())
        Dialogs::warning(missedLine(QStringLiteral("Laci uang tidak terbuka"), reason));
}

void TFormPenjualan::openDrawer()
{
    KPrinter &p = Printer();
    // Raw mode, so the bytes go to the printer as they stand; when beginDoc fails nothing is
    // written and the caller's KPrintFailures reports why.
    p.setRawMode(true);
    if (!p.beginDoc())
        return;
    p.write(QByteArray("\x1b\x70\x00\x19\xfa", 5));
    p.endDoc();
}

SaleInput TFormPenjualan::CollectSale() const
{
    SaleInput in;
    // TUNAI, BANK or TERMIN by the checked button; with none checked the type is empty and
    // SimpanBayar refuses the sale.
    in.type = rbtnCASH->isChecked() ? QStringLiteral("TUNAI")
              : rbtnBANK->isChecked() ? QStringLiteral("BANK")
              : rbtnKredit->isChecked() ? QStringLiteral("TERMIN") : QString();
    in.number = edtnumber->text();
    in.station = FormAppSeting->StationPrefix();
    in.date = m_saleDate;
    in.day = DialogTDate;
    in.cashier = edtoperator->text();
    in.customer = edPelanggan->text();
    // The extra discount, the bill and the paid amount are read as numbers here, and a text that
    // is not one stops the collection.
    in.extraDiscount = extraDiscount(edTambahanDiskon);
    in.bill = NumberEntry::Require(edGrandTotal->text(), QStringLiteral("Tagihan"), NumberEntry::Amount, true);
    // Without a payment window the paid amount is 0 and the note empty.
    in.paid = FormBayar ? NumberEntry::Require(FormBayar->edBayar->text(), QStringLiteral("Bayar"), NumberEntry::Amount, true) : 0;
    in.note = FormBayar ? FormBayar->ednotes->text() : QString();
    in.salesperson = edSales->text();
    in.delivered = cbxKirimBarang->isChecked();
    in.shipDate = CalendarTglKirim;
    in.shipName = edNamaKirim->text();
    in.shipAddress = edAlamatKirim->text();
    in.shipPhone = edTelpKirim->text();
    in.shipNote = edKetKirim->text();
    // Only lines with a name are taken; each keeps its grid row as its item number, and each
    // figure is read from the hidden plain columns and refused by name when it is no number.
    for (int r = 1; r < sgridData->rowCount(); ++r) {
        if (cell(r, colNama).isEmpty())
            continue;
        SaleLine l;
        l.itemno = r;
        l.code = cell(r, colKode);
        l.qty = qint64(cellNumber(cell(r, colJml), "Jml.", r, NumberEntry::Quantity));
        l.price = cellNumber(cell(r, colPriceData), "Harga", r, NumberEntry::Amount);
        l.discount = int(cellNumber(cell(r, colPot), "Pot.%", r, NumberEntry::Quantity));
        l.note = cell(r, colCatatan);
        l.cost = cellNumber(cell(r, colHpp), "HPP", r, NumberEntry::Amount);
        l.kind = cell(r, colAdaHpp);
        in.lines << l;
    }
    QString note = FormAppSeting->memoNoteStrukBayar->toPlainText();
    // Carriage returns are removed so the memo splits on line feeds alone; a memo "A\nB\n" gives
    // the two lines "A" and "B", and an empty memo leaves receiptNote untouched.
    note.remove(QLatin1Char('\r'));
    // A memo's closing line break ends its last line; it adds no empty line.
    if (note.endsWith(QLatin1Char('\n')))
        note.chop(1);
    if (!note.isEmpty())
        in.receiptNote = note.split(QLatin1Char('\n'));
    const TFormAppSeting *s = FormAppSeting;
    // The eight account fields of the settings, in the fixed order listed here.
    in.accounts = {s->ledAccCashDrawer->text(), s->ledAccBank->text(),      s->ledAccPiutang->text(),
                   s->ledAccPotJualJasa->text(), s->ledAccPenjualan->text(), s->ledAccPendapatanJasa->text(),
                   s->ledAccHPP->text(),         s->ledAccInvStock->text()};
    return in;
}

void TFormPenjualan::SimpanBayar()
{
    SaleInput in;
    // A failed collection leaves the sale on screen unchanged.
    if (!RunAction([&] { in = CollectSale(); }))
        return;
    if (in.type.isEmpty()) {
        Dialogs::warning(QStringLiteral("Transaksi tidak sesuai persyaratan, silahkan periksa masukan"),
                         QStringLiteral("Peringantan"));
        return;
    }
    QString shipNo, number;
    // Whole or absent: a failure (another station's lock included) rolls the sale back and
    // leaves it on screen to pay again.
    if (!RunAction([&] { shipNo = WriteSale(in, &number); }))
        return;
    // The shipment number is replaced only when the save returned one.
    if (!shipNo.isEmpty())
        edNoPengiriman->setText(shipNo);
    // Another station may have taken the number shown: the stored one is printed and shown.
    in.number = number;
    edtnumber->setText(number);

    // The sale is stored: what the printer could not do is told in one note, and the rest
    // still runs so the stored sale cannot be paid a second time.
    lbNotaTerakhir->setText(in.number);
    // The change is shown with the number the save returned.
    showLastChange(in.number);
    QStringList missed;
    {
        KPrintFailures failures;
        // Each step runs only when switched on, in its own RunAction so a failure does not stop
        // the steps after it; the reasons collected since the last take are noted under the step's
        // heading.
        auto step = [&](bool on, const QString &what, const std::function<void()> &run) {
            if (!on)
                return;
            RunAction(run);
            const QString reason = failures.take();
            if (!reason.isEmpty())
                missed << missedLine(what, reason);
        };
        step(FormAppSeting->cbxCetakStrukBayar->isChecked(), QStringLiteral("Struk tidak tercetak"),
             [&] { FormNotaTransaksi->OpenNota(in.number, 1); });
        step(in.delivered && FormAppSeting->cbxCetakSuratJalan->isChecked(), QStringLiteral("Surat jalan tidak tercetak"),
             [&] { FormNotaPengiriman->OpenNota(in.number, 1); });
        step(FormAppSeting->cbxBukaLaciUang->isChecked(), QStringLiteral("Laci uang tidak terbuka"), [&] { openDrawer(); });
    }
    if (FormBayar) {
        // The payment window is closed as accepted.
        FormBayar->ModalResult = mrOk;
        FormBayar->hide();
    }
    // All printing failures are told in one warning before the success message, then a new sale
    // begins.
    if (!missed.isEmpty())
        Dialogs::warning(missed.join(QLatin1Char('\n')));
    Dialogs::info(QStringLiteral("Transaksi berhasil disimpan.") + QStringLiteral("\r\n")
                  + QStringLiteral("Silahkan melanjutkan transaksi berikutnya."));
    PenjualanBaru();
}

bool TFormPenjualan::eventFilter(QObject *obj, QEvent *e)
{
    const QEvent::Type t = e->type();
    // Only widget events are handled here; anything else goes to KForm.
    if (!obj->isWidgetType())
        return KForm::eventFilter(obj, e);
    auto *w = static_cast<QWidget *>(obj);
    if (t == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Auto-repeated releases pass on unhandled, so a held key acts once.
        if (k->isAutoRepeat())
            return false;
        // Releases in the discount field are consumed after recalculating, so they never reach
        // FormKeyUp.
        if (w == edTambahanDiskon) {
            edTambahanDiskonKeyUp(k->key());
            return true;
        }
        // In the header, totals and customer fields only F2, F6 and F8 do anything; every release
        // there is consumed.
        if (w == edtnumber || w == edtdate || w == edtoperator || w == edTotalBelanja || w == edGrandTotalView
            || w == edPelanggan) {
            FormKeyUp(w, k->key());
            return true;
        }
        // The shipping date by keyboard: F2 opens its calendar, as it does on the sale's date.
        if (w == edTglKirim && k->key() == Qt::Key_F2) {
            edTglKirimDblClick();
            return true;
        }
        return false;
    }
    if (t == QEvent::MouseButtonDblClick) {
        if (w == edPelanggan || w == edPalangganCompany || w == edNamaKirim)
            edPelangganDblClick();
        else if (w == edtdate)
            edtdateDblClick();
        else if (w == edTglKirim)
            edTglKirimDblClick();
        // Double-clicks are passed on after the picker or calendar, so the field still gets its
        // own double-click.
        return false;
    }
    // Leaving the customer field by Tab, click or Esc refills an emptied code; switching to
    // another window, such as the contact picker, does not.
    if (t == QEvent::FocusOut && w == edPelanggan && leftWithinWindow(e))
        RunAction([this] { customerFallback(); });
    return KForm::eventFilter(obj, e);
}

void TFormPenjualan::keyPressEvent(QKeyEvent *e)
{
    // Esc from any field of the counter: back to the lines (the strip names the key).
    if (e->key() == Qt::Key_Escape) {
        focusGrid();
        return;
    }
    // Any other key goes to KForm as usual.
    KForm::keyPressEvent(e);
}

void TFormPenjualan::focusGrid()
{
    // A shortcut reason counts as leaving for leftWithinWindow, so Esc from an emptied customer
    // field still refills it.
    sgridData->setFocus(Qt::ShortcutFocusReason);
}

void TFormPenjualan::showLastChange(const QString &number)
{
    if (!FormBayar)
        return;
    // The payment window's change caption, with a trailing " :" removed, is followed by the sale's
    // number and the change, so it reads "caption (number) : change".
    QString caption = FormBayar->lbKembali->text();
    caption.chop(caption.endsWith(QLatin1String(" :")) ? 2 : 0);
    lbKembaliTerakhir->setText(caption + QStringLiteral(" (") + number + QStringLiteral(") : ") + FormBayar->edKembali->text());
}
