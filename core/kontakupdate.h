#pragma once
#include "platform/kform.h"

class TFormKontakUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormKontakUpdate(QWidget *parent = nullptr);
};

extern TFormKontakUpdate *FormKontakUpdate;
