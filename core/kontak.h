#pragma once
// The contact list: browsed, searched and kept from the main menu, and the contact picker of
// the windows that need a customer or supplier.
#include "platform/kform.h"

#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <functional>

class QueryModel;

class TFormKontak : public KForm
{
    Q_OBJECT
public:
    explicit TFormKontak(QWidget *parent = nullptr);

    QMenuBar *MainMenu1;
    QMenu *MenuData;
    QAction *MenuTambahBaru, *MenuKoreksi, *MenuHapus, *MenuCari, *MenuPilih;
    QTableView *DBGrid1;
    // Hidden: the caller tag a picker caller writes before showing the list.
    QLineEdit *edCallerID;
    // Sort field of the shared contact list.
    QLineEdit *edUrut;

    // Name a contact is shown by: its company when that is long enough, else its contact name.
    // The picker takes the company from two characters on; the callers' own lookups from three.
    static constexpr int kPickerCompanyMin = 2, kLookupCompanyMin = 3;
    static QString DisplayName(const QString &companyName, const QString &contactName, int companyMin = kPickerCompanyMin);

    // The contact "Pilih" hands to its caller; name is its DisplayName.
    struct Picked
    {
        QString id, name, contactName, address1, cellphone;
    };
    // What "Pilih" does with the picked contact, by the caller's tag. The callers sit above
    // core; the shell wires them at start.
    QHash<QString, std::function<void(const Picked &)>> Callers;
    // Writes a picked value into a caller's field. With a change handler, a changed text runs it
    // once, as typing it would; the same text again runs nothing.
    static void WriteField(QLineEdit *field, const QString &value, const std::function<void()> &changed = {});

    // Moves the list (query and grid) to a contact, ignoring case; false when it is not listed.
    bool GotoContact(const QString &id);
    // The grid's row becomes the shared query's current record; false when the list is empty.
    bool SyncCursor();

public slots:
    void MenuTambahBaruClick();
    void MenuKoreksiClick();
    void MenuHapusClick();
    void MenuCariClick();
    void MenuPilihClick();
    void DBGrid1DblClick();
    void DBGrid1KeyUp(int key);

private:
    void followCursor();
    QueryModel *m_model;
};

extern TFormKontak *FormKontak;
