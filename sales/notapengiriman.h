#pragma once
// The delivery documents of a sale's shipment: the delivery note (32 columns, receipt printer)
// and the surat jalan (95 columns, report printer), built into MemoData and always drawn on
// the page when printed.
#include "sales/docwindow.h"

class TFormNotaPengiriman : public TDocumentWindow
{
    Q_OBJECT
public:
    explicit TFormNotaPengiriman(QWidget *parent = nullptr);

    QLabel *lbOpenNotaSuratJalan; // hidden: "NOTAKIRIM" or "SURATJALAN", the kind last shown

    // Mode 1 prints the document, any other mode shows it. A sale without shipment or lines
    // gives false and an empty text. Database and setting errors throw (the caller's action
    // reports them); a printer that refused the job has already been reported and gives false.
    bool OpenNota(const QString &number, int mode);
    bool OpenSuratJalan(const QString &number, int mode);

    // Prints the lines of MemoData drawn on the current printer, whatever the raw-mode
    // setting says, then the cut job when set.
    bool PrintNotaKirim(const QString &fontName, int fontSize);

public slots:
    void Button1Click() override;

protected:
    bool printText(const QString &fontName, int fontSize) override { return PrintNotaKirim(fontName, fontSize); }
};

extern TFormNotaPengiriman *FormNotaPengiriman;
