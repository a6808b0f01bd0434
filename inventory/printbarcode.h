#pragma once
#include "platform/kform.h"

class TFormPrintBarcode : public KForm
{
    Q_OBJECT
public:
    explicit TFormPrintBarcode(QWidget *parent = nullptr);
};

extern TFormPrintBarcode *FormPrintBarcode;
