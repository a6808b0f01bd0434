/*
 * The shipment editor dialog. It builds upper-case entry fields, then on show prepares one of two
 * things by the mode text in edOP: a new shipment (a previewed number, today's date, an empty
 * recipient) or a correction of the row the list has already filled in. Saving does nothing unless
 * Roles::ManagerOrAdmin() holds. A new shipment is refused when its sale number already has one;
 * otherwise it is appended inside a write with its number counted again. A correction updates the
 * stored row of that sale number. Either save then reloads the shipments list through its open
 * button when the list exists.
 */
#include "sales/notapengiriman_update.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/roles.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "sales/pengiriman.h"
#include "sales/simpanbayar.h"

#include <QFont>
#include <QGridLayout>
#include <QLocale>
#include <stdexcept>

TFormPengirimanUpdate *FormPengirimanUpdate = nullptr;

TFormPengirimanUpdate::TFormPengirimanUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormPengirimanUpdate"), parent)
{
    setWindowTitle(QStringLiteral("Kiriman - Baru"));
    auto edit = [&](const char *name, int maxLength) {
        // Upper-case entry without control characters, typed or pasted; the columns' lengths.
        auto *e = named(new QLineEdit(this), name);
        Field::Text(e, Field::Printable(), maxLength, Field::Always());
        return e;
    };

    // The heading shows the shipment number; FormShow and save rewrite it.
    lbnotakirim = named(new QLabel(QStringLiteral("Nota Kirim No. "), this), "lbnotakirim");
    QFont large = lbnotakirim->font();
    large.setPointSize(large.pointSize() + 5);
    large.setBold(true);
    lbnotakirim->setFont(large);
    edtnumber = edit("edtnumber", 15);
    // Read-only: the date changes only through the calendar opened by double-click.
    edTglKirim = named(new QLineEdit(this), "edTglKirim");
    edTglKirim->setReadOnly(true);
    edTglKirim->setMaximumWidth(120);
    edNamaKirim = edit("edNamaKirim", 40);
    edAlamatKirim = edit("edAlamatKirim", 100);
    edTelpKirim = edit("edTelpKirim", 25);
    edKetKirim = edit("edKetKirim", 100);
    // Hidden carriers of the shipment number and the mode, filled by the list before ShowModal.
    edNoPengiriman = named(new QLineEdit(this), "edNoPengiriman");
    edOP = named(new QLineEdit(this), "edOP");
    edNoPengiriman->hide();
    edOP->hide();
    bbtnSimpan = named(new QPushButton(QStringLiteral("Simpan"), this), "bbtnSimpan");

    auto *lay = new QGridLayout(this);
    int row = 0;
    lay->addWidget(lbnotakirim, row++, 0, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("No. Trx. :"), this), row, 0);
    lay->addWidget(edtnumber, row++, 1);
    lay->addWidget(new QLabel(QStringLiteral("Tgl. :"), this), row, 0);
    lay->addWidget(edTglKirim, row++, 1);
    lay->addWidget(new QLabel(QStringLiteral("DIKIRIM KEPADA :"), this), row++, 0, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Nama :"), this), row, 0);
    lay->addWidget(edNamaKirim, row++, 1);
    lay->addWidget(new QLabel(QStringLiteral("Alamat :"), this), row, 0);
    lay->addWidget(edAlamatKirim, row++, 1);
    lay->addWidget(new QLabel(QStringLiteral("Telepon :"), this), row, 0);
    lay->addWidget(edTelpKirim, row++, 1);
    lay->addWidget(new QLabel(QStringLiteral("Ket. :"), this), row, 0);
    lay->addWidget(edKetKirim, row++, 1);
    lay->addWidget(bbtnSimpan, row++, 1, Qt::AlignRight);
    lay->addWidget(edNoPengiriman, row, 0);
    lay->addWidget(edOP, row, 1);
    lay->setColumnStretch(1, 1);

    connect(bbtnSimpan, &QPushButton::clicked, this, &TFormPengirimanUpdate::bbtnSimpanClick);
    OnDoubleClick(edTglKirim, [this] { edTglKirimDblClick(); });

    // Starts at today; FormShow resets it for each new shipment, and a correction takes the stored
    // date.
    CalendarDialog1 = QDate::currentDate();
    // Width fixed at 460, height at what the layout asks for.
    setFixedSize(460, sizeHint().height());
}

std::optional<QDateTime> TFormPengirimanUpdate::ReadDate(const QString &text)
{
    // Surrounding blanks are ignored, so the first blank found below is the one between date and
    // time.
    const QString t = text.trimmed();
    QDate d = Dates::FromShortText(t);
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    // A date followed by its time.
    const int blank = t.indexOf(QLatin1Char(' '));
    // Reached only when the whole text is no date; both the part before the first blank and the
    // short-format time after it must be valid, otherwise the result is empty.
    if (blank > 0) {
        d = Dates::FromShortText(t.left(blank));
        const QTime time = QLocale().toTime(t.mid(blank + 1).trimmed(), QLocale::ShortFormat);
        if (d.isValid() && time.isValid())
            return QDateTime(d, time);
    }
    return std::nullopt;
}

