#pragma once
// The customer price groups: the four names of the customer-group file, between its "-" lines.
#include "platform/kform.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace KontakData {
// Writes the group lines, lines 1 and 6 forced to "-"; throws before writing anything when
// there are fewer than six lines or the file cannot be replaced.
void WriteGroups(QStringList lines);
}

class TFormKontakKategori : public KForm
{
    Q_OBJECT
public:
    explicit TFormKontakKategori(QWidget *parent = nullptr);

    QPlainTextEdit *MemoGroup;
    QLabel *Label1, *Label2;
    QPushButton *bbtnPerbaruiGroup;

    void FormShow() override;

public slots:
    void bbtnPerbaruiGroupClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFormKontakKategori *FormKontakKategori;
