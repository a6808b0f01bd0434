#pragma once
#include "platform/kform.h"

class TFormAccLabaRugi : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccLabaRugi(QWidget *parent = nullptr);
};

extern TFormAccLabaRugi *FormAccLabaRugi;
