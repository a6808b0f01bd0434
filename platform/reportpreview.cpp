/*
 * Shows a rendered report as white pages stacked down a grey scroll area, with a bar to zoom,
 * load, save as PDF or .kpr, print, find text, get help and exit. KReportPreview owns the
 * document, the zoom factor and the last find place. The inner KReportPageView reads all three
 * back through the preview each time it sizes or paints itself. setDocument and every zoom change
 * end in applyZoom, which turns the combo choice into m_zoom and resizes the view. findText moves
 * m_found and scrolls so the highlighted line is visible.
 */
#include "platform/reportpreview.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Pixels of grey kept around and between pages at any zoom.
constexpr int Gap = 12;

// Zoom choices; 0 stands for fitting the page width, -1 for the whole page.
const QList<QPair<QString, double>> &zoomChoices()
{
    static const QList<QPair<QString, double>> c{
        {QStringLiteral("Lebar halaman"), 0}, {QStringLiteral("Satu halaman"), -1},
        {QStringLiteral("50%"), 0.5},         {QStringLiteral("75%"), 0.75},
        {QStringLiteral("100%"), 1.0},        {QStringLiteral("150%"), 1.5},
        {QStringLiteral("200%"), 2.0}};
    return c;
}
} // namespace

// The pages one under the other on a grey ground.
class KReportPageView : public QWidget
{
public:
    // Made without a parent; setWidget below puts it inside the scroll area, which then owns it.
    explicit KReportPageView(KReportPreview *preview) : QWidget(nullptr), m_preview(preview) {}

    // Document units are taken as 96 per inch, so at zoom 1 a page shows at its real size on a
    // screen of any logical DPI.
    double pixelsPerUnit() const { return m_preview->zoom() * logicalDpiX() / 96.0; }
    QSize pageSize() const
    {
        return (m_preview->document().pageSize * pixelsPerUnit()).toSize();
    }
    // Pages stack top to bottom, one gap apart: with pages 600 px high, page 0 starts at (12, 12)
    // and page 1 at (12, 624).
    QRect pageRect(int page) const
    {
        const QSize s = pageSize();
        return QRect(Gap, Gap + page * (s.height() + Gap), s.width(), s.height());
    }
    // Sized to hold every page plus the gaps, so the scroll area's ranges follow the zoom and the
    // page count.
    void updateSize()
    {
        const QSize s = pageSize();
        const int n = int(m_preview->document().pages.size());
        resize(s.width() + 2 * Gap, Gap + n * (s.height() + Gap));
        update();
    }

protected:
    // Only pages crossing the exposed rectangle are drawn. The painter is moved to each page's
    // corner, so paintPage and the highlight use page-local coordinates. The yellow find mark is
    // drawn before the page content so the text stays on top of it.
    void paintEvent(QPaintEvent *e) override
    {
        QPainter painter(this);
        painter.fillRect(e->rect(), QColor(128, 128, 128));
        const KReportDocument &doc = m_preview->document();
        const KReportPlace found = m_preview->currentFind();
        for (int i = 0; i < doc.pages.size(); ++i) {
            const QRect r = pageRect(i);
            if (!r.intersects(e->rect()))
                continue;
            painter.fillRect(r, Qt::white);
            painter.save();
            painter.translate(r.topLeft());
            if (found.page == i) {
                // The found line's rectangle is in document units and is scaled by pixelsPerUnit
                // to match the page as drawn.
                const QRectF hit = doc.pages.at(i).texts.at(found.line).rect;
                const double k = pixelsPerUnit();
                painter.fillRect(QRectF(hit.topLeft() * k, hit.size() * k), QColor(255, 255, 0, 160));
            }
            doc.paintPage(painter, i, m_preview->zoom());
            painter.restore();
        }
    }

private:
    KReportPreview *m_preview;
};

