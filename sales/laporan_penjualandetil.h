#pragma once
#include "platform/kform.h"

class TFormRiwayatPenjualanDetil : public KForm
{
    Q_OBJECT
public:
    explicit TFormRiwayatPenjualanDetil(QWidget *parent = nullptr);
};

extern TFormRiwayatPenjualanDetil *FormRiwayatPenjualanDetil;
