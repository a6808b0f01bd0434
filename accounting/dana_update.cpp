/*
 * Records one cash or bank entry, in or out. The hidden eddananame field names the fund, and from
 * it come the purpose file, the fund account, the menu the role must allow, and whether the amount
 * is a debit or a credit. FormShow clears the fields and fills the purpose list. Simpan checks the
 * role and the amount, asks for confirmation, and hands the amount to SIMPAN_DANA through
 * m_amount. SIMPAN_DANA checks the purpose, the accounts and the contact, then posts the fund row
 * together with a two-line journal entry inside a WriteGuard. After a successful save it may print
 * a voucher built from the form's fields.
 */
#include "accounting/dana_update.h"
#include "accounting/posting.h"
#include "core/amountfield.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/docprint.h"
#include "core/global.h"
#include "core/kontak.h"
#include "core/roles.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "platform/paths.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLocale>
#include <QTextStream>
#include <stdexcept>

TFormDanaUpdate *FormDanaUpdate = nullptr;

namespace {

// These four fund names are the only ones that have a purpose file, an account and a menu; any
// other name makes those lookups come back empty.
const QString kKasMasuk = QStringLiteral("KAS MASUK");
const QString kKasKeluar = QStringLiteral("KAS KELUAR");
const QString kBankMasuk = QStringLiteral("BANK MASUK");
const QString kBankKeluar = QStringLiteral("BANK KELUAR");
// Choosing one of these two purposes clears the contact so that a real one must be picked. Every
// other purpose is given kSystemContact.
const QString kHutang = QStringLiteral("PEMBAYARAN HUTANG");
const QString kPiutang = QStringLiteral("PELUNASAN/CICILAN PIUTANG");
const QString kSystemContact = QStringLiteral("1900000");

// Only ASCII digits and letters count here, so accented letters are treated as "other" characters.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isLetter(QChar c)
{
    const QChar u = c.toUpper();
    return u >= QLatin1Char('A') && u <= QLatin1Char('Z');
}

// Letters and digits upper-cased, the other characters accepted only when listed.
void upperOrDrop(QChar &Key, QStringView others)
{
    // Typing 'a' gives 'A', and '5' stays '5'. '#' becomes a null QChar, which drops it, unless it
    // is in the allowed list.
    Key = isDigit(Key) || isLetter(Key) || others.contains(Key) ? Key.toUpper() : QChar();
}

// The lines of a purpose list; the file is the installation's, so a missing one is an error.
QStringList readPurposeFile(const QString &name)
{
    // The file is looked up through Paths::workFile. A file that cannot be opened throws with the
    // open error, and RunAction in FormShow reports it.
    QFile f(Paths::workFile(name));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("File \"%1\" tidak dapat dibuka: %2").arg(name, f.errorString()).toStdString());
    QTextStream in(&f);
    // Lines are decoded with the system encoding.
    in.setEncoding(QStringConverter::System);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    // The checks come after the loop, so a read failure partway through still throws instead of
    // returning a shortened list.
    if (in.status() != QTextStream::Ok || f.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("File \"%1\" tidak dapat dibaca.").arg(name).toStdString());
    return lines;
}

} // namespace

// ---- the entry as rows and text ----

