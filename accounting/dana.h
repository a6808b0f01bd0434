#pragma once
#include "platform/kform.h"

class TFormDana : public KForm
{
    Q_OBJECT
public:
    explicit TFormDana(QWidget *parent = nullptr);
};

extern TFormDana *FormDana;
