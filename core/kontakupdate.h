#pragma once
// The contact editor: adds ("new") or corrects ("edit") one contact of the contact list.
#include "platform/kform.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// One contact as the editor writes it.
struct KontakRecord
{
    QString contactid, cardid, cardname, contactname, companyname, address1, address2, ofcphone, cellphone,
        groupid;
};

namespace KontakData {
// Proposed id of a new contact: two year digits + the count of all contact rows, five digits.
QString ProposeId(const QDate &today);
void Insert(const KontakRecord &r);
void Update(const KontakRecord &r);
// Status of a contact id: whether a deleted row holds it exactly, whether an active one holds
// it in any case.
bool IsDeleted(const QString &id);
bool IsActive(const QString &id);
void Revive(const QString &id);
// The lines of the customer-group file as they stand; throws when it cannot be read.
QStringList ReadGroups();
// Group names are stored in columns of 15 characters.
inline constexpr int kGroupNameLength = 15;
// What makes the lines unusable as a group file (fewer than needed, a line of the first six that
// is no printable text of at most 15 characters, a name that is empty), as the Indonesian
// sentence naming the file; empty when they are usable. found: a problem already known.
QString GroupFileProblem(const QStringList &lines, int needed, const QString &found = QString());
// The first six lines of the group file, checked; throws the problem's sentence.
QStringList ReadGroupFile(int needed);
} // namespace KontakData

class TFormKontakUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormKontakUpdate(QWidget *parent = nullptr);

    QLineEdit *edContactID, *edCardID, *edCardName, *edFullName, *edCompanyName, *edAddress1, *edAddress2, *edPhone,
        *edCellPhone;
    QLabel *lbCardHint;
    QComboBox *cmbgroupid;
    QPushButton *bbtnUpdateGroupID, *bbtnSimpan;
    // Hidden mode field: "new" or "edit".
    QLineEdit *edOP;

    void FormShow() override;
    QString GET_NOMORID();
    // Refills the group list from the customer-group file, keeping the chosen group when it is
    // still listed.
    void LoadGroups();
    KontakRecord Record() const;

public slots:
    void ClearForm();
    void edContactIDKeyPress(QChar &Key);
    void edFullNameKeyPress(QChar &Key);
    void edPhoneKeyPress(QChar &Key);
    void bbtnSimpanClick();
    void bbtnUpdateGroupIDClick();

private:
    void selectGroup(const QString &group);
    bool m_upperCase = false;
};

extern TFormKontakUpdate *FormKontakUpdate;
