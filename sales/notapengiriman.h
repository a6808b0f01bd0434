#pragma once
#include "platform/kform.h"

class TFormNotaPengiriman : public KForm
{
    Q_OBJECT
public:
    explicit TFormNotaPengiriman(QWidget *parent = nullptr);
};

extern TFormNotaPengiriman *FormNotaPengiriman;