KReportPreview::KReportPreview(QWidget *parent)
    : KForm(QStringLiteral("ReportPreview"), parent)
{
    resize(900, 660);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    for (const auto &c : zoomChoices())
        cmbZoom->addItem(c.first);
    // Index 4 is "100%". It is chosen before the signal is connected, so no zoom change runs while
    // the view does not exist yet.
    cmbZoom->setCurrentIndex(4);
    bar->addWidget(cmbZoom);
    auto button = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    btnLoad = button(QStringLiteral("btnLoad"), QStringLiteral("&Buka"));
    btnSave = button(QStringLiteral("btnSave"), QStringLiteral("&Simpan"));
    btnPrint = button(QStringLiteral("btnPrint"), QStringLiteral("&Cetak"));
    btnFind = button(QStringLiteral("btnFind"), QStringLiteral("C&ari"));
    btnHelp = button(QStringLiteral("btnHelp"), QStringLiteral("Ban&tuan"));
    btnExit = button(QStringLiteral("btnExit"), QStringLiteral("&Keluar"));
    lbPages = new QLabel(this);
    lbPages->setObjectName(QStringLiteral("lbPages"));
    bar->addWidget(lbPages);
    bar->addStretch();
    layout->addLayout(bar);
    scrollPages = new QScrollArea(this);
    scrollPages->setObjectName(QStringLiteral("scrollPages"));
    scrollPages->setAlignment(Qt::AlignHCenter);
    m_view = new KReportPageView(this);
    scrollPages->setWidget(m_view);
    layout->addWidget(scrollPages);

    connect(cmbZoom, &QComboBox::currentIndexChanged, this, &KReportPreview::cmbZoomChange);
    connect(btnLoad, &QPushButton::clicked, this, &KReportPreview::btnLoadClick);
    connect(btnSave, &QPushButton::clicked, this, &KReportPreview::btnSaveClick);
    connect(btnPrint, &QPushButton::clicked, this, &KReportPreview::btnPrintClick);
    connect(btnFind, &QPushButton::clicked, this, &KReportPreview::btnFindClick);
    connect(btnHelp, &QPushButton::clicked, this, &KReportPreview::btnHelpClick);
    connect(btnExit, &QPushButton::clicked, this, &KReportPreview::btnExitClick);
}

// The caller's window title is kept for the save name. The old find place is dropped so its page
// and line are never looked up in the new document. applyZoom resizes the view before the scroll
// is reset, so the reset uses the new range.
void KReportPreview::setDocument(const KReportDocument &document)
{
    // A report is shown from its window, which is still the active one here.
    if (QWidget *from = QApplication::activeWindow(); from && from != this)
        m_reportCaption = from->windowTitle();
    m_document = document;
    m_found = {};
    setWindowTitle(QStringLiteral("Pratinjau - %1").arg(document.title));
    lbPages->setText(QStringLiteral("%1 halaman").arg(document.pages.size()));
    applyZoom();
    scrollPages->verticalScrollBar()->setValue(0);
}

void KReportPreview::applyZoom()
{
    // An empty combo gives index -1, which is read as choice 0, the page width. Choices above 0
    // are fixed factors. 0 fits the width and -1 fits the whole page, both from the page's size at
    // zoom 1. Example: page 794 wide and room 858 gives zoom ≈ 1.08 for page width. An empty page
    // size falls back to 1, and fitted zooms never go below 0.1.
    const double choice = zoomChoices().at(std::max(cmbZoom->currentIndex(), 0)).second;
    const QSizeF page = m_document.pageSize * (m_view->logicalDpiX() / 96.0);
    // Room left beside a vertical scroll bar, which long reports always show.
    const QSize room = scrollPages->size() - QSize(2 * Gap + scrollPages->verticalScrollBar()->sizeHint().width()
                                                       + 2 * scrollPages->frameWidth(),
                                                   2 * Gap + 2 * scrollPages->frameWidth());
    if (choice > 0)
        m_zoom = choice;
    else if (page.isEmpty())
        m_zoom = 1.0;
    else if (choice == 0)
        m_zoom = std::max(0.1, room.width() / page.width());
    else
        m_zoom = std::max(0.1, std::min(room.width() / page.width(), room.height() / page.height()));
    m_view->updateSize();
}

// Fitting zooms depend on the scroll area's size, so a resize recomputes the zoom.
void KReportPreview::resizeEvent(QResizeEvent *e)
{
    KForm::resizeEvent(e);
    applyZoom();
}

void KReportPreview::cmbZoomChange(int)
{
    applyZoom();
}

