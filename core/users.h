#pragma once
#include "platform/kform.h"

class TFormUsers : public KForm
{
    Q_OBJECT
public:
    explicit TFormUsers(QWidget *parent = nullptr);
};

extern TFormUsers *FormUsers;
