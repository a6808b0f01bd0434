/*
 * Manual journal-entry form: a header of date, contact, reference and description above six lines
 * of account code, name, debit and credit. Each amount has a digits-only raw edit, shown while it
 * is being typed in, and a formatted read-only view that stands in the same grid cell otherwise.
 * eventFilter finds which line's edit an event came from and sends double-clicks, key releases,
 * focus-in and focus-out to the per-line handlers. The totals are recomputed from the raw edits on
 * every change. Saving checks the header, the contact and each line against the database, asks for
 * confirmation, then posts under a WriteGuard and clears the form.
 */
#include "accounting/acc_jurnalupdateayat.h"

#include "accounting/acc_accountchart.h"
#include "accounting/posting.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"
#include "core/kontak.h"
#include "core/roles.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "core/numberentry.h"
#include "core/softdelete.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QVBoxLayout>

TFormAccJurnalUpdateAyat *FormAccJurnalUpdateAyat = nullptr;

namespace {

const QString kRefused = QStringLiteral("Silahkan lengkapi data jurnal dengan benar");
const QString kGroupAccount = QStringLiteral("Akun tidak dapat digunakan sebagai ayat jurnal.");
const QString kUnknownAccount = QStringLiteral("Tidak ada data akun dengan kode tersebut.");
// A raw amount: its digits read as a number, 0 when empty or not a number.
Money amountOf(const QLineEdit *raw)
{
    bool ok = false;
    // For example, " 1500 " gives 1500, while "", "-5" and "12a" all give 0, since toLongLong
    // fails on empty or non-digit text and negatives are dropped.
    const qlonglong v = raw->text().trimmed().toLongLong(&ok);
    return ok && v >= 0 ? Money(v) : Money(0);
}

// Focus moving to another window (a picker, a message) is not leaving the field.
bool leftWithinWindow(QEvent *event)
{
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // ActiveWindowFocusReason and PopupFocusReason mean the focus went to another window or popup,
    // not to another field here.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TFormAccJurnalUpdateAyat::TFormAccJurnalUpdateAyat(QWidget *parent)
    : KForm(QStringLiteral("FormAccJurnalUpdateAyat"), parent)
{
    setWindowTitle(QStringLiteral("Ayat Jurnal"));

    // Created in tab order: the focus chain follows creation.
    auto edit = [this](const QString &name, bool readOnly = false, bool tabStop = true) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(readOnly);
        if (!tabStop)
            e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    edTanggal = edit(QStringLiteral("edTanggal"), true);
    edkontak = edit(QStringLiteral("edkontak"));
    edKontakNama = edit(QStringLiteral("edKontakNama"), true, false);
    edNoRef = edit(QStringLiteral("edNoRef"));
    edKeterangan = edit(QStringLiteral("edKeterangan"));
    // Lengths of the header's columns; the contact id and the codes take any printable text.
    Field::Text(edNoRef, &TFormAccJurnalUpdateAyat::edNoRefKeyPress, 20, Field::While(&m_upper));
    Field::Text(edKeterangan, Field::Printable(), 50, Field::While(&m_upper));
    Field::Text(edkontak, Field::Printable(), 25);
    for (int i = 0; i < kLines; ++i) {
        const QString n = QString::number(i + 1);
        edKode[i] = edit(QStringLiteral("edKode") + n);
        edNamaAkun[i] = edit(QStringLiteral("edNamaAkun") + n, true, false);
        edDebetView[i] = edit(QStringLiteral("edDebet") + n + QStringLiteral("View"), true);
        // The raw edits are not tab stops but their read-only views are. Tab lands on a view, and
        // the view's focus-in handler passes the focus on to the raw edit.
        edDebet[i] = edit(QStringLiteral("edDebet") + n, false, false);
        edKreditView[i] = edit(QStringLiteral("edKredit") + n + QStringLiteral("View"), true);
        edKredit[i] = edit(QStringLiteral("edKredit") + n, false, false);
        for (QLineEdit *e : {edDebet[i], edKredit[i], edDebetView[i], edKreditView[i]})
            e->setAlignment(Qt::AlignRight);
        Field::Text(edKode[i], Field::Printable(), 6);
        // Digits only, no longer than the amount limit: every amount typed stays within it.
        for (QLineEdit *e : {edDebet[i], edKredit[i]})
            Field::Text(e, &TFormAccJurnalUpdateAyat::edDebet1KeyPress, NumberEntry::AmountDigits);
    }
    edDebetTotal = edit(QStringLiteral("edDebetTotal"), true, false);
    edKreditTotal = edit(QStringLiteral("edKreditTotal"), true, false);
    edDebetTotal->setAlignment(Qt::AlignRight);
    edKreditTotal->setAlignment(Qt::AlignRight);
    bbtnSimpan = new QPushButton(QStringLiteral("&Simpan"), this);
    bbtnSimpan->setObjectName(QStringLiteral("bbtnSimpan"));
    bbtnSimpan->setAutoDefault(false);
    Panel1 = new QLabel(QStringLiteral("   Tekan tombol [F2] Memilih Akun"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);

    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Tanggal :"), this), row, 0);
    grid->addWidget(edTanggal, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kontak :"), this), row, 0);
    grid->addWidget(edkontak, row, 1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("/ "), this));
    nameRow->addWidget(edKontakNama, 1);
    grid->addLayout(nameRow, row++, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("No. Ref :"), this), row, 0);
    grid->addWidget(edNoRef, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Keterangan :"), this), row, 0);
    grid->addWidget(edKeterangan, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kode"), this), row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Nama Akun"), this), row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Debet"), this), row, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kredit"), this), row++, 3);
    for (int i = 0; i < kLines; ++i, ++row) {
        grid->addWidget(edKode[i], row, 0);
        grid->addWidget(edNamaAkun[i], row, 1);
        // Each view stands in its raw edit's place.
        grid->addWidget(edDebet[i], row, 2);
        // Both edits share one cell; ClearForm and the focus handlers keep exactly one of the pair
        // visible.
        grid->addWidget(edDebetView[i], row, 2);
        grid->addWidget(edKredit[i], row, 3);
        grid->addWidget(edKreditView[i], row, 3);
    }
    grid->addWidget(edDebetTotal, row, 2);
    grid->addWidget(edKreditTotal, row++, 3);
    grid->addWidget(bbtnSimpan, row, 3);
    grid->setColumnStretch(1, 1);
    const int zero = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    edTanggal->setMinimumWidth(14 * zero);
    for (int c : {2, 3})
        grid->setColumnMinimumWidth(c, 16 * zero);
    edNamaAkun[0]->setMinimumWidth(36 * fontMetrics().horizontalAdvance(QLatin1Char('A')));

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addWidget(Panel1);

    connect(bbtnSimpan, &QPushButton::clicked, this, &TFormAccJurnalUpdateAyat::bbtnSimpanClick);
    // A pasted id is looked up as a typed one; the pickers' writes are not user edits.
    connect(edkontak, &QLineEdit::textEdited, this, &TFormAccJurnalUpdateAyat::lookUpContact);
    for (int i = 0; i < kLines; ++i) {
        // The totals follow every change of a raw amount, the program's own included.
        connect(edDebet[i], &QLineEdit::textChanged, this, &TFormAccJurnalUpdateAyat::edDebet1KeyUp);
        connect(edKredit[i], &QLineEdit::textChanged, this, &TFormAccJurnalUpdateAyat::edDebet1KeyUp);
        // m_watched holds every filtered widget, so the destructor can remove exactly the filters
        // installed here.
        m_watched << edKode[i] << edDebet[i] << edKredit[i] << edDebetView[i] << edKreditView[i];
    }
    m_watched << edTanggal << edkontak;
    for (QWidget *w : std::as_const(m_watched))
        w->installEventFilter(this);

    FormCreate();
}

