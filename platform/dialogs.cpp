#include "platform/dialogs.h"
#include "platform/kform.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QVBoxLayout>

namespace Dialogs {

namespace {
struct ScriptState
{
    bool active = false;
    QQueue<QVariant> answers;
    QList<QPair<QString, std::function<void(KForm *)>>> modals;
    QList<Recorded> records;
};

ScriptState &state()
{
    static ScriptState s;
    return s;
}

void record(const QString &kind, const QString &caption, const QString &text, const QString &buttons)
{
    state().records.append({kind, caption, text, buttons});
}

// Next scripted answer; an unanswered prompt counts as cancelled.
QVariant nextAnswer()
{
    if (state().answers.isEmpty())
        return QVariant();
    return state().answers.dequeue();
}

QWidget *activeParent()
{
    return QApplication::activeWindow();
}
} // namespace

void message(const QString &caption, const QString &text, Kind kind)
{
    if (state().active) {
        record(QStringLiteral("message"), caption, text, QStringLiteral("OK"));
        return;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case Kind::Information: icon = QMessageBox::Information; break;
    case Kind::Warning: icon = QMessageBox::Warning; break;
    case Kind::Error: icon = QMessageBox::Critical; break;
    case Kind::Confirmation: icon = QMessageBox::Question; break;
    case Kind::Plain: break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, activeParent());
    box.exec();
}

void showMessage(const QString &text)
{
    message(QApplication::applicationName(), text, Kind::Plain);
}

void applicationError(const std::exception &e)
{
    if (dynamic_cast<const InputRefused *>(&e))
        return warning(QString::fromUtf8(e.what()));
    error(QString::fromUtf8(e.what()));
}

bool ask(const QString &caption, const QString &text)
{
    if (state().active) {
        record(QStringLiteral("question"), caption, text, QStringLiteral("Yes/No"));
        const QVariant a = nextAnswer();
        return a.isValid() && a.toBool();
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, activeParent());
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> input(const QString &caption, const QString &prompt, const QString &value)
{
    if (state().active) {
        record(QStringLiteral("input"), caption, prompt, QStringLiteral("OK/Cancel"));
        const QVariant a = nextAnswer();
        if (!a.isValid())
            return std::nullopt;
        return a.toString();
    }
    bool ok = false;
    const QString r = QInputDialog::getText(activeParent(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return r;
}

std::optional<QString> password(const QString &caption, const QString &prompt)
{
    if (state().active) {
        record(QStringLiteral("password"), caption, prompt, QStringLiteral("OK/Cancel"));
        const QVariant a = nextAnswer();
        if (!a.isValid())
            return std::nullopt;
        return a.toString();
    }
    bool ok = false;
    const QString r = QInputDialog::getText(activeParent(), caption, prompt, QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return r;
}

std::optional<QDate> calendar(const QDate &start, const QString &title)
{
    if (state().active) {
        record(QStringLiteral("calendar"), title, start.toString(Qt::ISODate), QStringLiteral("&OK/Batal"));
        const QVariant a = nextAnswer();
        if (!a.isValid())
            return std::nullopt;
        return a.toDate();
    }
    QDialog dlg(activeParent());
    dlg.setWindowTitle(title);
    auto *lay = new QVBoxLayout(&dlg);
    auto *cal = new QCalendarWidget(&dlg);
    cal->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    lay->addWidget(cal);
    auto *buttons = new QDialogButtonBox(&dlg);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Batal"), QDialogButtonBox::RejectRole);
    lay->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(cal, &QCalendarWidget::activated, &dlg, &QDialog::accept);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return cal->selectedDate();
}

static std::optional<QString> scriptedPath(const QString &kind, const QString &caption, const QString &filter)
{
    record(kind, caption, filter, QStringLiteral("OK/Cancel"));
    const QVariant a = nextAnswer();
    if (!a.isValid())
        return std::nullopt;
    return a.toString();
}

std::optional<QString> openFile(const QString &caption, const QString &filter, const QString &dir)
{
    if (state().active)
        return scriptedPath(QStringLiteral("file"), caption, filter);
    const QString f = QFileDialog::getOpenFileName(activeParent(), caption, dir, filter);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> saveFile(const QString &caption, const QString &filter, const QString &dir)
{
    if (state().active)
        return scriptedPath(QStringLiteral("file"), caption, filter);
    const QString f = QFileDialog::getSaveFileName(activeParent(), caption, dir, filter);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> pictureFile(const QString &caption, const QString &filter)
{
    return openFile(caption, filter);
}

std::optional<QString> folder(const QString &caption, const QString &dir)
{
    if (state().active)
        return scriptedPath(QStringLiteral("folder"), caption, QString());
    const QString f = QFileDialog::getExistingDirectory(activeParent(), caption, dir);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QColor> color(const QColor &start)
{
    if (state().active) {
        record(QStringLiteral("color"), QString(), start.name(), QStringLiteral("OK/Cancel"));
        const QVariant a = nextAnswer();
        if (!a.isValid())
            return std::nullopt;
        return a.value<QColor>();
    }
    const QColor c = QColorDialog::getColor(start, activeParent());
    if (!c.isValid())
        return std::nullopt;
    return c;
}

int showModal(KForm *form)
{
    form->ModalResult = mrNone;
    if (state().active) {
        record(QStringLiteral("modal"), form->objectName(), form->windowTitle(), QString());
        form->setWindowModality(Qt::NonModal);
        form->show();
        auto &modals = state().modals;
        for (int i = 0; i < modals.size(); ++i) {
            if (modals[i].first == form->objectName()) {
                auto action = modals[i].second;
                modals.removeAt(i);
                action(form);
                break;
            }
        }
        return form->ModalResult;
    }
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(form, &KForm::hidden, &loop, &QEventLoop::quit);
    form->show();
    form->BringToFront();
    if (form->isVisible())
        loop.exec();
    form->setWindowModality(Qt::NonModal);
    return form->ModalResult;
}

namespace Script {
void enable() { state().active = true; }
bool active() { return state().active; }
void reset()
{
    state().answers.clear();
    state().modals.clear();
    state().records.clear();
}
void answer(const QVariant &value) { state().answers.enqueue(value); }
int pendingAnswers() { return state().answers.size(); }
void onModal(const QString &formName, std::function<void(KForm *)> action)
{
    state().modals.append({formName, std::move(action)});
}
int pendingModals() { return state().modals.size(); }
QList<Recorded> records() { return state().records; }
QList<Recorded> messages()
{
    QList<Recorded> r;
    for (const auto &m : state().records)
        if (m.kind == QLatin1String("message"))
            r.append(m);
    return r;
}
Recorded lastMessage()
{
    const auto m = messages();
    return m.isEmpty() ? Recorded{} : m.last();
}
void clearRecords() { state().records.clear(); }
} // namespace Script

} // namespace Dialogs
