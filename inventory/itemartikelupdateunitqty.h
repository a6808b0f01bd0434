#pragma once
// An item's other selling units (a box, a pack) with the base units each holds; the same
// window is the counter's unit picker. Additions and deletions wait in the window and become
// durable together, in one write, when the window closes.
#include "platform/kform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

class TFormItemArtikelUpdateUnitQty : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikelUpdateUnitQty(QWidget *parent = nullptr);

    QTableWidget *sgriddata; // row 0: titles; rows 1.. the item's units
    QWidget *panelKelolaSat;
    QLineEdit *edSatuanBaru, *edJumlah, *edjmljual;
    QLabel *lbSatuanBaru, *lbJumlah, *lbjmljual; // the captions of the three entries
    QPushButton *bbtnTambah, *bbtnHapus, *bbtnPilih;
    QLabel *lbgoodsid, *lbedited, *lbcallerid; // hidden: item code, "edited", caller tag

    // The counter, for which this window picks units; it sits above inventory, so the shell
    // wires it at start. FillCounterLine writes the quantity and its note into the counter's
    // current line and returns that line's row; FocusCounterLine gives the counter's grid the
    // focus on that row once this window closed.
    std::function<int(const QString &qty, const QString &note)> FillCounterLine;
    std::function<void(int line)> FocusCounterLine;

    // Refuses to be shown to a role other than "MAN" and "ADM", and as the picker for an item
    // without other units; the reason is told and the window stays closed.
    void setVisible(bool visible) override;
    void FormShow() override;
    void FormClose() override;

public slots:
    void BACASATUAN();
    void bbtnTambahClick();
    void bbtnHapusClick();
    void bbtnPilihClick();
    void sgriddataSelection();
    // Clear key when the character is not accepted.
    void edJumlahKeyPress(QChar &key);
    void edSatuanBaruKeyPress(QChar &key);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    bool mayOpen();
    bool picking() const;
    struct UnitChange
    {
        bool add;
        QString unit;
        int qty;
    };
    void writeChanges(const QList<UnitChange> &changes);
    // Tries one addition or deletion after those waiting; kept only when the database takes it.
    bool tryChange(const UnitChange &change);
    void commitEdits();

    QList<UnitChange> m_pending;

    bool m_upperCase = false;
};

extern TFormItemArtikelUpdateUnitQty *FormItemArtikelUpdateUnitQty;