namespace Dana {

bool MoneyIn(const QString &danaName)
{
    return danaName == kKasMasuk || danaName == kBankMasuk;
}

static bool moneyOut(const QString &danaName)
{
    return danaName == kKasKeluar || danaName == kBankKeluar;
}

// Money in reads danamsk.lst and money out reads danaklr.lst. Any other name returns an empty
// string, which loadPurposes treats as no purposes.
QString PurposeFile(const QString &danaName)
{
    if (MoneyIn(danaName))
        return QStringLiteral("danamsk.lst");
    if (moneyOut(danaName))
        return QStringLiteral("danaklr.lst");
    return QString();
}

// The cash names use the cash drawer account setting and the bank names use the bank account
// setting.
QString FundAccount(const QString &danaName)
{
    if (danaName == kKasMasuk || danaName == kKasKeluar)
        return Posting::SettingAccount(FormAppSeting->ledAccCashDrawer);
    if (danaName == kBankMasuk || danaName == kBankKeluar)
        return Posting::SettingAccount(FormAppSeting->ledAccBank);
    return QString();
}

std::optional<Purpose> PurposeOf(const QString &danaName, const QString &purpose)
{
    const TFormAppSeting *s = FormAppSeting;
    struct Row
    {
        bool in;
        const char *purpose;
        QLineEdit *account;
        bool debt;
    };
    // Each purpose is matched together with its direction, and debt marks the two purposes whose
    // voucher follows the debt print setting.
    const Row table[] = {
        {true, "SETORAN MODAL", s->ledAccModal, false},
        {true, "PENDAPATAN JASA", s->ledAccPendapatanJasa, false},
        {true, "PENDAPATAN LAIN-LAIN", s->ledAccPendapatanLainnya, false},
        {true, "PELUNASAN/CICILAN PIUTANG", s->ledAccPiutang, true},
        {false, "PRIVE", s->ledAccPrive, false},
        {false, "BEBAN OPERASIONAL", s->ledAccBiayaOperasi, false},
        {false, "BEBAN GAJI", s->ledAccBiayaGaji, false},
        {false, "BEBAN LAIN-LAIN", s->ledAccBiayaLainLain, false},
        {false, "PEMBAYARAN HUTANG", s->ledAccHutang, true},
    };
    if (!MoneyIn(danaName) && !moneyOut(danaName))
        return std::nullopt;
    // Spaces around the purpose are trimmed before it is compared; case is not folded.
    const QString p = purpose.trimmed();
    for (const Row &r : table) {
        // For example, "BANK KELUAR" with "BEBAN GAJI" skips the in-rows and matches the gaji row,
        // giving the ledAccBiayaGaji account with debt false. A purpose outside the table gives
        // nullopt.
        if (r.in != MoneyIn(danaName) || p != QLatin1String(r.purpose))
            continue;
        const QString account = Posting::SettingAccount(r.account);
        // A purpose whose account setting is empty counts as unknown, and SIMPAN_DANA then refuses
        // the save.
        if (account.isEmpty())
            return std::nullopt;
        return Purpose{account, r.debt};
    }
    return std::nullopt;
}

// Roles::Check asks for this menu of FormMain. An empty name is returned for any other fund name.
QString MenuOf(const QString &danaName)
{
    if (danaName == kKasMasuk)
        return QStringLiteral("MenuDanaKasTambah");
    if (danaName == kKasKeluar)
        return QStringLiteral("MenuDanaKasKeluar");
    if (danaName == kBankMasuk)
        return QStringLiteral("MenuDanaBankMasuk");
    if (danaName == kBankKeluar)
        return QStringLiteral("MenuDanaBankKeluar");
    return QString();
}

QStringList VoucherLines(const Voucher &v)
{
    using namespace DocLines;
    // The voucher is 32 characters wide: each shop line and each note line is cut with first(32,
    // …) and passed through C(32, …).
    const QString rule(32, QLatin1Char('-'));
    QStringList out;
    out << C(32, first(32, v.shop.name)) << C(32, first(32, v.shop.address)) << C(32, first(32, v.shop.extra)) << QString();
    out << v.purpose << rule;
    out << QStringLiteral("Tanggal   : ") + v.date.toString(QStringLiteral("dd-MM-yyyy"));
    out << QStringLiteral("Jumlah    : ") + v.amountShown;
    out << QStringLiteral("Keterangan: ") + v.notes;
    out << QStringLiteral("Nomor Ref.: ") + v.ref;
    out << QStringLiteral(" ") << QStringLiteral("Kontak:");
    out << QStringLiteral("Nomor ID   : ") + v.contactId;
    out << QStringLiteral("Nama       : ") + v.contactName;
    out << rule;
    for (const QString &line : v.noteLines)
        out << C(32, first(32, line));
    // feed blank lines end the voucher.
    for (int i = 0; i < v.feed; ++i)
        out << QStringLiteral(" ");
    return out;
}

} // namespace Dana

