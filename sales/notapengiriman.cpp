/*
 * Builds the delivery note and the surat jalan of a sale as text lines and either shows them in
 * the document window or prints them. Each open first clears the text and the kept number. It then
 * reads the shipment and sale header through dmKuvo->sqAll and returns false, leaving both empty,
 * when the join finds no row. The sale's lines are read separately by number. Mode 1 prints at
 * once; any other mode shows the document. PrintNotaKirim prints whatever text the last open left.
 */
#include "sales/notapengiriman.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/doclines.h"
#include "core/docprint.h"

TFormNotaPengiriman *FormNotaPengiriman = nullptr;

namespace {

// The shipment fields of the header record.
DocLines::Shipment readShipment(TSQLQuery *q)
{
    // Reads each field from the current record of the header query.
    auto field = [q](const char *name) { return q->FieldByName(QString::fromLatin1(name)); };
    DocLines::Shipment k;
    k.nokirim = field("nokirim").AsString();
    k.tnumber = field("tnumber").AsString();
    k.tdate = field("tdate").AsDateTime();
    k.namakirim = field("namakirim").AsString();
    k.alamatkirim = field("alamatkirim").AsString();
    k.telpkirim = field("telpkirim").AsString();
    k.ketkirim = field("ketkirim").AsString();
    return k;
}

} // namespace

TFormNotaPengiriman::TFormNotaPengiriman(QWidget *parent)
    : TDocumentWindow(QStringLiteral("FormNotaPengiriman"), QStringLiteral("Nota Pengiriman"),
                      QStringLiteral("lbOpenNotaSuratJalan"), QStringLiteral("SURATJALAN"), parent)
{
    lbOpenNotaSuratJalan = kindLabel();
    resize(330, 560);
}

bool TFormNotaPengiriman::OpenNota(const QString &number, int mode)
{
    // Clearing first means a failed lookup leaves no earlier document to show or print.
    setText({});
    m_number.clear();
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select k.*, hi.* from transact_item hi, pengiriman k "
                                     "where hi.tnumber=k.tnumber and hi.tnumber=?"),
                      {number});
    // A sale without a shipment record gives no row.
    if (q->RecordCount() == 0)
        return false;
    DocLines::Shipment k = readShipment(q);
    k.lines = ReadSaleLines(number);
    setText(DocLines::DeliveryNote(ShopIdentity(), k, DocPrint::FeedLines()));
    // The number comes from the record, not from the argument; PrintNotaKirim uses it in the print
    // title.
    m_number = k.tnumber;

    // Mode 1 returns the print's result; other modes show the note 330 wide.
    if (mode == 1)
        return printOn(false);
    showDocument(QStringLiteral("NOTAKIRIM"), 330, false);
    return true;
}

bool TFormNotaPengiriman::OpenSuratJalan(const QString &number, int mode)
{
    setText({});
    m_number.clear();
    TSQLQuery *q = dmKuvo->sqAll;
    // The shipment's columns come first: its tdate and tnumber win over the sale's.
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select k.*, hi.*, h.*, c.* from transact_item hi, pengiriman k, transact_hdr h, contacts c "
                                     "where hi.tnumber=k.tnumber and k.tnumber=h.tnumber and hi.tnumber=h.tnumber "
                                     "and h.tcust=c.contactid and hi.tnumber=?"),
                      {number});
    // A missing shipment, sale header or customer contact yields no row.
    if (q->RecordCount() == 0)
        return false;
    DocLines::Shipment k = readShipment(q);
    k.tcust = q->FieldByName(QStringLiteral("tcust")).AsString();
    k.operatorName = q->FieldByName(QStringLiteral("operator")).AsString();
    k.companyname = q->FieldByName(QStringLiteral("companyname")).AsString();
    k.lines = ReadSaleLines(number);
    // The closing text comes from the application settings memo, split into lines.
    setText(DocLines::SuratJalan(ShopIdentity(), k, DocLines::splitLines(FormAppSeting->memoSuratJalan->toPlainText()),
                                 DocPrint::FeedLines()));
    m_number = k.tnumber;

    if (mode == 1)
        return printOn(true);
    // The surat jalan is shown 850 wide.
    showDocument(QStringLiteral("SURATJALAN"), 850, true);
    return true;
}

bool TFormNotaPengiriman::PrintNotaKirim(const QString &fontName, int fontSize)
{
    return DocPrint::PrintLines(Lines(), QStringLiteral("Kuvo - NOTA ") + m_number, fontName, fontSize, false);
}

void TFormNotaPengiriman::Button1Click()
{
    // Opens the typed number for display; a false result leaves the window empty.
    RunAction([this] { OpenNota(edtNumber->text(), 0); });
}
