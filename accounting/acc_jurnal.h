#pragma once
#include "platform/kform.h"

class TFormAccJurnal : public KForm
{
    Q_OBJECT
public:
    explicit TFormAccJurnal(QWidget *parent = nullptr);
};

extern TFormAccJurnal *FormAccJurnal;
