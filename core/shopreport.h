#pragma once
// What every report window's print shares: the report's job title "Kuvo", its template read
// again from the working folder, "memo1" to "memo3" the shop identity of the settings, and the
// switch to the report printer of the settings.
#include <QString>

class KReport;

namespace ShopReport {
// Loads the template into the report and fills the shop identity; false when a step failed
// (the report has shown it).
bool Load(KReport &report, const QString &templateFile);
// A new report in place of the window's last one, loaded as above; null when a step failed.
KReport *Renew(KReport *&report, const QString &templateFile);
// Switches the report to the report printer of the settings (the installed printer at the
// position of its chosen entry) when that is not the printer in use; false when it failed.
bool ToReportPrinter(KReport &report);
}
