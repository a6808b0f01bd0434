#pragma once
#include "platform/kform.h"
#include <QLineEdit>

class TFormItemArtikel : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikel(QWidget *parent = nullptr);
    // Sort field of the shared item list: "goodsid" or "description".
    QLineEdit *edUrut;
};

extern TFormItemArtikel *FormItemArtikel;
