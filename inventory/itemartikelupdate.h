#pragma once
#include "platform/kform.h"

class TFormItemArtikelUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikelUpdate(QWidget *parent = nullptr);
};

extern TFormItemArtikelUpdate *FormItemArtikelUpdate;
