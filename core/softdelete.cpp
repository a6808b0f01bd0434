/*
 * Builds the condition that keeps a table's rows not marked deleted, the same for each table, and
 * offers to revive a deleted record with one committed write.
 */
#include "core/softdelete.h"
#include "core/datamodule.h"
#include "platform/dialogs.h"

namespace Live {

namespace {
QString notDeleted(QStringView table)
{
    const QString status = QStringLiteral("status<>'*'");
    // With an empty view the bare condition is returned, for statements that name the table only
    // once.
    return table.isEmpty() ? status : table.toString() + QLatin1Char('.') + status;
}
} // namespace

QString Goods(QStringView table)
{
    return notDeleted(table);
}

QString Contacts(QStringView table)
{
    return notDeleted(table);
}

QString StockChanges(QStringView table)
{
    return notDeleted(table);
}

QString Sales(QStringView table)
{
    return notDeleted(table);
}

QString SaleLines(QStringView table)
{
    return notDeleted(table);
}

} // namespace Live

bool OfferRevive(const std::function<void()> &revive)
{
    // Declining writes nothing and returns false, leaving the record deleted.
    if (!Dialogs::ask(QStringLiteral("Konfirmasi"),
                      QStringLiteral("Data ditolak karena sudah pernah digunakan dan dihapus. Akan diaktivkan kembali?")))
        return false;
    const bool revived = RunAction([&] {
        // The commit comes only after revive returns, so an exception thrown inside revive never
        // reaches it.
        WriteGuard g;
        revive();
        g.commit();
    });
    // Announced only once it is stored.
    if (revived)
        Dialogs::info(QStringLiteral("Kode/data sudah aktiv dan siap digunakan kembali"));
    return revived;
}
