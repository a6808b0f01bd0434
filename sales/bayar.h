#pragma once
#include "platform/kform.h"

class TFormBayar : public KForm
{
    Q_OBJECT
public:
    explicit TFormBayar(QWidget *parent = nullptr);
};

extern TFormBayar *FormBayar;
