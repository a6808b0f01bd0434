#pragma once
#include "platform/kform.h"

class TFormAccKasBank : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccKasBank(QWidget *parent = nullptr);
};

extern TFormAccKasBank *FormAccKasBank;