TFormAccJurnalUpdateAyat::~TFormAccJurnalUpdateAyat()
{
    // Children outlive this part of the object: they must not call back into it.
    for (QWidget *w : std::as_const(m_watched))
        w->removeEventFilter(this);
}

void TFormAccJurnalUpdateAyat::FormCreate()
{
    ClearForm();
    // The date is set after ClearForm, which leaves the date alone, and edTanggal shows it right
    // away.
    CalendarDialog1 = QDateTime::currentDateTime();
    showDate();
}

void TFormAccJurnalUpdateAyat::FormShow()
{
    ClearForm();
    // The setting is read again on every show, and is false when there is no settings form.
    m_upper = FormAppSeting && FormAppSeting->cbxCapitalEntri->isChecked();
}

void TFormAccJurnalUpdateAyat::showDate()
{
    edTanggal->setText(Dates::ShortText(CalendarDialog1.date()));
}

int TFormAccJurnalUpdateAyat::lineOf(QObject *o, QLineEdit *const *edits) const
{
    // The result is the 1-based line, so the first edit gives 1 and a widget found in no line
    // gives 0. Because of that, the assignment inside eventFilter's if-tests reads as false
    // exactly when the widget belongs to no line.
    for (int i = 0; i < kLines; ++i)
        if (edits[i] == o)
            return i + 1;
    return 0;
}

