#pragma once
// One account of the chart, added ("new") or corrected ("edit") for the account list.
#include "platform/kform.h"

#include <QLineEdit>
#include <QPushButton>

class TFormDaftarAkunUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormDaftarAkunUpdate(QWidget *parent = nullptr);

    QLineEdit *edacc_no, *edacc_name, *edacc_label;
    QPushButton *bbtnSimpan;
    // "new" or "edit", written by the list before each modal show.
    QLineEdit *edOP;

    void FormShow() override;

    // Key filter of the three edits: true when the typed character passes.
    static bool edacc_noKeyPress(QChar key);

public slots:
    void ClearForm();
    void bbtnSimpanClick();
    void edacc_noExit();
    void edacc_noKeyUp(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isNew() const { return edOP->text() == QLatin1String("new"); }
    bool m_upper = false; // name and label typed in upper case
};

extern TFormDaftarAkunUpdate *FormDaftarAkunUpdate;
