#pragma once
// The receipt window: builds the receipt (32 columns) and the invoice (95 columns) of a stored
// sale into MemoData, then shows, prints or saves that text. Every other window goes through it.
#include "platform/kform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class TFormNotaTransaksi : public KForm
{
    Q_OBJECT
public:
    explicit TFormNotaTransaksi(QWidget *parent = nullptr);

    QPlainTextEdit *MemoData;
    QLabel *lbNumber;
    QLineEdit *edtNumber;
    QPushButton *Button1, *bbtnCetak;
    QLabel *lbOpenNotaInvoice;      // hidden: "NOTASTRUK" or "INVOICE", the kind last shown
    QPlainTextEdit *memoStrukNote;  // hidden: the stored receipt note split into lines

    // Mode 0 shows the document, 1 prints it, 2 (receipt only) saves its copy into "Log".
    // Database, file and setting errors throw (the caller's action reports them); a printer that
    // refused the job has already been reported and gives false. An unknown number gives false.
    bool OpenNota(const QString &number, int mode);
    bool OpenInvoice(const QString &number, int mode);

    // Prints the lines of MemoData on the current printer, raw or drawn as the settings say.
    bool PrintNota(const QString &fontName, int fontSize);
    bool PrintRawString(const QByteArray &bytes);

    // The sale number of the document in MemoData (job titles and reprints use it).
    QString NotaNumber() const { return m_number; }
    // The lines of MemoData.
    QStringList Lines() const;

    void FormShow() override;

public slots:
    void Button1Click();
    void bbtnCetakClick();
    // Clears key when the character is not accepted; letters are turned to upper case.
    void edtNumberKeyPress(QChar &key);
    void edtNumberKeyUp(int key);
    void FormResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setText(const QStringList &lines);
    QString saveLogCopy() const;
    void showDocument(const QString &kind, int width, bool centre);

    QString m_number;
};

extern TFormNotaTransaksi *FormNotaTransaksi;
