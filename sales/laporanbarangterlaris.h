#pragma once
#include "platform/kform.h"

class TFormBarangTerlaris : public KForm
{
    Q_OBJECT
public:
    explicit TFormBarangTerlaris(QWidget *parent = nullptr);
};

extern TFormBarangTerlaris *FormBarangTerlaris;