// ---- the window ----

TFormDanaUpdate::TFormDanaUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormDanaUpdate"), parent)
{
    setWindowTitle(QStringLiteral("Kelola Dana"));

    auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };

    lblJudul = named(new QLabel(this), "lblJudul");
    QFont big = lblJudul->font();
    big.setBold(true);
    // The title is bold, at 1.6 times the normal point size.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    lblJudul->setFont(big);
    edsdate = named(new QLineEdit(this), "edsdate");
    edsdate->setReadOnly(true);
    edmoneyval = named(new QLineEdit(this), "edmoneyval");
    edmoneyvalview = named(new QLineEdit(this), "edmoneyvalview");
    cmbJenisDana = named(new QComboBox(this), "cmbJenisDana");
    cmbJenisDana->setMinimumWidth(260);
    ednotes = named(new QLineEdit(this), "ednotes");
    edtrxid = named(new QLineEdit(this), "edtrxid");
    edcontactid = named(new QLineEdit(this), "edcontactid");
    edcontactname = named(new QLineEdit(this), "edcontactname");
    edcontactname->setReadOnly(true);
    eddananame = named(new QLineEdit(this), "eddananame");
    edttype = named(new QLineEdit(this), "edttype");
    MemoData = named(new QPlainTextEdit(this), "MemoData");
    MemoData->setReadOnly(true);
    bbtnSimpan = named(new QPushButton(QStringLiteral("Simpan"), this), "bbtnSimpan");

    auto *lay = new QGridLayout(this);
    int row = 0;
    lay->addWidget(lblJudul, row++, 0, 1, 3);
    lay->addWidget(label("Tanggal :"), row, 0);
    lay->addWidget(edsdate, row++, 1);
    lay->addWidget(label("Nominal :"), row, 0);
    // The view stands in the amount's place while the amount is not being edited.
    lay->addWidget(edmoneyval, row, 1);
    lay->addWidget(edmoneyvalview, row++, 1);
    lay->addWidget(cmbJenisDana, row++, 1, 1, 2);
    lay->addWidget(label("Keterangan :"), row, 0);
    lay->addWidget(ednotes, row++, 1, 1, 2);
    lay->addWidget(label("No. Ref. :"), row, 0);
    lay->addWidget(edtrxid, row++, 1);
    lay->addWidget(label("Kontak"), row, 0);
    lay->addWidget(edcontactid, row, 1);
    lay->addWidget(edcontactname, row++, 2);
    QLabel *danaLabel = label("Deskripsi :");
    QLabel *typeLabel = label("Tipe :");
    lay->addWidget(danaLabel, row, 0);
    lay->addWidget(eddananame, row, 1);
    lay->addWidget(typeLabel, row, 0);
    lay->addWidget(edttype, row++, 1);
    lay->addWidget(MemoData, row++, 0, 1, 3);
    lay->addWidget(bbtnSimpan, row++, 2, Qt::AlignRight);
    // The fund name, the type and MemoData are never shown. They carry values the caller sets and
    // the voucher text.
    for (QWidget *w : {static_cast<QWidget *>(danaLabel), static_cast<QWidget *>(typeLabel),
                       static_cast<QWidget *>(eddananame), static_cast<QWidget *>(edttype),
                       static_cast<QWidget *>(MemoData)})
        w->hide();

    // Typed or pasted alike; the lengths are those of the fund row's columns.
    m_amountField = new AmountField(edmoneyval, edmoneyvalview, {.minus = true});
    // Notes are limited to 40 characters, the contact id to 25 and the reference to 15. The key
    // filters below decide which characters are kept.
    Field::Text(ednotes, Field::FromKeyPress([this](QChar &k) { ednotesKeyPress(k); }), 40, Field::Always());
    Field::Text(edcontactid, Field::FromKeyPress([this](QChar &k) { edcontactidKeyPress(k); }), 25, Field::Always());
    Field::Text(edtrxid, Field::Printable(), 15, Field::Always());

    // activated fires only on a choice by the user, so setting index 0 in loadPurposes leaves the
    // contact fields alone.
    connect(cmbJenisDana, &QComboBox::activated, this, &TFormDanaUpdate::cmbJenisDanaChange);
    connect(edcontactid, &QLineEdit::textChanged, this, &TFormDanaUpdate::edcontactidChange);
    connect(bbtnSimpan, &QPushButton::clicked, this, &TFormDanaUpdate::bbtnSimpanClick);
    connect(m_amountField, &AmountField::entryLeft, this, &TFormDanaUpdate::edmoneyvalExit);
    connect(m_amountField, &AmountField::viewEntered, this, &TFormDanaUpdate::edmoneyvalviewEnter);

    // Double-clicks on these two fields are caught by eventFilter, and the destructor removes the
    // filters again.
    m_watched = {edsdate, edcontactid};
    for (QWidget *w : std::as_const(m_watched))
        w->installEventFilter(this);

    FormCreate();
    setFixedSize(sizeHint().expandedTo(QSize(480, 0)));
}

