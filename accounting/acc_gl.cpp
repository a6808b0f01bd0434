#include "accounting/acc_gl.h"

TFormAccGL *FormAccGL = nullptr;

TFormAccGL::TFormAccGL(QWidget *parent)
    : KForm(QStringLiteral("FormAccGL"), parent)
{
}
