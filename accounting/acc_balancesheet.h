#pragma once
#include "platform/kform.h"

class TFormAccBalanceSheet : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccBalanceSheet(QWidget *parent = nullptr);
};

extern TFormAccBalanceSheet *FormAccBalanceSheet;