TFormDanaUpdate::~TFormDanaUpdate()
{
    // Children outlive this part of the object: they must not call back into it.
    for (QWidget *w : std::as_const(m_watched))
        w->removeEventFilter(this);
    disconnect(edcontactid, nullptr, this, nullptr);
    disconnect(m_amountField, nullptr, this, nullptr);
}

void TFormDanaUpdate::FormCreate()
{
    CalendarDialog1 = QDateTime::currentDateTime();
    showDate();
    edmoneyval->setText(QStringLiteral("0"));
    edmoneyvalview->setText(QStringLiteral("0"));
    // Only the entry field shows at first; AmountField moves between the entry and the view.
    edmoneyvalview->hide();
}

bool TFormDanaUpdate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == edsdate)
            edsdateDblClick();
        else if (watched == edcontactid)
            edcontactidDblClick();
        break;
    default:
        break;
    }
    // The event is always passed on, so the double-click also reaches the field itself.
    return KForm::eventFilter(watched, event);
}

void TFormDanaUpdate::showDate()
{
    edsdate->setText(Dates::ShortText(CalendarDialog1.date()));
}

void TFormDanaUpdate::FormShow()
{
    CentreOnScreen();
    // Each showing starts a new entry: amount, reference and notes are cleared. The contact and
    // the date stay as they were.
    resetAmount();
    edtrxid->clear();
    ednotes->clear();
    edmoneyvalview->hide();
    edmoneyval->show();
    m_amountField->focusEntry();
    // The list is read again on every showing, since the fund name may have changed. A missing
    // file is reported by RunAction.
    RunAction([this] { loadPurposes(); });
}

void TFormDanaUpdate::loadPurposes()
{
    cmbJenisDana->clear();
    const QString file = Dana::PurposeFile(eddananame->text());
    if (file.isEmpty())
        return;
    cmbJenisDana->addItems(readPurposeFile(file));
    if (cmbJenisDana->count() > 0)
        cmbJenisDana->setCurrentIndex(0);
}

void TFormDanaUpdate::resetAmount()
{
    m_amount = 0;
    m_amountField->reset();
}

void TFormDanaUpdate::edmoneyvalKeyPress(QChar &Key)
{
    // Only digits, the minus sign, backspace and tab are kept.
    if (!isDigit(Key) && Key != QLatin1Char('-') && Key != QChar(8) && Key != QChar(9))
        Key = QChar();
}

void TFormDanaUpdate::ednotesKeyPress(QChar &Key)
{
    // Notes also take space, &, brackets, comma, hyphen and full stop, plus backspace and tab.
    upperOrDrop(Key, u" &(),-.\b\t");
}

void TFormDanaUpdate::edcontactidKeyPress(QChar &Key)
{
    upperOrDrop(Key, u" ,-./\b\t");
}

void TFormDanaUpdate::edsdateDblClick()
{
    ChooseDate(CalendarDialog1, edsdate);
}

