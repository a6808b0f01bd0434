/*
 * Holds the KontakData store functions and the add-or-correct window TFormKontakUpdate. The data
 * functions run on dmKuvo's shared sqAll query: they propose a number, insert, update, test a
 * number for a soft-deleted or live row, revive, and read and check the group file addprce.cfg.
 * The window's mode comes from edOP, set by the caller before ShowModal: "new" clears the form and
 * proposes a number, and any other value loads the contact list query's current record. Saving a
 * new contact first checks for a deleted row to revive or a live duplicate, and only then inserts.
 */
#include "core/kontakupdate.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/global.h"
#include "core/softdelete.h"
#include "core/kontak.h"
#include "core/kontakkategori.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/paths.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <functional>
#include <stdexcept>

TFormKontakUpdate *FormKontakUpdate = nullptr;

namespace KontakData {

QString ProposeId(const QDate &today)
{
    TSQLQuery *q = dmKuvo->sqAll;
    // The number is today's two-digit year followed by the count of all contact rows, deleted ones
    // included, zero-filled to five digits. Example: 123 rows in a year ending in 24 give
    // "2400123"; past 99999 rows the count gets more digits, since MakeNDigit never cuts.
    dmKuvo->OpenQuery(q, QStringLiteral("select count(contactid) as jml from contacts "));
    const int n = int(q->FieldByName(QStringLiteral("jml")).AsInteger());
    return today.toString(QStringLiteral("yy")) + AppGlobal.MakeNDigit(n, 5);
}

void Insert(const KontakRecord &r)
{
    TSQLQuery *q = dmKuvo->sqAll;
    // Opens at most one row only to get the table's fields for Append; Post and ApplyUpdates then
    // send the new record.
    dmKuvo->OpenQuery(q, QStringLiteral("select * from contacts limit 0,1"));
    q->Append();
    q->SetField(QStringLiteral("contactid"), r.contactid);
    q->SetField(QStringLiteral("cardid"), r.cardid);
    q->SetField(QStringLiteral("cardname"), r.cardname);
    q->SetField(QStringLiteral("contactname"), r.contactname);
    q->SetField(QStringLiteral("companyname"), r.companyname);
    q->SetField(QStringLiteral("address1"), r.address1);
    q->SetField(QStringLiteral("address2"), r.address2);
    q->SetField(QStringLiteral("ofcphone"), r.ofcphone);
    q->SetField(QStringLiteral("cellphone"), r.cellphone);
    // An empty status marks a live contact, as opposed to '*'.
    q->SetField(QStringLiteral("status"), QString(QLatin1String("")));
    q->SetField(QStringLiteral("groupid"), r.groupid);
    q->Post();
    q->ApplyUpdates();
}

void Update(const KontakRecord &r)
{
    // Every field except the number is rewritten; the number is the key, and the edit form makes
    // it read-only.
    dmKuvo->ExecQuery(dmKuvo->sqAll,
                      QStringLiteral("update contacts set cardid=?, cardname=?, contactname=?, companyname=?, "
                                     "address1=?, address2=?, ofcphone=?, cellphone=?, groupid=? where contactid=? "),
                      {r.cardid, r.cardname, r.contactname, r.companyname, r.address1, r.address2, r.ofcphone,
                       r.cellphone, r.groupid, r.contactid});
}

bool IsDeleted(const QString &id)
{
    TSQLQuery *q = dmKuvo->sqAll;
    // True when a row with exactly this number is marked deleted.
    dmKuvo->OpenQuery(q, QStringLiteral("select * from contacts where contactid=? and status='*' "), {id});
    return !q->IsEmpty();
}

bool IsActive(const QString &id)
{
    TSQLQuery *q = dmKuvo->sqAll;
    // Numbers are compared ignoring case through lower(), and only rows that the Live::Contacts()
    // condition admits are counted.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select count(*) as jml from contacts where lower(contactid)=lower(?) and ")
                          + Live::Contacts() + QStringLiteral(" "),
                      {id});
    return q->FieldByName(QStringLiteral("jml")).AsInteger() > 0;
}

void Revive(const QString &id)
{
    // Only a row marked '*' is changed, and its status becomes empty.
    dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("update contacts set status='' where contactid=? and status='*' "),
                      {id});
}

