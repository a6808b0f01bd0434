#pragma once
// The contact list: browsed, searched and kept from the main menu, and the contact picker of
// the windows that need a customer or supplier.
#include "platform/kform.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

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

    // One field written back into a caller; a field with a handler runs it once when its
    // text changed, as if the user had typed it.
    struct PickWrite
    {
        const char *field;
        QString value;
        const char *handler = nullptr;
    };
    // The caller window is found by its name: core reaches the windows above it by names.
    static void WriteBack(const char *callerName, const QList<PickWrite> &writes);
    static void WriteBack(QWidget *caller, const QList<PickWrite> &writes);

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followCursor();
    QueryModel *m_model;
};

extern TFormKontak *FormKontak;
