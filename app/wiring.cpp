/*
 * Ties windows together at start-up by filling their callbacks, caller tables and signal
 * connections with lambdas that write into other global windows. Each picker (item list, contact
 * list, account list) keeps a Callers table from a tag to a handler, and the handler fills the
 * window that tag belongs to. WireForms has to run after every window exists. connect and the
 * ledger handlers read the global pointers at wiring time, while the other lambdas read them each
 * time they run.
 */
#include "app/wiring.h"
#include "accounting/acc_accountchart.h"
#include "accounting/acc_bukukontak.h"
#include "accounting/acc_gl.h"
#include "accounting/acc_hutang.h"
#include "accounting/acc_jurnal.h"
#include "accounting/acc_jurnalupdateayat.h"
#include "accounting/acc_piutang.h"
#include "accounting/dana_update.h"
#include "app/main.h"
#include "core/appseting.h"
#include "core/kontak.h"
#include "core/login.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdatestok.h"
#include "inventory/itemartikelupdateunitqty.h"
#include "sales/laporan_penjualanriwayat.h"
#include "sales/laporanpenjualanperiodik.h"
#include "sales/notatransaksi.h"
#include "sales/penjualan.h"

namespace {

void wireCounter()
{
    // Each operator the login reports is written into the counter's operator edit.
    QObject::connect(FormLogin, &TFormLogin::operatorChanged, FormPenjualan->edtoperator, &QLineEdit::setText);
    // Screen y of the toolbar strip's bottom edge: a strip at global y 80 and 40 high gives 120.
    // Empty while the main window is hidden.
    FormPenjualan->CommandsBottom = []() -> std::optional<int> {
        if (!FormMain->isVisible())
            return std::nullopt;
        return FormMain->Panel1->mapToGlobal(QPoint(0, FormMain->Panel1->height())).y();
    };

    FormItemArtikel->Callers.insert(QStringLiteral("PENJUALAN"), [](const QString &code) {
        // With no current row (-1) the picked code is dropped.
        const int row = FormPenjualan->sgridData->currentRow();
        if (row >= 0) {
            FormPenjualan->setCell(row, TFormPenjualan::colKode, code);
            // The Enter runs the same handling as a code typed by hand.
            FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
        }
    });
    FormItemArtikelUpdateUnitQty->FillCounterLine = [](const QString &qty, const QString &note) {
        const int row = FormPenjualan->sgridData->currentRow();
        // Row 0 is never filled. The row is returned either way, so the caller can tell whether
        // anything was written.
        if (row >= 1) {
            FormPenjualan->setCell(row, TFormPenjualan::colJml, qty);
            FormPenjualan->setCell(row, TFormPenjualan::colCatatan, note);
        }
        return row;
    };
    FormItemArtikelUpdateUnitQty->FocusCounterLine = [](int row) {
        QTableWidget *grid = FormPenjualan->sgridData;
        if (row >= 1)
            grid->setCurrentCell(row, TFormPenjualan::colJml);
        // The grid takes focus even when no line was filled.
        grid->setFocus();
    };
}

void wireItemList()
{
    // The item order read from the settings becomes the item list's edUrut.
    QObject::connect(FormAppSeting, &TFormAppSeting::itemOrderRead, FormItemArtikel->edUrut, &QLineEdit::setText);

    FormItemArtikel->Callers.insert(QStringLiteral("LAPPENJUALAN_PERIODIK"), [](const QString &code) {
        FormLaporanPenjualanPeriodik->leditemartikel->setText(code);
        // The click reloads the periodic report for the picked item.
        FormLaporanPenjualanPeriodik->bbtnBuka->click();
    });
}

void wireContactPicker()
{
    using Picked = TFormKontak::Picked;
    auto &callers = FormKontak->Callers;
    callers.insert(QStringLiteral("PENJUALAN"), [](const Picked &c) {
        // Here the id goes through WriteField together with the window's change handler, while the
        // name and shipping fields are set directly.
        TFormKontak::WriteField(FormPenjualan->edPelanggan, c.id, [] { FormPenjualan->edPelangganChange(); });
        FormPenjualan->edPalangganCompany->setText(c.name);
        FormPenjualan->edNamaKirim->setText(c.contactName);
        FormPenjualan->edAlamatKirim->setText(c.address1);
        FormPenjualan->edTelpKirim->setText(c.cellphone);
    });
    callers.insert(QStringLiteral("PERBARUISTOK"), [](const Picked &c) {
        FormItemArtikelUpdateStok->edkontak->setText(c.id);
        FormItemArtikelUpdateStok->ednamakontak->setText(c.name);
    });
    callers.insert(QStringLiteral("DANA"), [](const Picked &c) {
        TFormKontak::WriteField(FormDanaUpdate->edcontactid, c.id, [] { FormDanaUpdate->edcontactidChange(); });
        FormDanaUpdate->edcontactname->setText(c.name);
    });
    callers.insert(QStringLiteral("JURNALENTRI"), [](const Picked &c) {
        FormAccJurnalUpdateAyat->edkontak->setText(c.id);
        FormAccJurnalUpdateAyat->edKontakNama->setText(c.name);
    });
    // The receivables and payables ledgers: the picked contact filters the book.
    const auto ledger = [](TFormAccBukuKontak *book) {
        // Each book pointer is captured at wiring time, so FormAccPiutang and FormAccHutang must
        // already exist when this runs.
        return [book](const Picked &c) {
            TFormKontak::WriteField(book->edFilter, c.id, [book] { book->edFilterChange(); });
            book->edNamaKontak->setText(c.name);
        };
    };
    callers.insert(QStringLiteral("PIUTANG"), ledger(FormAccPiutang));
    callers.insert(QStringLiteral("HUTANG"), ledger(FormAccHutang));
    callers.insert(QStringLiteral("RIWAYATJUAL"), [](const Picked &c) {
        TFormKontak::WriteField(FormRiwayatPenjualan->leCari, c.id, [] { FormRiwayatPenjualan->leCariChange(); });
        FormRiwayatPenjualan->edcontactname->setText(c.name);
    });
}

void wireAccountPicker()
{
    auto &callers = FormDaftarAkun->Callers;
    // The manual journal's lines, one tag each.
    for (int i = 0; i < TFormAccJurnalUpdateAyat::kLines; ++i) {
        // Tags are 1-based while the arrays are 0-based: i = 0 gives "jurnalentri_kode1", which
        // fills edKode[0].
        const QString tag = QStringLiteral("jurnalentri_kode") + QString::number(i + 1);
        callers.insert(tag, [i](const QString &code, const QString &label) {
            TFormAccJurnalUpdateAyat *journal = FormAccJurnalUpdateAyat;
            journal->edKode[i]->setText(code);
            journal->edNamaAkun[i]->setText(label);
            // Its enter handler shows the raw debit edit.
            journal->activateWindow();
            journal->edDebetView[i]->setFocus(Qt::OtherFocusReason);
        });
    }
    callers.insert(QStringLiteral("generalledger"), [](const QString &code, const QString &label) {
        FormAccGL->edacc_no->setText(code);
        // The title is built from the edit just written, so code 1110 with label L reads "1110 /
        // L".
        FormAccGL->PanelTitle->setText(FormAccGL->edacc_no->text() + QStringLiteral(" / ") + label);
        // The ledger reloads for the account.
        FormAccGL->bbtnBuka->click();
    });
}

void wireJournalList()
{
    FormAccJurnal->OpenReference = [](const QString &reference) {
        FormNotaTransaksi->edtNumber->setText(reference);
        // The reference is shown in the receipt window's number edit and then opened.
        FormNotaTransaksi->OpenNota(reference, 0);
    };
}

} // namespace

void WireForms()
{
    // The five steps fill distinct tags and callbacks, so none of them overwrites another.
    wireCounter();
    wireItemList();
    wireContactPicker();
    wireAccountPicker();
    wireJournalList();
}