QStringList ReadGroups()
{
    const QString path = Paths::workFile(QStringLiteral("addprce.cfg"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("File \"%1\" (kategori pelanggan) tidak dapat dibuka.").arg(path).toStdString());
    // Six short lines: a file of another size is no group file and is not read into the windows.
    if (f.size() > 4096)
        throw std::runtime_error(GroupFileProblem({}, 0, QStringLiteral("ukurannya %1 byte").arg(f.size())).toStdString());
    QString text = QString::fromUtf8(f.readAll());
    // CRLF becomes LF and one trailing newline is dropped, so "A\nB\n" gives two lines, not three
    // with an empty last one.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QString GroupFileProblem(const QStringList &lines, int needed, const QString &found)
{
    QString what = found;
    // A problem passed in as found takes precedence; the line count is checked only against
    // needed.
    if (what.isEmpty() && lines.size() < needed)
        what = QStringLiteral("isinya %1 baris, seharusnya 6 baris").arg(lines.size());
    for (int i = 0; what.isEmpty() && i < std::min<qsizetype>(lines.size(), 6); ++i) {
        const QString &line = lines.at(i);
        bool printable = line.size() <= kGroupNameLength;
        for (qsizetype k = 0; printable && k < line.size(); ++k)
            printable = line.at(k).isPrint() && line.at(k) != QChar::ReplacementCharacter;
        if (!printable || ((i >= 1 && i <= 4) && line.trimmed().isEmpty()))
            what = QStringLiteral("baris ke-%1 bukan nama kategori (1 sampai %2 huruf)").arg(i + 1).arg(kGroupNameLength);
    }
    if (what.isEmpty())
        return QString();
    return QStringLiteral("File \"%1\" (kategori pelanggan) tidak dapat dipakai: %2; perbaiki daftar kategori lewat "
                          "Kategori Kontak.")
        .arg(Paths::workFile(QStringLiteral("addprce.cfg")), what);
}

QStringList ReadGroupFile(int needed)
{
    const QStringList lines = ReadGroups();
    const QString problem = GroupFileProblem(lines, needed);
    if (!problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    // Only the first six lines are returned, even from a longer file.
    return lines.mid(0, 6);
}

} // namespace KontakData

namespace {

bool isAsciiLetterOrDigit(QChar c)
{
    const ushort u = c.unicode();
    // ASCII only, so the key filters below refuse accented letters.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

} // namespace

TFormKontakUpdate::TFormKontakUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormKontakUpdate"), parent)
{
    setWindowTitle(QStringLiteral("Kontak - Baru"));
    auto *form = new QFormLayout(this);

    // The key filters hold for typed and pasted text alike; stored text is shown as stored.
    auto edit = [this](const char *name, int maxLength, void (TFormKontakUpdate::*keyPress)(QChar &)) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // Each field gets its own key filter and length limit, and m_upperCase is passed to
        // Field::While by address.
        Field::Text(e, Field::FromKeyPress([this, keyPress](QChar &k) { (this->*keyPress)(k); }), maxLength,
                    Field::While(&m_upperCase));
        return e;
    };
    edContactID = edit("edContactID", 20, &TFormKontakUpdate::edContactIDKeyPress);
    edCardID = edit("edCardID", 20, &TFormKontakUpdate::edFullNameKeyPress);
    edCardName = edit("edCardName", 5, &TFormKontakUpdate::edFullNameKeyPress);
    edFullName = edit("edFullName", 30, &TFormKontakUpdate::edFullNameKeyPress);
    edCompanyName = edit("edCompanyName", 30, &TFormKontakUpdate::edFullNameKeyPress);
    edAddress1 = edit("edAddress1", 50, &TFormKontakUpdate::edFullNameKeyPress);
    edAddress2 = edit("edAddress2", 50, &TFormKontakUpdate::edFullNameKeyPress);
    edPhone = edit("edPhone", 13, &TFormKontakUpdate::edPhoneKeyPress);
    edCellPhone = edit("edCellPhone", 13, &TFormKontakUpdate::edPhoneKeyPress);

    lbCardHint = new QLabel(QStringLiteral("KTP/SIM/Lainnya"), this);
    lbCardHint->setObjectName(QStringLiteral("lbCardHint"));
    auto *cardRow = new QHBoxLayout;
    cardRow->addWidget(edCardName);
    cardRow->addWidget(lbCardHint);
    cardRow->addStretch();

    cmbgroupid = new QComboBox(this);
    cmbgroupid->setObjectName(QStringLiteral("cmbgroupid"));
    cmbgroupid->setEditable(false);
    bbtnUpdateGroupID = new QPushButton(this);
    bbtnUpdateGroupID->setObjectName(QStringLiteral("bbtnUpdateGroupID"));
    bbtnUpdateGroupID->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    bbtnUpdateGroupID->setToolTip(QStringLiteral("Kategori Kontak"));
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(cmbgroupid, 1);
    groupRow->addWidget(bbtnUpdateGroupID);

    bbtnSimpan = new QPushButton(QStringLiteral("Simpan"), this);
    bbtnSimpan->setObjectName(QStringLiteral("bbtnSimpan"));
    edOP = new QLineEdit(this);
    edOP->setObjectName(QStringLiteral("edOP"));
    edOP->hide();

    form->addRow(QStringLiteral("Nomor :"), edContactID);
    form->addRow(QStringLiteral("No. Kartu ID :"), edCardID);
    form->addRow(QStringLiteral("Jenis Kartu ID :"), cardRow);
    form->addRow(QStringLiteral("Nama Lengkap :"), edFullName);
    form->addRow(QStringLiteral("Perusahaan :"), edCompanyName);
    form->addRow(QStringLiteral("Alamat 1 :"), edAddress1);
    form->addRow(QStringLiteral("Alamat 2 :"), edAddress2);
    form->addRow(QStringLiteral("No. Telepon :"), edPhone);
    form->addRow(QStringLiteral("No. HP :"), edCellPhone);
    form->addRow(QStringLiteral("Kategori"), groupRow);
    form->addRow(bbtnSimpan);

    connect(bbtnSimpan, &QPushButton::clicked, this, &TFormKontakUpdate::bbtnSimpanClick);
    connect(bbtnUpdateGroupID, &QPushButton::clicked, this, &TFormKontakUpdate::bbtnUpdateGroupIDClick);
}

void TFormKontakUpdate::edContactIDKeyPress(QChar &Key)
{
    // Backspace and Tab pass through so editing and moving between fields keep working; a refused
    // character is set to the null QChar.
    if (Key == QLatin1Char('\b') || Key == QLatin1Char('\t'))
        return;
    // Contact numbers take ASCII letters, digits, '-' and '.'.
    if (!(isAsciiLetterOrDigit(Key) || Key == QLatin1Char('-') || Key == QLatin1Char('.')))
        Key = QChar();
}

void TFormKontakUpdate::edFullNameKeyPress(QChar &Key)
{
    if (Key == QLatin1Char('\b') || Key == QLatin1Char('\t'))
        return;
    static const QString extra = QStringLiteral(" ,-./");
    // Names, card data and addresses also take a space, comma, '-', '.' and '/'.
    if (!(isAsciiLetterOrDigit(Key) || extra.contains(Key)))
        Key = QChar();
}

void TFormKontakUpdate::edPhoneKeyPress(QChar &Key)
{
    if (Key == QLatin1Char('\b') || Key == QLatin1Char('\t'))
        return;
    const ushort u = Key.unicode();
    // Phone numbers take digits and '-' only.
    if (!((u >= '0' && u <= '9') || Key == QLatin1Char('-')))
        Key = QChar();
}

void TFormKontakUpdate::selectGroup(const QString &group)
{
    // Matched exactly, with case.
    int i = cmbgroupid->findText(group, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A group renamed in the file since the contact was stored stays the contact's group.
    if (i < 0 && !group.isEmpty()) {
        cmbgroupid->addItem(group);
        i = cmbgroupid->count() - 1;
    }
    // An empty group that is not in the list selects the first entry.
    cmbgroupid->setCurrentIndex(i < 0 ? 0 : i);
}

void TFormKontakUpdate::LoadGroups()
{
    // The current choice is kept across the reload; a group that is no longer in the file is added
    // back by selectGroup.
    const QString current = cmbgroupid->currentText();
    // ReadGroupFile throws before the list is cleared, so a failed reload leaves the old entries.
    const QStringList groups = KontakData::ReadGroupFile(6);
    cmbgroupid->clear();
    cmbgroupid->addItems(groups);
    if (!current.isEmpty())
        selectGroup(current);
}

void TFormKontakUpdate::ClearForm()
{
    for (QLineEdit *e : {edContactID, edCardID, edCardName, edFullName, edCompanyName, edAddress1, edAddress2, edPhone,
                         edCellPhone})
        e->clear();
    // The first group is selected, or none when the list is empty.
    cmbgroupid->setCurrentIndex(cmbgroupid->count() > 0 ? 0 : -1);
}

QString TFormKontakUpdate::GET_NOMORID()
{
    return KontakData::ProposeId(QDate::currentDate());
}

KontakRecord TFormKontakUpdate::Record() const
{
    KontakRecord r;
    r.contactid = edContactID->text();
    r.cardid = edCardID->text();
    r.cardname = edCardName->text();
    r.contactname = edFullName->text();
    r.companyname = edCompanyName->text();
    r.address1 = edAddress1->text();
    r.address2 = edAddress2->text();
    r.ofcphone = edPhone->text();
    r.cellphone = edCellPhone->text();
    r.groupid = cmbgroupid->currentText();
    return r;
}

void TFormKontakUpdate::FormShow()
{
    cmbgroupid->clear();
    // A missing group file is reported; the contact can still be kept with the group "-".
    if (!RunAction([&] { LoadGroups(); }))
        cmbgroupid->addItem(QStringLiteral("-"));
    // The upper-case setting is read again each time the window is shown.
    m_upperCase = FormAppSeting && FormAppSeting->cbxCapitalEntri->isChecked();

    if (edOP->text() == QLatin1String("new")) {
        // The number can be typed only for a new contact; in edit mode it is read-only because
        // Update uses it as the key.
        edContactID->setReadOnly(false);
        ClearForm();
        RunAction([&] { edContactID->setText(GET_NOMORID()); });
    } else {
        edContactID->setReadOnly(true);
        RunAction([&] {
            // Reads the contact list query's current record, which MenuKoreksiClick has just set
            // through SyncCursor.
            TSQLQuery *q = dmKuvo->sqKontak;
            auto field = [q](const char *name) { return q->FieldByName(QString::fromLatin1(name)).AsString(); };
            edContactID->setText(field("contactid"));
            edCardID->setText(field("cardid"));
            edCardName->setText(field("cardname"));
            edFullName->setText(field("contactname"));
            edCompanyName->setText(field("companyname"));
            edAddress1->setText(field("address1"));
            edAddress2->setText(field("address2"));
            edPhone->setText(field("ofcphone"));
            edCellPhone->setText(field("cellphone"));
            selectGroup(field("groupid"));
        });
    }
    edCardID->setFocus();
}

void TFormKontakUpdate::bbtnSimpanClick()
{
    // The record is read once from the fields; the number needs only to be non-empty.
    const KontakRecord r = Record();
    // Blanks alone are no name and no card number.
    if (r.contactid.isEmpty() || r.contactname.trimmed().isEmpty() || r.cardid.trimmed().isEmpty())
        return;

    if (edOP->text() != QLatin1String("new")) {
        // The update runs under a WriteGuard, and then the list moves to the contact; the window
        // closes only when the whole action succeeded.
        const bool saved = RunAction([&] {
            WriteGuard g;
            KontakData::Update(r);
            g.commit();
            FormKontak->GotoContact(r.contactid);
        });
        if (saved) {
            ModalResult = mrOk;
            Close();
        }
        return;
    }

    bool deleted = false, active = false;
    // A failed check stops the save. active is tested only for a number that is not deleted.
    if (!RunAction([&] {
            deleted = KontakData::IsDeleted(r.contactid);
            active = !deleted && KontakData::IsActive(r.contactid);
        }))
        return;

    if (deleted) {
        // The window moves the list and closes only when OfferRevive returns true.
        if (!OfferRevive([&] { KontakData::Revive(r.contactid); }))
            return;
        RunAction([&] { FormKontak->GotoContact(r.contactid); });
        ModalResult = mrOk;
        Close();
        return;
    }

    // A live contact with the same number, ignoring case, is refused and the form stays open.
    if (active) {
        Dialogs::warning(QStringLiteral("Data ditolak, ada kode yang sama"));
        return;
    }

    // After the insert the list moves to the new contact and the form is cleared for the next one.
    // The next number is proposed only after the insert, so the count includes the new row.
    RunAction([&] {
        WriteGuard g;
        KontakData::Insert(r);
        g.commit();
        FormKontak->GotoContact(r.contactid);
        ClearForm();
        edContactID->setText(GET_NOMORID());
        edCardID->setFocus();
    });
}

void TFormKontakUpdate::bbtnUpdateGroupIDClick()
{
    // Modal; its save reloads this window's groups through LoadGroups while this window is
    // showing.
    FormKontakKategori->ShowModal();
}
