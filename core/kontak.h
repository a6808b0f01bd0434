#pragma once
#include "platform/kform.h"
#include <QLineEdit>

class TFormKontak : public KForm
{
    Q_OBJECT
public:
    explicit TFormKontak(QWidget *parent = nullptr);
    // Sort field of the shared contact list.
    QLineEdit *edUrut;
};

extern TFormKontak *FormKontak;
