/*
 * Loads a report template with the shop identity taken from the settings window's fields, and
 * switches a report to the configured report printer.
 */
#include "core/shopreport.h"
#include "core/appseting.h"
#include "platform/printer.h"
#include "platform/report.h"

namespace ShopReport {

bool Load(KReport &report, const QString &templateFile)
{
    report.Title = QStringLiteral("Kuvo");
    return report.LoadFromFile(templateFile)
        && report.setText(QStringLiteral("memo1"), FormAppSeting->edCompanyName->text())
        && report.setText(QStringLiteral("memo2"), FormAppSeting->edCompanyAddress->text())
        && report.setText(QStringLiteral("memo3"), FormAppSeting->edCompanyInfo3->text());
}

KReport *Renew(KReport *&report, const QString &templateFile)
{
    // The old report is deleted and the pointer always gets a new object, so the caller keeps a
    // valid report even when loading fails.
    delete report;
    report = new KReport;
    return Load(*report, templateFile) ? report : nullptr;
}

bool ToReportPrinter(KReport &report)
{
    const QString printer = FormAppSeting->ReportPrinterName();
    // An empty setting, or the printer already in use, needs no switch and counts as success.
    if (printer.isEmpty() || Printer().printerName() == printer)
        return true;
    return report.selectPrinter(printer);
}

} // namespace ShopReport
