#pragma once
#include "platform/kform.h"

class TFormDaftarAkun : public KForm
{
    Q_OBJECT
public:
    explicit TFormDaftarAkun(QWidget *parent = nullptr);
};

extern TFormDaftarAkun *FormDaftarAkun;
