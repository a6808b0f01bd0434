#include "inventory/printbarcode.h"

TFormPrintBarcode *FormPrintBarcode = nullptr;

TFormPrintBarcode::TFormPrintBarcode(QWidget *parent)
    : KForm(QStringLiteral("FormPrintBarcode"), parent)
{
}
