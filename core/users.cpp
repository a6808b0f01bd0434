#include "core/users.h"

TFormUsers *FormUsers = nullptr;

TFormUsers::TFormUsers(QWidget *parent)
    : KForm(QStringLiteral("FormUsers"), parent)
{
}
