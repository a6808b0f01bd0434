#include "platform/kform.h"
#include "platform/datetext.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>

namespace {

QPointer<KForm> &mainWindow()
{
    static QPointer<KForm> w;
    return w;
}

// A key acts on the window that saw it pressed: its release, which the windows act on, is
// dropped when it reaches another window. So the Enter that closes a message box, or the
// window opened by that key, never runs a second time on the window below.
class KeyReleaseGuard : public QObject
{
public:
    static void install()
    {
        static KeyReleaseGuard *guard = nullptr;
        if (!guard && qApp) {
            guard = new KeyReleaseGuard(qApp);
            qApp->installEventFilter(guard);
        }
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if ((t != QEvent::KeyPress && t != QEvent::KeyRelease) || !obj->isWidgetType())
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->isAutoRepeat())
            return false;
        QWidget *window = static_cast<QWidget *>(obj)->window();
        if (t == QEvent::KeyPress) {
            m_pressedIn.insert(k->key(), window);
            return false;
        }
        // The same release passes on to the parents of the widget that first got it.
        if (e == m_passing)
            return false;
        const auto it = m_pressedIn.constFind(k->key());
        if (it == m_pressedIn.constEnd()) {
            m_passing = e;
            return false;
        }
        const bool sameWindow = it.value() == window;
        m_pressedIn.erase(it);
        m_passing = sameWindow ? e : nullptr;
        return !sameWindow;
    }

private:
    using QObject::QObject;
    QHash<int, QPointer<QWidget>> m_pressedIn;
    const QEvent *m_passing = nullptr;
};

} // namespace

KForm::KForm(const QString &name, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    KeyReleaseGuard::install();
}

KForm::~KForm()
{
    // The children outlive this part of the window: none may call back into it.
    for (QObject *w : m_doubleClick.keys() + m_keyUp.keys()) {
        w->removeEventFilter(this);
        disconnect(w, &QObject::destroyed, this, nullptr);
    }
}

void KForm::SetMainWindow(KForm *main)
{
    mainWindow() = main;
}

KForm *KForm::MainWindow()
{
    return mainWindow();
}

QMargins KForm::FrameMargins() const
{
    // Title bar and borders of a common desktop theme.
    const QMargins common(4, 30, 4, 4);
    const QRect frame = frameGeometry(), client = geometry();
    const QMargins real(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    return QMargins(qMax(common.left(), real.left()), qMax(common.top(), real.top()), qMax(common.right(), real.right()),
                    qMax(common.bottom(), real.bottom()));
}

void KForm::MoveOnScreen(QPoint topLeft)
{
    const QMargins m = FrameMargins();
    const QSize s = Paths::screenSize();
    const int right = s.width() - m.right() - width();
    const int bottom = s.height() - m.bottom() - height();
    // Too large for the screen: its title bar and left edge stay reachable.
    const int x = qMax(m.left(), qMin(topLeft.x(), right));
    const int y = qMax(m.top(), qMin(topLeft.y(), bottom));
    setGeometry(QRect(QPoint(x, y), size()));
}

void KForm::PlaceOverMainWindow()
{
    const KForm *main = MainWindow();
    const QRect over = main && main != this && main->isVisible() ? main->geometry() : QRect(QPoint(0, 0), Paths::screenSize());
    MoveOnScreen(over.center() - QPoint(width() / 2, height() / 2));
}

void KForm::CentreOnScreen()
{
    const QSize screen = Paths::screenSize();
    move(qMax(0, (screen.width() - width()) / 2), qMax(0, (screen.height() - height()) / 2));
}

bool KForm::ChooseDate(QDate &date, QLineEdit *edit)
{
    const auto d = Dialogs::calendar(date);
    if (!d)
        return false;
    date = *d;
    edit->setText(Dates::ShortText(date));
    return true;
}

bool KForm::ChooseDate(QDateTime &date, QLineEdit *edit)
{
    QDate day = date.date();
    if (!ChooseDate(day, edit))
        return false;
    date = QDateTime(day, QTime(0, 0));
    return true;
}

void KForm::watch(QWidget *widget)
{
    if (m_doubleClick.contains(widget) || m_keyUp.contains(widget))
        return;
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this](QObject *o) {
        m_doubleClick.remove(o);
        m_keyUp.remove(o);
    });
}

void KForm::OnDoubleClick(QWidget *widget, std::function<void()> action)
{
    watch(widget);
    m_doubleClick.insert(widget, std::move(action));
}

void KForm::OnKeyUp(QWidget *widget, std::function<void(int key)> action)
{
    watch(widget);
    m_keyUp.insert(widget, std::move(action));
}

void KForm::ListKeyUp(int key, QAction *pick, QAction *search)
{
    // A command that is off does not trigger.
    if (key == Qt::Key_F2)
        pick->trigger();
    else if (key == Qt::Key_F3)
        search->trigger();
    else if (key == Qt::Key_Escape)
        Close();
}

bool KForm::eventFilter(QObject *watched, QEvent *event)
{
    // The actions are copied first: an action may register again.
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto it = m_doubleClick.constFind(watched);
        if (it != m_doubleClick.constEnd()) {
            const auto action = it.value();
            action();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        const auto it = m_keyUp.constFind(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (it != m_keyUp.constEnd() && !key->isAutoRepeat()) {
            const auto action = it.value();
            action(key->key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KForm::Show()
{
    if (isVisible()) {
        BringToFront();
        return;
    }
    show();
}

int KForm::ShowModal()
{
    return Dialogs::showModal(this);
}

void KForm::BringToFront()
{
    raise();
    activateWindow();
}

void KForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    // Windows with a placement of their own set it in FormShow, after this.
    const bool centre = this != MainWindow() && !m_ownPlacement;
    if (centre)
        PlaceOverMainWindow();
    const QRect placed = geometry();
    FormShow();
    // Sized by FormShow but not placed: centred again at its new size.
    if (centre && geometry().topLeft() == placed.topLeft() && size() != placed.size())
        PlaceOverMainWindow();
}

void KForm::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    if (!e->spontaneous())
        emit hidden();
}

void KForm::closeEvent(QCloseEvent *e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}
