#pragma once
// The shell shared by the windows that hold a printed document of a sale (receipt and invoice,
// delivery note and surat jalan): the text area, the typed sale number with ">>", "Cetak",
// and the hidden label naming the kind of text last shown.
#include "core/doclines.h"
#include "platform/kform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class TDocumentWindow : public KForm
{
    Q_OBJECT
public:
    // kindLabel: the object name of the hidden kind label; wideKind: its value for the
    // 95-column document, which goes to the report printer (the other to the receipt printer).
    TDocumentWindow(const QString &name, const QString &caption, const QString &kindLabel, const QString &wideKind,
                    QWidget *parent = nullptr);

    QPlainTextEdit *MemoData;
    QLabel *lbNumber;
    QLineEdit *edtNumber;
    QPushButton *Button1, *bbtnCetak;

    // The sale number of the document in MemoData (job titles and reprints use it).
    QString NotaNumber() const { return m_number; }
    // The lines of MemoData.
    QStringList Lines() const;

    void FormShow() override;

public slots:
    // ">>": the document of the typed number.
    virtual void Button1Click() = 0;
    // "Cetak": prints the text shown on the printer its kind goes to.
    void bbtnCetakClick();
    // Clears key when the character is not accepted; letters are turned to upper case.
    void edtNumberKeyPress(QChar &key);
    void edtNumberKeyUp(int key);
    void FormResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QLabel *kindLabel() const { return m_kind; }
    // Prints the lines of MemoData on the printer chosen.
    virtual bool printText(const QString &fontName, int fontSize) = 0;
    // Prints the text built on the printer of its width: mode 1 builders end here.
    bool printOn(bool wide);

    // The shop identity of the settings, the heading of every document.
    static DocLines::Shop ShopIdentity();
    // A sale's lines in the order they were stored; lines whose item row is missing are left out.
    static QList<DocLines::SaleLine> ReadSaleLines(const QString &number);
    void setText(const QStringList &lines);
    // Shows the window with the text built: the kind label set, the width given, centred
    // on the screen when asked.
    void showDocument(const QString &kind, int width, bool centre);

    QString m_number;

private:
    QLabel *m_kind;
    QString m_wideKind;
};
