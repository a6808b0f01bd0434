#include "core/kontakupdate.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/global.h"
#include "core/softdelete.h"
#include "core/kontak.h"
#include "core/kontakkategori.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QValidator>
#include <functional>
#include <stdexcept>

TFormKontakUpdate *FormKontakUpdate = nullptr;

namespace KontakData {

QString ProposeId(const QDate &today)
{
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q, QStringLiteral("select count(contactid) as jml from contacts "));
    const int n = int(q->FieldByName(QStringLiteral("jml")).AsInteger());
    return today.toString(QStringLiteral("yy")) + AppGlobal.MakeNDigit(n, 5);
}

void Insert(const KontakRecord &r)
{
    TSQLQuery *q = dmKuvo->sqAll;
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
    q->SetField(QStringLiteral("status"), QString(QLatin1String("")));
    q->SetField(QStringLiteral("groupid"), r.groupid);
    q->Post();
    q->ApplyUpdates();
}

void Update(const KontakRecord &r)
{
    dmKuvo->ExecQuery(dmKuvo->sqAll,
                      QStringLiteral("update contacts set cardid=?, cardname=?, contactname=?, companyname=?, "
                                     "address1=?, address2=?, ofcphone=?, cellphone=?, groupid=? where contactid=? "),
                      {r.cardid, r.cardname, r.contactname, r.companyname, r.address1, r.address2, r.ofcphone,
                       r.cellphone, r.groupid, r.contactid});
}

bool IsDeleted(const QString &id)
{
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q, QStringLiteral("select * from contacts where contactid=? and status='*' "), {id});
    return !q->IsEmpty();
}

bool IsActive(const QString &id)
{
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q, QStringLiteral("select count(*) as jml from contacts where lower(contactid)=lower(?) and status<>'*' "),
                      {id});
    return q->FieldByName(QStringLiteral("jml")).AsInteger() > 0;
}

void Revive(const QString &id)
{
    dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("update contacts set status='' where contactid=? and status='*' "),
                      {id});
}

QStringList ReadGroups()
{
    QFile f(Paths::workFile(QStringLiteral("addprce.cfg")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Unable to open file \"%1\"").arg(f.fileName()).toStdString());
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace KontakData

namespace {

// A key filter that also holds for pasted text: characters the field's key handler drops are
// removed, and the text is upper-cased when the capital-entry setting asks for it.
class KeyFilterValidator : public QValidator
{
public:
    KeyFilterValidator(std::function<void(QChar &)> filter, const bool *upper, QObject *parent)
        : QValidator(parent)
        , m_filter(std::move(filter))
        , m_upper(upper)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        QString out;
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            QChar c = input.at(i);
            if (!c.isPrint())
                c = QChar();
            else
                m_filter(c);
            if (c.isNull()) {
                if (i < pos)
                    --newPos;
                continue;
            }
            out.append(c);
        }
        if (m_upper && *m_upper)
            out = out.toUpper();
        input = out;
        pos = qBound(0, newPos, int(out.size()));
        return Acceptable;
    }

private:
    std::function<void(QChar &)> m_filter;
    const bool *m_upper;
};

bool isAsciiLetterOrDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// Stored text is shown as stored: the filters judge only what is typed.
void setStoredText(QLineEdit *e, const QString &text)
{
    const QValidator *v = e->validator();
    e->setValidator(nullptr);
    e->setText(text);
    e->setValidator(v);
}

} // namespace

