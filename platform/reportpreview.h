#pragma once
// The report preview: the rendered pages with zoom, load, save, print, find, help and exit.
#include "platform/kform.h"
#include "platform/report.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class KReportPageView;

class KReportPreview : public KForm
{
    Q_OBJECT
public:
    explicit KReportPreview(QWidget *parent = nullptr);

    void setDocument(const KReportDocument &document);
    const KReportDocument &document() const { return m_document; }

    QComboBox *cmbZoom;
    QPushButton *btnLoad, *btnSave, *btnPrint, *btnFind, *btnHelp, *btnExit;
    QLabel *lbPages;
    QScrollArea *scrollPages;

    // 1 shows the pages at their real size.
    double zoom() const { return m_zoom; }
    // Selects and shows the next line holding the text after the current one, from the start
    // again when none follows; false when no line holds it.
    bool findText(const QString &text);
    KReportPlace currentFind() const { return m_found; }

    // The file name saving proposes: the caption of the report's window and the day, as
    // "Peringkat Terlaris 20261212.pdf" ("Laporan" when the caption gives no name).
    static QString ProposedName(const QString &caption, const QDate &day);

    void cmbZoomChange(int index);
    void btnLoadClick();
    void btnSaveClick();
    void btnPrintClick();
    void btnFindClick();
    void btnHelpClick();
    void btnExitClick();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void applyZoom();

    KReportDocument m_document;
    KReportPageView *m_view;
    double m_zoom = 1.0;
    QString m_reportCaption;
    QString m_findText;
    KReportPlace m_found;
};
