#include "core/kontakkategori.h"

TFormKontakKategori *FormKontakKategori = nullptr;

TFormKontakKategori::TFormKontakKategori(QWidget *parent)
    : KForm(QStringLiteral("FormKontakKategori"), parent)
{
}