bool TFormAccJurnalUpdateAyat::eventFilter(QObject *watched, QEvent *event)
{
    int line = 0;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == edTanggal)
            edTanggalDblClick();
        else if (watched == edkontak)
            edkontakDblClick();
        else if ((line = lineOf(watched, edKode)))
            edKode1DblClick(line);
        break;
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == edkontak)
            edkontakKeyUp(key);
        else if ((line = lineOf(watched, edKode)))
            edKode1KeyUp(line, key);
        break;
    }
    case QEvent::FocusIn:
        // A view given the focus hands it to its raw edit, also when its window comes back.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            break;
        if ((line = lineOf(watched, edDebetView)))
            edDebet1ViewEnter(line);
        else if ((line = lineOf(watched, edKreditView)))
            edKredit1ViewEnter(line);
        break;
    case QEvent::FocusOut:
        // Leaving for another window, such as the account picker or a message box, and focus lost
        // while the form is hidden do not validate the field.
        if (!leftWithinWindow(event) || !isVisible())
            break;
        if ((line = lineOf(watched, edKode)))
            edKode1Exit(line);
        else if ((line = lineOf(watched, edDebet)))
            edDebet1Exit(line);
        else if ((line = lineOf(watched, edKredit)))
            edKredit1Exit(line);
        break;
    default:
        break;
    }
    // Every event is still passed to the base class, so the edits also handle their own
    // double-clicks and keys.
    return KForm::eventFilter(watched, event);
}

bool TFormAccJurnalUpdateAyat::edDebet1KeyPress(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

bool TFormAccJurnalUpdateAyat::edNoRefKeyPress(QChar key)
{
    // The accepting function is built once, on the first call: letters, digits and the characters
    // in the string.
    static const Field::Accepts accepts = Field::LettersDigits(QStringLiteral(" ,-./"));
    return accepts(key);
}

void TFormAccJurnalUpdateAyat::ClearForm()
{
    edNoRef->clear();
    // The default contact comes from the settings form. The lookup that follows sets the name, or
    // "ER" when no contact is found.
    edkontak->setText(FormAppSeting ? FormAppSeting->edCustDefault->text() : QString());
    lookUpContact();
    edKeterangan->clear();
    for (int i = 0; i < kLines; ++i) {
        for (QLineEdit *e : {edKode[i], edNamaAkun[i], edDebet[i], edKredit[i], edDebetView[i], edKreditView[i]})
            e->clear();
        edDebet[i]->hide();
        edKredit[i]->hide();
        edDebetView[i]->show();
        edKreditView[i]->show();
    }
    // Emptied after the amounts: a fresh entry shows no totals.
    edDebetTotal->clear();
    edKreditTotal->clear();
}

// The name shown beside the id: "ER" while no active contact has it (case ignored).
void TFormAccJurnalUpdateAyat::lookUpContact()
{
    // "ER" is written first, so it stays whenever the dataset is missing, the query is closed or
    // Locate fails. save refuses any entry that shows it.
    edKontakNama->setText(QStringLiteral("ER"));
    if (!dmKuvo)
        return;
    const QString id = edkontak->text();
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqKontak;
        // Locate moves the current record of the shared sqKontak query, which other code reading
        // the same query will see.
        if (!q->Active() || !q->Locate(QStringLiteral("contactid"), id, loCaseInsensitive))
            return;
        const QString company = q->FieldByName(QStringLiteral("companyname")).AsString();
        // The company name is used when it has at least 3 characters; a 1- or 2-character company
        // name falls back to the contact name.
        edKontakNama->setText(company.size() >= 3 ? company : q->FieldByName(QStringLiteral("contactname")).AsString());
    });
}

void TFormAccJurnalUpdateAyat::edTanggalDblClick()
{
    ChooseDate(CalendarDialog1, edTanggal);
}

