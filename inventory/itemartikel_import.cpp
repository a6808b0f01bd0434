#include "inventory/itemartikel_import.h"

TFormItemArtikel_Import *FormItemArtikel_Import = nullptr;

TFormItemArtikel_Import::TFormItemArtikel_Import(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikel_Import"), parent)
{
}
