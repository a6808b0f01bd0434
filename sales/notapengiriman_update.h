#pragma once
#include "platform/kform.h"

class TFormPengirimanUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormPengirimanUpdate(QWidget *parent = nullptr);
};

extern TFormPengirimanUpdate *FormPengirimanUpdate;
