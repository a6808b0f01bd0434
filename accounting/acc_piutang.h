#pragma once
#include "platform/kform.h"

class TFormAccPiutang : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccPiutang(QWidget *parent = nullptr);
};

extern TFormAccPiutang *FormAccPiutang;
