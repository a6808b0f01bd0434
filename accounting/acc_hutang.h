#pragma once
#include "platform/kform.h"

class TFormAccHutang : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccHutang(QWidget *parent = nullptr);
};

extern TFormAccHutang *FormAccHutang;