TFormKontakUpdate::TFormKontakUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormKontakUpdate"), parent)
{
    setWindowTitle(QStringLiteral("Kontak - Baru"));
    auto *form = new QFormLayout(this);

    auto edit = [this](const char *name, int maxLength) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        return e;
    };
    edContactID = edit("edContactID", 20);
    edCardID = edit("edCardID", 20);
    edCardName = edit("edCardName", 5);
    edFullName = edit("edFullName", 30);
    edCompanyName = edit("edCompanyName", 30);
    edAddress1 = edit("edAddress1", 50);
    edAddress2 = edit("edAddress2", 50);
    edPhone = edit("edPhone", 13);
    edCellPhone = edit("edCellPhone", 13);

    auto *idFilter = new KeyFilterValidator([this](QChar &k) { edContactIDKeyPress(k); }, &m_upperCase, this);
    auto *textFilter = new KeyFilterValidator([this](QChar &k) { edFullNameKeyPress(k); }, &m_upperCase, this);
    auto *phoneFilter = new KeyFilterValidator([this](QChar &k) { edPhoneKeyPress(k); }, &m_upperCase, this);
    edContactID->setValidator(idFilter);
    for (QLineEdit *e : {edCardID, edCardName, edFullName, edCompanyName, edAddress1, edAddress2})
        e->setValidator(textFilter);
    edPhone->setValidator(phoneFilter);
    edCellPhone->setValidator(phoneFilter);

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
    if (Key == QLatin1Char('\b') || Key == QLatin1Char('\t'))
        return;
    if (!(isAsciiLetterOrDigit(Key) || Key == QLatin1Char('-') || Key == QLatin1Char('.')))
        Key = QChar();
}

void TFormKontakUpdate::edFullNameKeyPress(QChar &Key)
{
    if (Key == QLatin1Char('\b') || Key == QLatin1Char('\t'))
        return;
    static const QString extra = QStringLiteral(" ,-./");
    if (!(isAsciiLetterOrDigit(Key) || extra.contains(Key)))
        Key = QChar();
}

void TFormKontakUpdate::edPhoneKeyPress(QChar &Key)
{
    if (Key == QLatin1Char('\b') || Key == QLatin1Char('\t'))
        return;
    const ushort u = Key.unicode();
    if (!((u >= '0' && u <= '9') || Key == QLatin1Char('-')))
        Key = QChar();
}

void TFormKontakUpdate::selectGroup(const QString &group)
{
    int i = cmbgroupid->findText(group, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A group renamed in the file since the contact was stored stays the contact's group.
    if (i < 0 && !group.isEmpty()) {
        cmbgroupid->addItem(group);
        i = cmbgroupid->count() - 1;
    }
    cmbgroupid->setCurrentIndex(i < 0 ? 0 : i);
}

void TFormKontakUpdate::LoadGroups()
{
    const QString current = cmbgroupid->currentText();
    const QStringList groups = KontakData::ReadGroups();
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
    m_upperCase = FormAppSeting && FormAppSeting->cbxCapitalEntri->isChecked();

    if (edOP->text() == QLatin1String("new")) {
        edContactID->setReadOnly(false);
        ClearForm();
        RunAction([&] { edContactID->setText(GET_NOMORID()); });
    } else {
        edContactID->setReadOnly(true);
        RunAction([&] {
            TSQLQuery *q = dmKuvo->sqKontak;
            auto field = [q](const char *name) { return q->FieldByName(QString::fromLatin1(name)).AsString(); };
            setStoredText(edContactID, field("contactid"));
            setStoredText(edCardID, field("cardid"));
            setStoredText(edCardName, field("cardname"));
            setStoredText(edFullName, field("contactname"));
            setStoredText(edCompanyName, field("companyname"));
            setStoredText(edAddress1, field("address1"));
            setStoredText(edAddress2, field("address2"));
            setStoredText(edPhone, field("ofcphone"));
            setStoredText(edCellPhone, field("cellphone"));
            selectGroup(field("groupid"));
        });
    }
    edCardID->setFocus();
}

void TFormKontakUpdate::bbtnSimpanClick()
{
    const KontakRecord r = Record();
    // Blanks alone are no name and no card number.
    if (r.contactid.isEmpty() || r.contactname.trimmed().isEmpty() || r.cardid.trimmed().isEmpty())
        return;

    if (edOP->text() != QLatin1String("new")) {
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
    if (!RunAction([&] {
            deleted = KontakData::IsDeleted(r.contactid);
            active = !deleted && KontakData::IsActive(r.contactid);
        }))
        return;

    if (deleted) {
        if (!OfferRevive([&] { KontakData::Revive(r.contactid); }))
            return;
        RunAction([&] { FormKontak->GotoContact(r.contactid); });
        ModalResult = mrOk;
        Close();
        return;
    }

    if (active) {
        Dialogs::warning(QStringLiteral("Data ditolak, ada kode yang sama"));
        return;
    }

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
    FormKontakKategori->ShowModal();
}
