#include "platform/gridfit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace GridFit {

namespace {

// The item delegate draws a cell's text inside a focus margin and a pixel on each side.
int cellMargins(const QAbstractItemView *view)
{
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

} // namespace

int TextWidth(const QAbstractItemView *view, const QString &sample)
{
    // The grid line and a bold or wider glyph somewhere take a few pixels more.
    return view->fontMetrics().horizontalAdvance(sample) + cellMargins(view) + 4;
}

int CodeWidth(const QAbstractItemView *view)
{
    return TextWidth(view, QStringLiteral("8888888888888"));
}

int DateWidth(const QAbstractItemView *view)
{
    return TextWidth(view, QStringLiteral("88/88/8888"));
}

namespace {

// Answers the tip event of a list's viewport: the whole text of a cell its column cuts. A cell
// with a tip of its own, or one shown whole, is left to the list.
class ElidedTips : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *viewport = qobject_cast<QWidget *>(watched);
        auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
        if (!view || view->viewport() != viewport)
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = view->indexAt(help->pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = view->visualRect(index);
        QFont font = view->font();
        if (const QVariant f = index.data(Qt::FontRole); f.isValid())
            font = f.value<QFont>();
        if (text.isEmpty() || QFontMetrics(font).horizontalAdvance(text) <= cell.width() - cellMargins(view))
            return false;
        QToolTip::showText(help->globalPos(), text, viewport, cell);
        return true;
    }
};

} // namespace

void InstallElidedTips()
{
    static ElidedTips *tips = nullptr;
    if (tips || !qApp)
        return;
    tips = new ElidedTips(qApp);
    qApp->installEventFilter(tips);
}

} // namespace GridFit
