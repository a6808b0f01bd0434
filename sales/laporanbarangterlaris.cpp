#include "sales/laporanbarangterlaris.h"

TFormBarangTerlaris *FormBarangTerlaris = nullptr;

TFormBarangTerlaris::TFormBarangTerlaris(QWidget *parent)
    : KForm(QStringLiteral("FormBarangTerlaris"), parent)
{
}
