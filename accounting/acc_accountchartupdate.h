#pragma once
#include "platform/kform.h"

class TFormDaftarAkunUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormDaftarAkunUpdate(QWidget *parent = nullptr);
};

extern TFormDaftarAkunUpdate *FormDaftarAkunUpdate;