void TFormPengirimanUpdate::FormShow()
{
    if (edOP->text() == QLatin1String("new")) {
        // Inside the action, a database error is reported and edNoPengiriman keeps its earlier
        // text. The number here is only a preview, since save counts it again.
        RunAction([this] { edNoPengiriman->setText(NextShipmentNumber(FormAppSeting->StationPrefix())); });
        lbnotakirim->setText(QStringLiteral("Nota Kirim No. ") + edNoPengiriman->text());
        edtnumber->clear();
        // A correction sets this field read-only, so a new shipment must make it editable again.
        edtnumber->setReadOnly(false);
        CalendarDialog1 = QDate::currentDate();
        edTglKirim->setText(Dates::ShortText(CalendarDialog1));
        for (QLineEdit *e : {edNamaKirim, edAlamatKirim, edTelpKirim, edKetKirim})
            e->clear();
        edtnumber->setFocus();
    } else {
        lbnotakirim->setText(QStringLiteral("Nota Kirim No. ") + edNoPengiriman->text());
        edNamaKirim->setFocus();
    }
}

void TFormPengirimanUpdate::edTglKirimDblClick()
{
    // Lets the user pick the shipping date into CalendarDialog1 and edTglKirim.
    ChooseDate(CalendarDialog1, edTglKirim);
}

void TFormPengirimanUpdate::bbtnSimpanClick()
{
    // Database errors and the invalid-date exception thrown by save are reported by the action
    // instead of leaving the slot.
    RunAction([this] { save(); });
}

void TFormPengirimanUpdate::save()
{
    // Other roles get no message; the click is simply ignored.
    if (!Roles::ManagerOrAdmin())
        return;
    const QString T = edtnumber->text();
    if (T.isEmpty()) {
        Dialogs::warning(QStringLiteral("Silahkan masukkan No. Trx."));
        edtnumber->setFocus();
        return;
    }
    const bool fresh = edOP->text() == QLatin1String("new");
    TSQLQuery *q = dmKuvo->sqAll;
    // Lookup by sale number serves both paths: a new shipment needs no row, a correction needs
    // one.
    dmKuvo->OpenQuery(q, QStringLiteral("select * from pengiriman where tnumber=? limit 0,1"), {T});
    if (fresh) {
        if (!q->IsEmpty()) {
            Dialogs::warning(QStringLiteral("Sudah ada data dengan no.trx ") + T);
            return;
        }
        WriteGuard g;
        // Counted again inside the write: a shipment stored since the editor opened (a
        // delivered sale) cannot collide with this one.
        const QString nokirim = NextShipmentNumber(FormAppSeting->StationPrefix());
        // Opens the table on at most one row only to get a dataset with pengiriman's columns to
        // append to.
        dmKuvo->OpenQuery(q, QStringLiteral("select * from pengiriman limit 0,1"));
        q->Append();
        q->SetField(QStringLiteral("nokirim"), nokirim);
        q->SetField(QStringLiteral("tnumber"), T);
        // The new shipment's date comes from CalendarDialog1 at midnight, not from the text in
        // edTglKirim.
        q->SetField(QStringLiteral("tdate"), QDateTime(CalendarDialog1, QTime(0, 0)));
        q->SetField(QStringLiteral("namakirim"), edNamaKirim->text());
        q->SetField(QStringLiteral("alamatkirim"), edAlamatKirim->text());
        q->SetField(QStringLiteral("telpkirim"), edTelpKirim->text());
        q->SetField(QStringLiteral("ketkirim"), edKetKirim->text());
        // Status, car number and driver name start empty.
        q->SetField(QStringLiteral("status"), QString());
        q->SetField(QStringLiteral("nomobil"), QString());
        q->SetField(QStringLiteral("namasupir"), QString());
        q->Post();
        g.commit();
        // Shows the number actually stored, which can differ from the preview FormShow displayed.
        edNoPengiriman->setText(nokirim);
        lbnotakirim->setText(QStringLiteral("Nota Kirim No. ") + nokirim);
        // Reloads the list so the new row appears there.
        if (FormPengiriman)
            FormPengiriman->bbtnBukaClick();
        ModalResult = mrOk;
        Close();
        return;
    }

    if (q->IsEmpty()) {
        Dialogs::warning(QStringLiteral("Tidak ada data dengan no.trx ") + T);
        return;
    }
    // The update is keyed by the shipment number stored for this sale, not by the hidden
    // edNoPengiriman.
    const QString nokirim = q->FieldByName(QStringLiteral("nokirim")).AsString();
    // In a correction the date text comes from the list cell or the calendar, so it is parsed back
    // here; unreadable text aborts the save before any write.
    const auto date = ReadDate(edTglKirim->text());
    if (!date)
        throw std::runtime_error(
            QStringLiteral("\"%1\" bukan tanggal yang sah").arg(edTglKirim->text()).toStdString());
    WriteGuard g;
    // Every correction also empties status, car number and driver name.
    dmKuvo->ExecQuery(q,
                      QStringLiteral("update pengiriman set tdate=?, namakirim=?, alamatkirim=?, telpkirim=?, ketkirim=?, "
                                     "status='', nomobil='', namasupir='' where nokirim=?"),
                      {*date, edNamaKirim->text(), edAlamatKirim->text(), edTelpKirim->text(), edKetKirim->text(), nokirim});
    g.commit();
    // Unlike a new shipment, the dialog stays open after a correction.
    Dialogs::info(QStringLiteral("Berhasil memperbarui data no.trx ") + T);
    if (FormPengiriman)
        FormPengiriman->bbtnBukaClick();
}
