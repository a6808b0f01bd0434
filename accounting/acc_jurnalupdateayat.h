#pragma once
#include "platform/kform.h"

class TFormAccJurnalUpdateAyat : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccJurnalUpdateAyat(QWidget *parent = nullptr);
};

extern TFormAccJurnalUpdateAyat *FormAccJurnalUpdateAyat;
