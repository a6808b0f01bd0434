#pragma once
// Base of every window: created once at start, shown and hidden, never destroyed before exit.
#include <QMargins>
#include <QPointer>
#include <QWidget>

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class KForm : public QWidget
{
    Q_OBJECT
public:
    explicit KForm(const QString &name, QWidget *parent = nullptr);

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

signals:
    void hidden();

protected:
    // A window that places itself before it is shown (not in FormShow) is not centred.
    void SetOwnPlacement(bool own) { m_ownPlacement = own; }

    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool m_ownPlacement = false;
};
