#pragma once
// Base of every window: created once at start, shown and hidden, never destroyed before exit.
#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QDate;
class QDateTime;
class QLineEdit;

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class KForm : public QWidget
{
    Q_OBJECT
public:
    explicit KForm(const QString &name, QWidget *parent = nullptr);
    ~KForm() override;

    int ModalResult = mrNone;

    bool Showing() const { return isVisible(); }
    void Show();
    // Modal opening goes through the dialog layer, so tests never block in a nested loop.
    int ShowModal();
    void BringToFront();
    // Close as the user would (asks FormCloseQuery, then FormClose).
    bool Close() { return close(); }

    // Windows answer these; the defaults do nothing.
    virtual void FormShow() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    // The program's main window: the others open centred over it.
    static void SetMainWindow(KForm *main);
    static KForm *MainWindow();
    // Title bar and borders a desktop puts around a window: the real ones once known, at least
    // those of a common desktop before the window is first on screen.
    QMargins FrameMargins() const;
    // Moves the window so that its frame, title bar included, lies on the screen, as near to
    // the client position asked as it can.
    void MoveOnScreen(QPoint topLeft);
    // Centred over the main window (over the screen without one), kept on the screen.
    void PlaceOverMainWindow();
    // Centred on the screen; a window larger than the screen keeps its top left on it.
    void CentreOnScreen();

    // The calendar dialog on `date`: the date chosen is kept and shown in `edit` in the short
    // date format. False when cancelled (the earlier date stays).
    bool ChooseDate(QDate &date, QLineEdit *edit);
    // The same for a date held with its time: the chosen day at midnight.
    bool ChooseDate(QDateTime &date, QLineEdit *edit);

signals:
    void hidden();

protected:
    // A window that places itself before it is shown (not in FormShow) is not centred.
    void SetOwnPlacement(bool own) { m_ownPlacement = own; }
    // A double-click on the widget runs the action (and goes no further).
    void OnDoubleClick(QWidget *widget, std::function<void()> action);
    // A key released on the widget runs the action with the key (an auto-repeat does not); the
    // key goes on as usual.
    void OnKeyUp(QWidget *widget, std::function<void(int key)> action);
    // The keys of a list that also picks: F2 picks and F3 searches, each while its command is
    // on; Escape closes the window.
    void ListKeyUp(int key, QAction *pick, QAction *search);

    bool eventFilter(QObject *watched, QEvent *event) override;

    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void watch(QWidget *widget);

    bool m_ownPlacement = false;
    QHash<QObject *, std::function<void()>> m_doubleClick;
    QHash<QObject *, std::function<void(int)>> m_keyUp;
};
