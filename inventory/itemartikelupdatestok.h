#pragma once
#include "platform/kform.h"

class TFormItemArtikelUpdateStok : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikelUpdateStok(QWidget *parent = nullptr);
};

extern TFormItemArtikelUpdateStok *FormItemArtikelUpdateStok;
