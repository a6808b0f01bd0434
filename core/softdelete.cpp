#include "core/softdelete.h"
#include "core/datamodule.h"
#include "platform/dialogs.h"

bool OfferRevive(const std::function<void()> &revive)
{
    if (!Dialogs::ask(QStringLiteral("Konfirmasi"),
                      QStringLiteral("Data ditolak karena sudah pernah digunakan dan dihapus. Akan diaktivkan kembali?")))
        return false;
    const bool revived = RunAction([&] {
        WriteGuard g;
        revive();
        g.commit();
    });
    // Announced only once it is stored.
    if (revived)
        Dialogs::info(QStringLiteral("Kode/data sudah aktiv dan siap digunakan kembali"));
    return revived;
}
