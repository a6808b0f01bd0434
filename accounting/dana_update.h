#pragma once
#include "platform/kform.h"

class TFormDanaUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormDanaUpdate(QWidget *parent = nullptr);
};

extern TFormDanaUpdate *FormDanaUpdate;