void TFormDanaUpdate::cmbJenisDanaChange()
{
    const QString purpose = cmbJenisDana->currentText();
    if (purpose == kHutang || purpose == kPiutang) {
        edcontactid->clear();
        edcontactname->clear();
    } else {
        edcontactid->setText(kSystemContact);
        edcontactname->setText(QStringLiteral("SYSTEM"));
    }
}

void TFormDanaUpdate::edcontactidChange()
{
    // The name is cleared first, so an id that is not found leaves it empty and SIMPAN_DANA
    // refuses to save.
    edcontactname->clear();
    const QString id = edcontactid->text();
    if (id.isEmpty() || !dmKuvo || !dmKuvo->Connected())
        return;
    QString name;
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqKontak;
        // The search uses the already open contact list, ignoring case. If that list is closed, no
        // name is found.
        if (!q->Active() || !q->Locate(QStringLiteral("contactid"), id, loCaseInsensitive))
            return;
        const QString company = q->FieldByName(QStringLiteral("companyname")).AsString();
        // The company name is used when it has at least 3 characters. "PT" has only 2, so the
        // contact name is used instead.
        name = company.size() >= 3 ? company : q->FieldByName(QStringLiteral("contactname")).AsString();
    });
    edcontactname->setText(name);
}

void TFormDanaUpdate::edcontactidDblClick()
{
    if (!FormKontak)
        return;
    // The contact window is opened with its pick menu on and its data menu off, and is told the
    // caller is "DANA".
    FormKontak->edCallerID->setText(QStringLiteral("DANA"));
    FormKontak->MenuPilih->setEnabled(true);
    FormKontak->MenuData->setEnabled(false);
    FormKontak->ShowModal();
}

void TFormDanaUpdate::edmoneyvalExit()
{
    // An amount that is no number shows empty: the save refuses it with its own message.
    m_amountField->showView();
}

void TFormDanaUpdate::edmoneyvalviewEnter()
{
    m_amountField->showEntry();
}

void TFormDanaUpdate::bbtnSimpanClick()
{
    // The window outlives a change of user: the role is asked again at every save.
    if (!Roles::Check(QStringLiteral("FormMain"), Dana::MenuOf(eddananame->text())))
        return;
    double amount = 0;
    if (!m_amountField->check(QStringLiteral("Nominal"), QStringLiteral("Nominal harus diisi dengan angka"), &amount))
        return;
    // Zero or a negative amount ends the save without a message, even though the field accepts a
    // minus sign.
    if (amount <= 0)
        return;
    // The view now shows the formatted amount, and the voucher prints this text.
    edmoneyvalview->setText(Amount::Format(amount));
    if (!Dialogs::ask(QStringLiteral("Konfirmasi"), QStringLiteral("Akan menyimpan data sekarang?")))
        return;
    // SIMPAN_DANA reads the amount only from m_amount, and it is set here just after the user
    // confirms.
    m_amount = amount;
    SIMPAN_DANA();
}

