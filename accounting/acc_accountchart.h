#pragma once
// "Daftar Akun": the chart of accounts as a list (add, correct, delete, search) and the account
// picker of the manual journal and the general ledger.
#include "platform/kform.h"

#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTableView>
#include <functional>

class QueryModel;

class TFormDaftarAkun : public KForm
{
    Q_OBJECT
public:
    explicit TFormDaftarAkun(QWidget *parent = nullptr);

    QMenuBar *MainMenu1;
    QMenu *MenuData;
    QAction *MenuTambah, *MenuKoreksi, *MenuHapus, *MenuCetak, *MenuCari, *MenuPilih;
    QTableView *DBGrid1;
    // Hidden: the caller tag written by the window that opened the picker.
    QLineEdit *edCallerID;

    enum { colKode, colNama, colLabel, colTrx, colEdt };

    // What a caller does to use the picker: tag, Pilih on, Data off, shown (not modal).
    void ShowPicker(const QString &tag);

    // What "Pilih" does with the picked account, by the caller's tag ("jurnalentri_kode1" to
    // "jurnalentri_kode6", "generalledger"); the shell wires the callers at start. Any other tag
    // picks nothing and the list stays open.
    QHash<QString, std::function<void(const QString &code, const QString &label)>> Callers;

    // Moves the list (query and grid) to an account, ignoring case; false when it is not listed.
    bool GotoAccount(const QString &code);
    // The grid's row becomes the shared query's current record; false when the chart is empty.
    bool SyncCursor();
    bool DataEnabled() const { return MenuData->menuAction()->isEnabled(); }

    void FormShow() override;

public slots:
    void MenuTambahClick();
    void MenuKoreksiClick();
    void MenuHapusClick();
    void MenuCariClick();
    void MenuPilihClick();
    void MenuCetakClick();
    void DBGrid1KeyUp(int key);
    void DBGrid1DblClick();
    void FormCreate();
    void FormResize();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureModel();
    void followCursor();
    QueryModel *m_model = nullptr;
};

extern TFormDaftarAkun *FormDaftarAkun;
