#pragma once
#include "platform/kform.h"

class TFormItemArtikelUpdateUnitQty : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikelUpdateUnitQty(QWidget *parent = nullptr);
};

extern TFormItemArtikelUpdateUnitQty *FormItemArtikelUpdateUnitQty;
