#pragma once
#include "platform/kform.h"

class TFormPengiriman : public KForm
{
    Q_OBJECT
public:
    explicit TFormPengiriman(QWidget *parent = nullptr);
};

extern TFormPengiriman *FormPengiriman;
