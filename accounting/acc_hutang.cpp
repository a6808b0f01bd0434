/*
 * Payables window: the shared contact-ledger form with the Payables ledger, the "HUTANG" caption,
 * its report file and eight column widths.
 */
#include "accounting/acc_hutang.h"

TFormAccHutang *FormAccHutang = nullptr;

TFormAccHutang::TFormAccHutang(QWidget *parent)
    : TFormAccBukuKontak({Statements::Ledger::Payables, "FormAccHutang", "HUTANG", "acc_piutg.lrf",
                          {64, 92, 73, 155, 74, 74, 79, 179}},
                         parent)
{
}
