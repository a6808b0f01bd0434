/*
 * Adds or corrects one account for the list window. The hidden edOP, written by the list, chooses
 * between "new" and "edit". FormShow clears the fields for a new account, or fills them from the
 * current sqAccChart record and locks the code for an edit. Simpan requires the role and all three
 * fields. It then updates name and label by code, or for a new account refuses any existing row
 * sharing the code, name or label before appending. After a save the list is moved to the saved
 * code through FormDaftarAkun->GotoAccount.
 */
#include "accounting/acc_accountchartupdate.h"

#include "accounting/acc_accountchart.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/roles.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

TFormDaftarAkunUpdate *FormDaftarAkunUpdate = nullptr;

namespace {
// The column widths of the chart; a longer stored text is shown whole all the same.
constexpr int kCodeLength = 6;
constexpr int kTextLength = 40;
} // namespace

TFormDaftarAkunUpdate::TFormDaftarAkunUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormDaftarAkunUpdate"), parent)
{
    setWindowTitle(QStringLiteral("Daftar Akun - Baru"));
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // This window filters every edit's events, so eventFilter sees their key releases and the
        // code field's focus loss.
        e->installEventFilter(this);
        return e;
    };
    edacc_no = edit("edacc_no");
    edacc_name = edit("edacc_name");
    edacc_label = edit("edacc_label");
    Field::Text(edacc_no, &TFormDaftarAkunUpdate::edacc_noKeyPress, kCodeLength);
    // Field::While gets the address of m_upper, so the value FormShow sets later applies without
    // rewiring the edits.
    Field::Text(edacc_name, &TFormDaftarAkunUpdate::edacc_noKeyPress, kTextLength, Field::While(&m_upper));
    Field::Text(edacc_label, &TFormDaftarAkunUpdate::edacc_noKeyPress, kTextLength, Field::While(&m_upper));

    bbtnSimpan = new QPushButton(QStringLiteral("&Simpan"), this);
    bbtnSimpan->setObjectName(QStringLiteral("bbtnSimpan"));
    bbtnSimpan->setAutoDefault(false);
    edOP = new QLineEdit(this);
    edOP->setObjectName(QStringLiteral("edOP"));
    edOP->hide();

    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kode :"), edacc_no);
    form->addRow(QStringLiteral("Nama Akun :"), edacc_name);
    form->addRow(QStringLiteral("Label Akun :"), edacc_label);
    outer->addLayout(form);
    outer->addWidget(bbtnSimpan, 0, Qt::AlignRight);
    const int w = 44 * fontMetrics().horizontalAdvance(QLatin1Char('A'));
    edacc_name->setMinimumWidth(w);

    connect(bbtnSimpan, &QPushButton::clicked, this, &TFormDaftarAkunUpdate::bbtnSimpanClick);
}

bool TFormDaftarAkunUpdate::edacc_noKeyPress(QChar key)
{
    // Letters, digits and the characters in the string pass; the filter is built once and shared
    // by the three edits.
    static const Field::Accepts accepts = Field::LettersDigits(QStringLiteral(" &(),-."));
    return accepts(key);
}

bool TFormDaftarAkunUpdate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        // An Escape release in any of the three edits closes the window.
        if (watched == edacc_no || watched == edacc_name || watched == edacc_label)
            edacc_noKeyUp(static_cast<QKeyEvent *>(event)->key());
    } else if (watched == edacc_no && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing focus to another window or to a popup does not count as leaving the code field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            edacc_noExit();
    }
    // The base filter still sees every event, and its result decides whether the event is
    // consumed.
    return KForm::eventFilter(watched, event);
}

void TFormDaftarAkunUpdate::edacc_noKeyUp(int key)
{
    if (key == Qt::Key_Escape)
        Close();
}

void TFormDaftarAkunUpdate::edacc_noExit()
{
    // Only for a new account with an empty label. Example: name "KAS KECIL" and no label gives the
    // label "KAS KECIL".
    if (isNew() && edacc_label->text().isEmpty())
        edacc_label->setText(edacc_name->text());
}

