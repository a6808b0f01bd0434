#pragma once
// Shared text, code, amount and grid helpers. They hold no state: every result depends on the
// arguments only (and, for amounts, on the running locale).
#include "platform/amount.h"

#include <QString>

class QTableWidget;

class TAppGlobal
{
public:
    // Zero-fills n on the left to width; never cuts.
    QString MakeNDigit(int n, int width) const;
    // Blank-fills text on the left to width; never cuts.
    QString MakeNDigit_Blank(const QString &text, int width) const;
    // Pads text to width with pad: mode 1 right-aligned, 2 left-aligned, 3 centred (odd pad
    // on the right); any other mode gives the empty text.
    QString MakeNDigit_Custom(const QString &text, const QString &pad, int mode, int width) const;
    // Cleans a typed or scanned code: blanks, then asterisks, then leading zeros.
    QString BarcodeToAppStr(const QString &code, bool removeSpace, bool removeAsterisk, bool removeZero) const;
    // Removes the locale's thousands separator; an empty text gives "0".
    QString StrToNumber(const QString &text) const;

    // Grid helpers over a grid whose row 0 holds the titles.
    void DeleteRowInStringGrid(QTableWidget *grid, int row) const;
    double CalculateColInStringGrid(QTableWidget *grid, int column, const QString &separator) const;
    int FindColInStringGridMore1SameVal(QTableWidget *grid, int column, const QString &value) const;

    bool FileCopy(const QString &source, const QString &target, bool overwrite) const;
};

extern const TAppGlobal AppGlobal;

// Copies a file; the target is written beside itself first and renamed into place, so a
// failed copy never leaves a short target. Returns false when the copy failed.
bool FileCopy(const QString &source, const QString &target, bool overwrite = true);
