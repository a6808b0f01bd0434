/*
 * Receivables window: the contact ledger set up for receivables, with its name, title, layout and
 * eight column widths.
 */
#include "accounting/acc_piutang.h"

TFormAccPiutang *FormAccPiutang = nullptr;

TFormAccPiutang::TFormAccPiutang(QWidget *parent)
    : TFormAccBukuKontak({Statements::Ledger::Receivables, "FormAccPiutang", "PIUTANG", "acc_hupiutg.lrf",
                          {64, 94, 73, 163, 74, 74, 79, 64}},
                         parent)
{
}
