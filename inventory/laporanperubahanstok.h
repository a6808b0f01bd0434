#pragma once
#include "platform/kform.h"

class TFormLaporanPerubahanStok : public KForm
{
    Q_OBJECT
public:
    explicit TFormLaporanPerubahanStok(QWidget *parent = nullptr);
};

extern TFormLaporanPerubahanStok *FormLaporanPerubahanStok;