void TFormDaftarAkunUpdate::ClearForm()
{
    edacc_no->clear();
    edacc_name->clear();
    edacc_label->clear();
}

void TFormDaftarAkunUpdate::FormShow()
{
    // Re-read on each show, and false when the settings window does not exist.
    m_upper = FormAppSeting && FormAppSeting->cbxCapitalEntri->isChecked();
    if (isNew()) {
        edacc_no->setReadOnly(false);
        ClearForm();
        edacc_no->setFocus();
        return;
    }
    // The code is the key in the update's where clause, so it cannot change in edit mode.
    edacc_no->setReadOnly(true);
    // Reads the record the list selected with SyncCursor before showing this window.
    RunAction([this] {
        TSQLQuery *q = dmKuvo->sqAccChart;
        edacc_no->setText(q->FieldByName(QStringLiteral("acc_no")).AsString());
        edacc_name->setText(q->FieldByName(QStringLiteral("acc_name")).AsString());
        edacc_label->setText(q->FieldByName(QStringLiteral("acc_label")).AsString());
    });
    edacc_name->setFocus();
}

void TFormDaftarAkunUpdate::bbtnSimpanClick()
{
    if (!Roles::Check(QStringLiteral("FormMain"), QStringLiteral("MenuAkunPembukuan")))
        return;
    const QString code = edacc_no->text();
    const QString name = edacc_name->text();
    const QString label = edacc_label->text();
    if (code.isEmpty() || name.isEmpty() || label.isEmpty()) {
        Dialogs::warning(QStringLiteral("Silahkan melengkapi data dengan lengkap."));
        return;
    }

    if (!isNew()) {
        // A failed update returns false, and the window stays open with the typed values.
        const bool saved = RunAction([&] {
            WriteGuard g;
            dmKuvo->ExecQuery(dmKuvo->sqAccChart, QStringLiteral("update accounts_chart set acc_name=?, acc_label=? where acc_no=? "),
                              {name, label, code});
            g.commit();
        });
        if (!saved)
            return;
        RunAction([&] { FormDaftarAkun->GotoAccount(code); });
        ModalResult = mrOk;
        Close();
        return;
    }

    bool duplicate = false;
    if (!RunAction([&] {
            TSQLQuery *q = dmKuvo->sqAll;
            // Any one matching value counts. Example: a new code with the same name as an existing
            // account is a duplicate.
            dmKuvo->OpenQuery(q, QStringLiteral("select * from accounts_chart where acc_no=? or acc_name=? or acc_label=? "),
                              {code, name, label});
            duplicate = !q->IsEmpty();
        }))
        return;
    if (duplicate) {
        // Nothing is written either way; No keeps the typed values for correction.
        if (Dialogs::ask(QStringLiteral("Konfirmasi"), QStringLiteral("Data ditolak karena ada data yang sama dalam database"))) {
            ModalResult = mrCancel;
            Close();
        }
        return;
    }
    const bool saved = RunAction([&] {
        WriteGuard g;
        TSQLQuery *q = dmKuvo->sqAll;
        // Opens at most one row only to get a dataset with the table's fields that Append can add
        // to.
        dmKuvo->OpenQuery(q, QStringLiteral("select * from accounts_chart limit 0,1"));
        q->Append();
        q->SetField(QStringLiteral("acc_no"), code);
        q->SetField(QStringLiteral("acc_name"), name);
        q->SetField(QStringLiteral("acc_label"), label);
        // acc_trx "Yes" and an empty acc_edt are neither "No", so the list allows correcting the
        // new account.
        q->SetField(QStringLiteral("acc_trx"), QStringLiteral("Yes"));
        q->SetField(QStringLiteral("acc_edt"), QString(QLatin1String("")));
        q->Post();
        g.commit();
    });
    if (!saved)
        return;
    RunAction([&] { FormDaftarAkun->GotoAccount(code); });
    // After a new account is saved the window stays open, cleared, for the next entry.
    ClearForm();
    edacc_no->setFocus();
}
