#pragma once
#include "platform/kform.h"

class TFormAccGL : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccGL(QWidget *parent = nullptr);
};

extern TFormAccGL *FormAccGL;
