#pragma once
#include "platform/kform.h"

class TFormItemArtikel_Import : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikel_Import(QWidget *parent = nullptr);
};

extern TFormItemArtikel_Import *FormItemArtikel_Import;