// Cancelling the dialog or a failed load leaves the current document shown.
void KReportPreview::btnLoadClick()
{
    const auto path = Dialogs::openFile(QStringLiteral("Buka laporan"), QStringLiteral("Laporan Kuvo (*.kpr)"));
    if (!path)
        return;
    KReportDocument doc;
    QString error;
    if (!doc.load(*path, &error)) {
        Dialogs::error(error);
        return;
    }
    setDocument(doc);
}

// The suffix is read before ".pdf" is added. Only "kpr" in any case saves the report file.
// Anything else, including no suffix, exports a PDF. The proposed name sits in the current
// directory.
void KReportPreview::btnSaveClick()
{
    auto path = Dialogs::saveFile(QStringLiteral("Simpan laporan"), QStringLiteral("PDF (*.pdf);;Laporan Kuvo (*.kpr)"),
                                  QDir::current().absoluteFilePath(ProposedName(m_reportCaption, QDate::currentDate())));
    if (!path)
        return;
    const QString suffix = QFileInfo(*path).suffix().toLower();
    if (suffix.isEmpty())
        *path += QStringLiteral(".pdf");
    QString error;
    const bool ok = suffix == QLatin1String("kpr") ? m_document.save(*path, &error)
                                                   : m_document.exportPdf(*path, &error);
    if (!ok)
        Dialogs::error(error);
}

// Example: caption "Laba/Rugi  (Bulan)" keeps "LabaRugi  (Bulan)". simplified then makes it
// "LabaRugi (Bulan)", followed by a blank, the day as yyyyMMdd and ".pdf".
QString KReportPreview::ProposedName(const QString &caption, const QDate &day)
{
    // Only what every file system takes: letters, digits, blanks and a few signs.
    QString name;
    for (const QChar c : caption)
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('(')
            || c == QLatin1Char(')'))
            name += c;
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Laporan");
    return name + QLatin1Char(' ') + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
}

void KReportPreview::btnPrintClick()
{
    m_document.print();
}

// With the same text as before, the search passes the last place as its start. Otherwise it starts
// fresh. A miss is retried from the start, which wraps around. The place is stored even on a miss,
// so the repaint also clears an old highlight. The line's centre is turned into view pixels and
// kept 50 by 100 px inside the visible area.
bool KReportPreview::findText(const QString &text)
{
    KReportPlace p = m_document.find(text, text == m_findText ? m_found : KReportPlace{});
    if (p.page < 0)
        p = m_document.find(text);
    m_findText = text;
    m_found = p;
    m_view->update();
    if (p.page < 0)
        return false;
    const QRectF r = m_document.pages.at(p.page).texts.at(p.line).rect;
    const QPoint at = m_view->pageRect(p.page).topLeft() + (r.center() * m_view->pixelsPerUnit()).toPoint();
    scrollPages->ensureVisible(at.x(), at.y(), 50, 100);
    return true;
}

// Offers the last searched text. A cancel or an empty entry does nothing.
void KReportPreview::btnFindClick()
{
    const auto text = Dialogs::input(QStringLiteral("Cari"), QStringLiteral("Teks yang dicari:"), m_findText);
    if (!text || text->isEmpty())
        return;
    if (!findText(*text))
        Dialogs::info(QStringLiteral("Teks \"%1\" tidak ditemukan.").arg(*text));
}

void KReportPreview::btnHelpClick()
{
    Dialogs::message(QStringLiteral("Bantuan"),
                     QStringLiteral("Zoom: ukuran tampilan halaman.\n"
                                    "Buka: membuka laporan yang pernah disimpan (*.kpr).\n"
                                    "Simpan: menyimpan laporan sebagai PDF, atau sebagai laporan Kuvo (*.kpr) "
                                    "yang dapat dibuka lagi.\n"
                                    "Cetak: mencetak semua halaman ke printer yang sedang dipilih.\n"
                                    "Cari: mencari teks pada halaman; tekan lagi untuk temuan berikutnya.\n"
                                    "Keluar: menutup pratinjau."),
                     Dialogs::Kind::Information);
}

void KReportPreview::btnExitClick()
{
    Close();
}