void TFormAccJurnalUpdateAyat::edkontakDblClick()
{
    if (!FormKontak)
        return;
    // The caller tag tells the contact list which form to fill. Enabling MenuPilih and disabling
    // MenuData opens the list in choosing mode.
    FormKontak->edCallerID->setText(QStringLiteral("JURNALENTRI"));
    FormKontak->MenuPilih->setEnabled(true);
    FormKontak->MenuData->setEnabled(false);
    FormKontak->Show();
}

void TFormAccJurnalUpdateAyat::edkontakKeyUp(int key)
{
    // The name follows each key release, so it reads "ER" until the typed id matches a contact.
    lookUpContact();
    if (key == Qt::Key_Escape)
        Close();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        edKeterangan->setFocus();
}

void TFormAccJurnalUpdateAyat::edKode1DblClick(int line)
{
    if (FormDaftarAkun)
        FormDaftarAkun->ShowPicker(QStringLiteral("jurnalentri_kode") + QString::number(line));
}

void TFormAccJurnalUpdateAyat::edKode1KeyUp(int line, int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        edKode1Exit(line);
    else if (key == Qt::Key_F2)
        edKode1DblClick(line);
}

void TFormAccJurnalUpdateAyat::edKode1Exit(int line)
{
    // The guard drops any line outside 1..6, and it also drops every check when there is no data
    // module.
    if (line < 1 || line > kLines || !dmKuvo)
        return;
    const int i = line - 1;
    const QString code = edKode[i]->text();
    // An emptied code clears the whole line, both the amounts and their views.
    if (code.isEmpty()) {
        edNamaAkun[i]->clear();
        edDebet[i]->clear();
        edKredit[i]->clear();
        // The views show what the line now carries.
        edDebetView[i]->clear();
        edKreditView[i]->clear();
        return;
    }
    bool found = false;
    QString trx, label;
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqAccChart;
        found = q->Active() && q->Locate(QStringLiteral("acc_no"), code, loCaseInsensitive);
        if (found) {
            trx = q->FieldByName(QStringLiteral("acc_trx")).AsString();
            label = q->FieldByName(QStringLiteral("acc_label")).AsString();
        }
    });
    // The account must be found, and its acc_trx must not be "No"; an account with "No" is refused
    // with kGroupAccount and its code is wiped.
    if (found && trx != QLatin1String("No")) {
        edNamaAkun[i]->setText(label);
        return;
    }
    if (found) {
        Dialogs::warning(kGroupAccount);
        edKode[i]->clear();
        edNamaAkun[i]->clear();
    } else {
        // The label is left as it was; the save checks the code again.
        Dialogs::warning(kUnknownAccount);
    }
    edKode[i]->setFocus();
}

void TFormAccJurnalUpdateAyat::edDebet1ViewEnter(int line)
{
    const int i = line - 1;
    // The raw edit is shown before setFocus because Qt does not give focus to a hidden widget. The
    // view is hidden only after the focus has moved.
    edDebet[i]->show();
    edDebet[i]->setFocus();
    edDebetView[i]->hide();
}

void TFormAccJurnalUpdateAyat::edKredit1ViewEnter(int line)
{
    const int i = line - 1;
    edKredit[i]->show();
    edKredit[i]->setFocus();
    edKreditView[i]->hide();
}

void TFormAccJurnalUpdateAyat::showAmount(QLineEdit *raw, QLineEdit *view, int line)
{
    raw->hide();
    view->show();
    // A line with no code carries 0 in both edits. That setText fires textChanged, so the totals
    // drop this line's old amount.
    if (edKode[line - 1]->text().isEmpty()) {
        raw->setText(QStringLiteral("0"));
        view->setText(QStringLiteral("0"));
    } else {
        view->setText(Amount::FormatBlankZero(amountOf(raw)));
    }
}

void TFormAccJurnalUpdateAyat::edDebet1Exit(int line)
{
    showAmount(edDebet[line - 1], edDebetView[line - 1], line);
}

void TFormAccJurnalUpdateAyat::edKredit1Exit(int line)
{
    showAmount(edKredit[line - 1], edKreditView[line - 1], line);
}

