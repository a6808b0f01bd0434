#pragma once
#include "platform/kform.h"

class TFormKontakKategori : public KForm
{
    Q_OBJECT
public:
    explicit TFormKontakKategori(QWidget *parent = nullptr);
};

extern TFormKontakKategori *FormKontakKategori;
