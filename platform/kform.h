#pragma once
// Base of every window: created once at start, shown and hidden, never destroyed before exit.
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

signals:
    void hidden();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};