void TFormDanaUpdate::SIMPAN_DANA()
{
    const QString danaName = eddananame->text();
    // The amount confirmed by "Simpan" serves one save only.
    const Money amount = m_amount;
    // The stored amount is cleared before any check, so every early return leaves nothing to save
    // a second time.
    m_amount = 0;
    if (amount <= 0 || !Roles::Check(QStringLiteral("FormMain"), Dana::MenuOf(danaName)))
        return;
    bool voucher = FormAppSeting->cbxCetakDanaMasukKeluar->isChecked();
    // The first purpose of the list is treated as no choice.
    if (cmbJenisDana->currentIndex() == 0) {
        Dialogs::warning(QStringLiteral("Silahkan pilih buku pencatatan dana.."));
        return;
    }
    const QString purposeText = cmbJenisDana->currentText();
    const auto purpose = Dana::PurposeOf(danaName, purposeText);
    const QString fundAccount = Dana::FundAccount(danaName);
    if (!purpose || fundAccount.isEmpty()) {
        Dialogs::warning(QStringLiteral("Jenis dana \"%1\" tidak dikenal pembukuan. Silahkan pilih jenis dana yang lain "
                                        "atau periksa daftar jenis dana.")
                             .arg(purposeText));
        return;
    }
    // A name of two characters or fewer means no contact was found; the "SYSTEM" name passes.
    if (edcontactname->text().size() <= 2) {
        Dialogs::warning(QStringLiteral("Silahkan pilih kontak"));
        return;
    }

    const bool in = Dana::MoneyIn(danaName);
    const bool saved = RunAction([&] {
        // The fund row and the journal entry are written under one guard, and commit is its last
        // step.
        WriteGuard guard;
        Posting::Fund f;
        f.name = danaName;
        f.date = CalendarDialog1;
        // Money in becomes a debit on the fund row and money out a credit.
        f.debit = in ? amount : 0;
        f.credit = in ? 0 : amount;
        f.type = edttype->text();
        f.notes = ednotes->text();
        f.contact = edcontactid->text();
        f.trxid = edtrxid->text();

        Posting::Entry e;
        e.date = CalendarDialog1;
        e.notes = purposeText + QLatin1Char(' ') + ednotes->text();
        e.contact = edcontactid->text();
        e.docref = edtrxid->text();
        e.user = Roles::CurrentUser();
        // "KAS MASUK" with "PENDAPATAN JASA" debits the cash account and credits the income
        // account. "KAS KELUAR" with "BEBAN GAJI" debits the salary account and credits cash.
        const QString debit = in ? fundAccount : purpose->account;
        const QString credit = in ? purpose->account : fundAccount;
        e.lines = {{debit, amount, 0}, {credit, 0, amount}};
        Posting::Post(e, f);
        // The shared lists reopen with the commit, so nothing reads a closed list meanwhile.
        guard.commit();
    });
    // On failure the form keeps its fields, but the amount has already been cleared, so a new
    // Simpan starts again with confirmation.
    if (!saved)
        return;
    // For the two debt purposes, the debt print setting replaces the general one.
    if (purpose->debtSwitch)
        voucher = FormAppSeting->cbxCetakDanaHutangPiutang->isChecked();

    // The entry is stored: a printer that fails is reported and the save still ends as saved,
    // so a second "Simpan" cannot post it twice.
    if (voucher)
        RunAction([this] {
            // The voucher is printed only when a receipt printer is chosen, and a printer error is
            // reported through RunAction.
            if (FormAppSeting->SelectReceiptPrinter())
                CETAK_BUKTIDANA();
        });
    Dialogs::info(QStringLiteral("Perubahan data dana telah disimpan."));
    // The amount and notes are cleared for the next entry, while the purpose, contact and date are
    // kept.
    resetAmount();
    ednotes->clear();
}

void TFormDanaUpdate::CETAK_BUKTIDANA()
{
    const TFormAppSeting *s = FormAppSeting;
    Dana::Voucher v;
    v.shop = {s->edCompanyName->text(), s->edCompanyAddress->text(), s->edCompanyInfo3->text()};
    v.purpose = cmbJenisDana->currentText();
    v.date = CalendarDialog1.date();
    // The amount is printed as the text of the view, which Simpan filled with the formatted
    // amount.
    v.amountShown = edmoneyvalview->text();
    v.notes = ednotes->text();
    v.ref = edtrxid->text();
    v.contactId = edcontactid->text();
    v.contactName = edcontactname->text();
    v.noteLines = DocLines::splitLines(s->memoStrukDana->toPlainText());
    v.feed = DocPrint::FeedLines();
    // The voucher text is put into MemoData and read back from it, so the printed lines are
    // exactly the memo's lines.
    MemoData->setPlainText(Dana::VoucherLines(v).join(QLatin1Char('\n')));

    const QStringList lines = MemoData->toPlainText().split(QLatin1Char('\n'));
    DocPrint::PrintLines(lines, QStringLiteral("Kuvo - NOTA DANA"), s->StrukFontName(),
                         DocPrint::FontSize(s->ledStrukFontSize), s->cbxmodeCetakRAW->isChecked());
}