void TFormAccJurnalUpdateAyat::edDebet1KeyUp()
{
    Money debit = 0, credit = 0;
    for (int i = 0; i < kLines; ++i) {
        debit += amountOf(edDebet[i]);
        credit += amountOf(edKredit[i]);
    }
    // The totals are formatted text, and save compares that text, not the numbers.
    edDebetTotal->setText(Amount::Format(debit));
    edKreditTotal->setText(Amount::Format(credit));
}

void TFormAccJurnalUpdateAyat::bbtnSimpanClick()
{
    // save runs inside RunAction.
    RunAction([this] { save(); });
}

void TFormAccJurnalUpdateAyat::save()
{
    if (!Roles::Check(QStringLiteral("FormMain"), QStringLiteral("MenuAyatJurnal")))
        return;
    // The description must be present, the two total texts must match, and the contact name must
    // not be "ER".
    if (edKeterangan->text().isEmpty() || edDebetTotal->text() != edKreditTotal->text()
        || edKontakNama->text() == QLatin1String("ER")) {
        Dialogs::warning(kRefused);
        return;
    }

    // The contact as the contact list has it, so the ledgers' exact joins keep the entry.
    TSQLQuery *q = dmKuvo->sqAll2;
    const QString typedContact = edkontak->text();
    // Among the live contacts this matches the typed id without regard to case and takes one row,
    // preferring the exact-case match. If "abc" is typed and only "ABC" exists, "ABC" is stored;
    // if "abc" also exists, that row is stored.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select contactid from contacts where ") + Live::Contacts()
                          + QStringLiteral(" and contactid=? collate nocase order by contactid=? desc limit 1"),
                      {typedContact, typedContact});
    if (q->IsEmpty()) {
        Dialogs::warning(kRefused);
        return;
    }
    const QString contact = q->FieldByName(QStringLiteral("contactid")).AsString();

    // The lines that will be written: each code checked again against the chart, written as the
    // chart has it, and the entry balanced on these lines alone.
    Posting::Entry entry;
    Money debits = 0, credits = 0;
    for (int i = 0; i < kLines; ++i) {
        // A line whose name is empty is skipped together with its amounts. This includes a line
        // whose code was never resolved, even when its amounts were counted in the totals.
        if (edNamaAkun[i]->text().isEmpty())
            continue;
        const QString code = edKode[i]->text();
        dmKuvo->OpenQuery(q,
                          QStringLiteral("select acc_no, acc_trx from accounts_chart where acc_no=? collate nocase "
                                         "order by acc_no=? desc limit 1"),
                          {code, code});
        // An empty code counts as not found, even when the query returns a row.
        const bool found = !code.isEmpty() && !q->IsEmpty();
        if (!found || q->FieldByName(QStringLiteral("acc_trx")).AsString() == QLatin1String("No")) {
            Dialogs::warning(found ? kGroupAccount : kUnknownAccount);
            edKode[i]->setFocus();
            return;
        }
        // acc_no is written as the chart spells it, not as it was typed, with the line's debit and
        // credit read from its raw edits.
        const Posting::Line line{q->FieldByName(QStringLiteral("acc_no")).AsString(), amountOf(edDebet[i]), amountOf(edKredit[i])};
        debits += line.debit;
        credits += line.credit;
        entry.lines << line;
    }
    // The balance is checked again on the posted lines alone, because the on-screen totals also
    // include any skipped lines.
    if (debits != credits) {
        Dialogs::warning(kRefused);
        return;
    }

    if (!Dialogs::ask(QStringLiteral("Konfirmasi"),
                      QStringLiteral("Jurnal yang sudah disimpan tidak dapat dilakukan perubahan, akan melanjutkan proses "
                                     "jurnal untuk data ontak ")
                          + edKontakNama->text() + QStringLiteral(", ") + QStringLiteral("tanggal ") + edTanggal->text()
                          + QLatin1Char('?')))
        return;

    // The full date-time is written, which is the moment of creation unless a day was chosen.
    entry.date = CalendarDialog1;
    entry.category = QStringLiteral("MAN");
    entry.notes = edKeterangan->text();
    entry.contact = contact;
    entry.docref = edNoRef->text();
    entry.user = Roles::CurrentUser();

    WriteGuard guard;
    // commit is reached only when Post returns normally.
    Posting::Post(entry);
    guard.commit();

    Dialogs::info(QStringLiteral("Jurnal berhasil diperbarui"));
    // A successful post clears the form for the next entry; the chosen date is kept.
    ClearForm();
}
