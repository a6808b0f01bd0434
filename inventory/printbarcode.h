#pragma once
// Barcode labels: the label dialog printing one label in copies on the receipt printer, the
// ESC/POS barcode command, and the hand-off of an item to an outside label program.
#include "platform/kform.h"

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

namespace BarcodeLabel {

// The outside label programs, looked for in this order in the barcode folder of the settings.
inline constexpr const char *TagForge = "tagforge.exe";
inline constexpr const char *TagPress = "tagpress.exe";
inline constexpr const char *HandOffFile = "debaca.txt";

// The dialog's kind for a code: "EAN 13" for 13 characters, "EAN 8" for 8, else "Code 39".
QString KindForCode(const QString &code);

// The hand-off file's lines for each program; the code setting is the text of ledKodeBarcode
// (tagpress reads its number and throws when it is none).
QStringList TagForgeLines(const QString &code, const QString &codeSetting);
QStringList TagPressLines(const QString &code, const QString &description, const QString &codeSetting);

enum class HandOff { None, Started, Refused };

// Hands the item to an outside label program in the barcode folder when one is installed:
// writes the hand-off file and starts the program with its own path as the one argument.
// None: no folder set or no program there (the caller opens the label dialog). Refused: the
// folder or the program is not usable, or the start failed; the user has been told why.
// Failures writing the file throw (the action's error dialog; the program is not started).
HandOff HandOffItem(const QString &code, const QString &description);

} // namespace BarcodeLabel

class TFormPrintBarcode : public KForm
{
    Q_OBJECT
public:
    explicit TFormPrintBarcode(QWidget *parent = nullptr);

    QComboBox *cbxtipe;
    QLineEdit *edkode, *edjudul, *edtinggi, *edlebar, *edjml, *edSpasi;
    QPushButton *BitBtn1;

    void FormShow() override;

    // Fills the dialog for an item: kind by the code's length, the code and the title, each kept
    // whole even when longer than its field's typing limit.
    void SetItem(const QString &code, const QString &title);

    // The barcode's bytes for a kind ("code39", "ean8", "ean13"; any other leaves the barcode
    // data out), with the height and the module width as typed. A height or width that is no
    // number, or outside 1 to 255, throws.
    static QByteArray PRINTBARCODECOMMAND(const QString &kind, const QString &code, const QString &height,
                                          const QString &width);

    // Typing limit of the code for the kind at the list position: 13, 8, 15.
    static int CodeLimit(int kindIndex);

public slots:
    void cbxtipeChange();
    void BitBtn1Click();
    // The copies of the label in one raw job on the current printer; false when the printer
    // layer refused the job (it has told the user).
    bool PRINTBARCODESTART(const QString &kind, const QString &code, const QString &height, const QString &width);

private:
    void applyCodeLimit();
};

extern TFormPrintBarcode *FormPrintBarcode;
