/*
 * Shows a sale's payment dialog on top of FormPenjualan, whose radio buttons, grand total, number
 * and date it reads and sets. Picking a payment type here checks the same type in the sales window
 * and renames the amount captions. Each key release in the amount works out the change or the
 * debt. The accept button checks the amount against the type, asks for confirmation and then calls
 * FormPenjualan->SimpanBayar. edBayar is the raw entry and edBayarView its formatted view, and the
 * AmountField swaps them when the entry is left or entered. FormShow puts the type, note and
 * amounts back to their start state each time the dialog opens.
 */
#include "sales/bayar.h"

#include "core/amountfield.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/global.h"
#include "core/numberentry.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "sales/penjualan.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

TFormBayar *FormBayar = nullptr;

TFormBayar::TFormBayar(QWidget *parent)
    : KForm(QStringLiteral("FormBayar"), parent)
{
    // The size is fixed, and the layout below fits the widgets inside it.
    setFixedSize(433, 355);
    QFont big = font();
    big.setPointSize(16);
    big.setBold(true);

    edTotal = named(new QLineEdit(QStringLiteral("0"), this), "edTotal");
    edTotal->setReadOnly(true);
    edTotal->setFont(big);
    edTotal->setAlignment(Qt::AlignRight);
    rbtnCASH = named(new QRadioButton(QStringLiteral("TUNAI"), this), "rbtnCASH");
    rbtnBANK = named(new QRadioButton(QStringLiteral("BANK"), this), "rbtnBANK");
    rbtnKredit = named(new QRadioButton(QStringLiteral("TERMIN"), this), "rbtnKredit");
    rbtnCASH->setChecked(true);
    ednotes = named(new QLineEdit(this), "ednotes");
    lbBayar = named(new QLabel(QStringLiteral("Bayar :"), this), "lbBayar");
    edBayar = named(new QLineEdit(QStringLiteral("0"), this), "edBayar");
    edBayar->setFont(big);
    edBayarView = named(new QLineEdit(QStringLiteral("0"), this), "edBayarView");
    edBayarView->setFont(big);
    edBayarView->hide();
    // edBayar is the typed entry and edBayarView its formatted view. With the minus option on, a
    // negative amount can be typed, which is why bbtnBayarClick refuses it itself.
    m_amountField = new AmountField(edBayar, edBayarView, {.minus = true});
    lbKembali = named(new QLabel(QStringLiteral("Kembali :"), this), "lbKembali");
    edKembali = named(new QLineEdit(QStringLiteral("0"), this), "edKembali");
    edKembali->setReadOnly(true);
    edKembali->setFont(big);
    edKembali->setAlignment(Qt::AlignRight);
    bbtnBayar = named(new QPushButton(QStringLiteral("Terima Pem&bayaran Sekarang [F8]"), this), "bbtnBayar");

    // The amounts stand at the foot, above the accept button: the confirmation, centred over
    // this window, leaves the change in sight while the cashier counts it out.
    auto *lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Tagihan :"), this), 0, 0);
    lay->addWidget(edTotal, 0, 1);
    auto *types = new QHBoxLayout;
    types->addWidget(rbtnCASH);
    types->addWidget(rbtnBANK);
    types->addWidget(rbtnKredit);
    lay->addLayout(types, 1, 0, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Keterangan Pembayaran"), this), 2, 0, 1, 2);
    lay->addWidget(ednotes, 3, 0, 1, 2);
    lay->setRowStretch(4, 1);
    // The view stands exactly where the raw entry is.
    auto *amount = new QHBoxLayout;
    amount->addWidget(edBayar);
    amount->addWidget(edBayarView);
    lay->addWidget(lbBayar, 5, 0);
    lay->addLayout(amount, 5, 1);
    lay->addWidget(lbKembali, 6, 0);
    lay->addWidget(edKembali, 6, 1);
    lay->addWidget(bbtnBayar, 7, 0, 1, 2);

    // The note is stored with the sale (50 characters) and ends its journal description.
    Field::Text(ednotes, Field::Printable(), 50, Field::While(&m_upperNotes));

    connect(rbtnCASH, &QRadioButton::clicked, this, &TFormBayar::rbtnCASHClick);
    connect(rbtnBANK, &QRadioButton::clicked, this, &TFormBayar::rbtnBANKClick);
    connect(rbtnKredit, &QRadioButton::clicked, this, &TFormBayar::rbtnKreditClick);
    connect(bbtnBayar, &QPushButton::clicked, this, &TFormBayar::bbtnBayarClick);
    connect(m_amountField, &AmountField::entryLeft, this, &TFormBayar::edBayarExit);
    connect(m_amountField, &AmountField::viewEntered, this, &TFormBayar::edBayarViewEnter);
    // Key releases in these three fields reach eventFilter, which routes them to the key-up
    // handlers.
    for (QWidget *w : {static_cast<QWidget *>(edBayar), static_cast<QWidget *>(edKembali), static_cast<QWidget *>(ednotes)})
        w->installEventFilter(this);
}

void TFormBayar::FormShow()
{
    // setChecked does not emit clicked, so rbtnCASHClick is called by hand. That puts cash back in
    // the sales window too and restores the cash captions.
    CentreOnScreen();
    if (!rbtnCASH->isChecked()) {
        rbtnCASH->setChecked(true);
        rbtnCASHClick();
    }
    ednotes->clear();
    m_amountField->reset();
    edKembali->setText(QStringLiteral("0"));
    // m_upperNotes is only ever set here, never cleared.
    if (FormAppSeting && FormAppSeting->cbxCapitalEntri->isChecked())
        m_upperNotes = true;
    // Focus goes to whichever of the entry and its view is showing after the amount field's reset.
    if (edBayar->isVisible())
        m_amountField->focusEntry();
    else
        edBayarView->setFocus();
}

void TFormBayar::setCaptions(bool termin)
{
    lbBayar->setText(termin ? QStringLiteral("Bayar/DP :") : QStringLiteral("Bayar :"));
    lbKembali->setText(termin ? QStringLiteral("Hutang :") : QStringLiteral("Kembali :"));
}

void TFormBayar::rbtnCASHClick()
{
    FormPenjualan->rbtnCASH->setChecked(true);
    setCaptions(false);
}

void TFormBayar::rbtnBANKClick()
{
    FormPenjualan->rbtnBANK->setChecked(true);
    setCaptions(false);
}

void TFormBayar::rbtnKreditClick()
{
    FormPenjualan->rbtnKredit->setChecked(true);
    setCaptions(true);
}

void TFormBayar::edBayarKeyUp(int key)
{
    // An emptied entry counts as 0, and the change resets with it.
    if (edBayar->text().isEmpty()) {
        // Selected, so the amount typed next replaces it.
        edBayar->setText(QStringLiteral("0"));
        edBayar->selectAll();
        edKembali->setText(QStringLiteral("0"));
        return;
    }
    // A half-typed amount ("-") waits for the next key; accepting it reports the refusal.
    if (const auto paid = NumberEntry::Read(edBayar->text(), NumberEntry::Amount, true)) {
        // The bill comes from the sales window's grand total, not from edTotal. For example, paid
        // 100000 on a bill of 85000 shows 15000. On TERMIN, 20000 paid shows -65000 under the
        // Hutang caption.
        const double bill = Amount::Parse(FormPenjualan->edGrandTotal->text());
        edBayarView->setText(Amount::Format(*paid));
        edKembali->setText(Amount::Format(*paid - bill));
    }
    // F8 accepts from the amount, even when the amount cannot be read yet.
    if (key == Qt::Key_F8)
        bbtnBayar->click();
}

void TFormBayar::edBayarExit()
{
    m_amountField->showView();
}

void TFormBayar::edBayarViewEnter()
{
    m_amountField->showEntry();
}

void TFormBayar::ednotesKeyUp(int key)
{
    if (key == Qt::Key_F8)
        bbtnBayar->click();
}

void TFormBayar::bbtnBayarClick()
{
    RunAction([&] {
        // An empty entry is read as 0, so Require gets a number to check.
        if (edBayar->text().isEmpty())
            edBayar->setText(QStringLiteral("0"));
        const double paid = NumberEntry::Require(edBayar->text(), QStringLiteral("Bayar"), NumberEntry::Amount, true);
        const double bill =
            NumberEntry::Require(FormPenjualan->edGrandTotal->text(), QStringLiteral("Tagihan"), NumberEntry::Amount, true);
        // A negative payment would book a debt larger than the bill.
        if (paid < 0) {
            Dialogs::warning(QStringLiteral("Nilai bayar tidak boleh lebih kecil dari 0"), QStringLiteral("Warning"));
            return;
        }
        const bool termin = rbtnKredit->isChecked();
        // TERMIN needs less than the bill, with a change field that is not "0". A paid amount
        // equal to the bill is refused, since that is not a debt. edKembali still holds "0" after
        // FormShow, after an emptied entry, or until a key release works an amount out. Cash or
        // bank needs at least the bill: a bill of 85000 with 80000 paid is refused.
        const bool accepted = termin ? (paid < bill && edKembali->text() != QLatin1String("0"))
                                     : ((rbtnCASH->isChecked() || rbtnBANK->isChecked()) && paid >= bill);
        if (!accepted) {
            Dialogs::warning(termin ? QStringLiteral("Silahkan masukkan nilai bayar lebih kecil dari nilai tagihan")
                                    : QStringLiteral("Silahkan masukkan nilai bayar lebih besar atau sama dengan nilai tagihan"),
                             QStringLiteral("Warning"));
            return;
        }
        const QString question =
            QStringLiteral("Transaksi yang sudah dibayar tidak dapat dibatalkan dan diubah. Siap melakukan penerimaan "
                           "pembayaran TRX No. ")
            + FormPenjualan->edtnumber->text() + QStringLiteral(" Tertanggal ") + FormPenjualan->edtdate->text()
            + QStringLiteral(" ?");
        // Nothing is stored unless the cashier confirms. The returns above only leave the lambda
        // given to RunAction.
        if (Dialogs::ask(QStringLiteral("Konfirmasi Bayar"), question))
            FormPenjualan->SimpanBayar();
    });
}

bool TFormBayar::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Held keys are ignored, so a held F8 clicks accept only once.
        if (k->isAutoRepeat())
            return false;
        // Consumed here, so the window's own key handling does not run it a second time.
        if (obj == edBayar || obj == edKembali) {
            // A key released in edKembali also recomputes from edBayar's text.
            edBayarKeyUp(k->key());
            return true;
        }
        if (obj == ednotes) {
            ednotesKeyUp(k->key());
            return true;
        }
    }
    return KForm::eventFilter(obj, e);
}

void TFormBayar::keyReleaseEvent(QKeyEvent *e)
{
    // Keys released elsewhere in the window, such as on the type buttons, also recompute the
    // amounts and let F8 accept.
    if (!e->isAutoRepeat())
        edBayarKeyUp(e->key());
    KForm::keyReleaseEvent(e);
}
