#pragma once
// The receipt window: builds the receipt (32 columns) and the invoice (95 columns) of a stored
// sale into MemoData, then shows, prints or saves that text. Every other window goes through it.
#include "sales/docwindow.h"

class TFormNotaTransaksi : public TDocumentWindow
{
    Q_OBJECT
public:
    explicit TFormNotaTransaksi(QWidget *parent = nullptr);

    QLabel *lbOpenNotaInvoice;      // hidden: "NOTASTRUK" or "INVOICE", the kind last shown
    QPlainTextEdit *memoStrukNote;  // hidden: the stored receipt note split into lines

    // Mode 0 shows the document, 1 prints it, 2 (receipt only) saves its copy into "Log" as the
    // number's letters and digits + "-" + the moment "yyyyMMddHHmmss" + ".log".
    // Database, file and setting errors throw (the caller's action reports them); a printer that
    // refused the job has already been reported and gives false. An unknown number gives false.
    bool OpenNota(const QString &number, int mode);
    bool OpenInvoice(const QString &number, int mode);

    // Prints the lines of MemoData on the current printer, raw or drawn as the settings say.
    bool PrintNota(const QString &fontName, int fontSize);
    bool PrintRawString(const QByteArray &bytes);

public slots:
    void Button1Click() override;

protected:
    bool printText(const QString &fontName, int fontSize) override { return PrintNota(fontName, fontSize); }

private:
    QString saveLogCopy() const;
};

extern TFormNotaTransaksi *FormNotaTransaksi;
