#pragma once
// The item editor: a new item with its seed rows, or a correction of the list's current item;
// both write the three wholesale tiers and the four customer-group prices.
#include "platform/kform.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// What the editor writes, as read from its fields.
struct TItemEntry
{
    QString goodsid, description;
    double price = 0;
    int discount = 0;
    QString hppcat; // "1" stocked product, "0" service
    double tierMin[3] = {0, 0, 0};
    double tierPrice[3] = {0, 0, 0};
    QString groupName[4];
    double groupPrice[4] = {0, 0, 0, 0};
};

namespace ItemWriter {
// The goods row, the seed sale line and stock row, the tiers and the group prices of a new
// item; the caller commits.
void Insert(const TItemEntry &e, const QString &user);
// Description, price, discount and kind of an existing item, its tiers and group prices.
void Update(const TItemEntry &e);
void WritePrices(const TItemEntry &e);
}

class TFormItemArtikelUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikelUpdate(QWidget *parent = nullptr);

    QLineEdit *edgoodsid, *eddescription, *edprice, *edpriceview, *eddiscount;
    QRadioButton *rbtnhppYA, *rbtnhppTIDAK;
    QGroupBox *gboxGrosir;
    QLineEdit *edGrosir1Min, *edGrosir1Price, *edGrosir2Min, *edGrosir2Price, *edGrosir3Min, *edGrosir3Price;
    QGroupBox *gboxAddPrice;
    QLineEdit *ledAddPrice1, *ledAddPrice2, *ledAddPrice3, *ledAddPrice4;
    QLabel *lbAddPrice1, *lbAddPrice2, *lbAddPrice3, *lbAddPrice4;
    QPlainTextEdit *MemoGroup;
    QLineEdit *edOP;
    QPushButton *bbtnSimpan;

    void FormShow() override;

    // Key filters: true when the typed character is accepted.
    static bool edgoodsidKeyPress(QChar key);
    static bool eddescriptionKeyPress(QChar key);
    static bool edpriceKeyPress(QChar key);

public slots:
    void FormCreate();
    void edgoodsidKeyUp(int key);
    void edpriceExit();
    void edpriceviewEnter();
    void bbtnSimpanClick();
    void ClearForm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepare();
    void loadGroupNames();
    void loadItem();
    // Reads the tier and group-price fields; false (after a warning) when one is no number.
    bool readPrices(TItemEntry &e);
    void locateInList(const QString &code);

    bool m_upper = false; // capital entry of code and description
    bool m_groupsLoaded = false;
};

extern TFormItemArtikelUpdate *FormItemArtikelUpdate;
