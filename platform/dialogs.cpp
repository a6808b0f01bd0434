/*
 * Shows every prompt the program puts to the user: messages, yes/no questions, text and password
 * input, file and folder pickers, a calendar, a colour picker and modal forms. Each entry point
 * first checks the shared ScriptState. When scripting is active, it records the prompt and takes
 * the next queued answer instead of showing anything, and modal forms run a registered action.
 * Otherwise it builds a Qt dialog with Indonesian captions. File pickers refuse the open
 * database's own files and avoid reading them. The Script namespace switches the mode, queues
 * answers and actions, and reads back the records.
 */
#include "platform/dialogs.h"
#include "platform/kform.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QQueue>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTranslator>
#include <QTreeView>
#include <QVBoxLayout>

namespace Dialogs {

namespace {
// Shared by every function here through state(). Answers are consumed first in, first out; modal
// actions are matched by form object name; records collect every prompt in order.
struct ScriptState
{
    bool active = false;
    QQueue<QVariant> answers;
    QList<QPair<QString, std::function<void(KForm *)>>> modals;
    QList<Recorded> records;
};

ScriptState &state()
{
    // A function-local static, created on first use and shared for the program's lifetime.
    static ScriptState s;
    return s;
}

void record(const QString &kind, const QString &caption, const QString &text, const QString &buttons,
            const QString &defaultButton = QString(), const QString &proposed = QString())
{
    state().records.append({kind, caption, text, buttons, defaultButton, proposed});
}

// Next scripted answer; an unanswered prompt counts as cancelled.
QVariant nextAnswer()
{
    // An empty queue gives an invalid QVariant, which every caller treats as cancel; a question
    // then answers No.
    if (state().answers.isEmpty())
        return QVariant();
    return state().answers.dequeue();
}

QWidget *activeParent()
{
    // May be null when no window is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

// Qt ships no Indonesian: the captions of the buttons the program shows are set here.
const struct
{
    // Only these four buttons are renamed; any other standard button keeps Qt's text.
    QMessageBox::StandardButton button;
    const char *caption;
} kButtonCaptions[] = {
    {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "Ya"}, {QMessageBox::No, "Tidak"}, {QMessageBox::Cancel, "Batal"},
};

// Qt's file list writes sizes and dates in the system's locale (English on a fresh machine): the
// dialog shows them in the program's, dates as its other dates are, with the time.
class ProgramLocaleFiles : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Only the display text of the size (1) and date-modified (3) columns is rewritten; all
        // other roles and columns pass through unchanged.
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        // Folders get no size text at all.
        if (index.column() == 1)
            return files->isDir(source) ? QVariant() : QVariant(QLocale().formattedDataSize(files->size(source)));
        // The same four-digit-year rule as the program's date texts, with hours and minutes added.
        QString day = QLocale().dateFormat(QLocale::ShortFormat);
        if (!day.contains(QLatin1String("yyyy")))
            day.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
        return QLocale().toString(files->lastModified(source), day + QStringLiteral(" HH:mm"));
    }
};

// The open database's own files, which no picker hands out (setReservedFiles).
std::function<bool(const QString &)> &reservedFiles()
{
    // Empty until setReservedFiles is called; every user checks that it is set before calling it.
    static std::function<bool(const QString &)> reserved;
    return reserved;
}

// Tells the kind of the open database's files by their names alone. Qt reads a file whose name it
// does not know (kuvo.sdb, its -wal and -shm) to guess its kind, and on Linux closing that read
// drops every lock the program holds on the file: SQLite's on the open database among them.
class DatabaseFilesUnread : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override
    {
        // A reserved file gets the generic file icon, which needs no read of its contents.
        return reserved(info) ? icon(File) : QFileIconProvider::icon(info);
    }
    QString type(const QFileInfo &info) const override
    {
        if (!reserved(info))
            return QFileIconProvider::type(info);
        // MatchExtension decides the kind from the file name alone.
        const QMimeType kind = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    // Only files are tested, and only when a predicate is set; folders never count as reserved.
    static bool reserved(const QFileInfo &info) { return info.isFile() && reservedFiles() && reservedFiles()(info.filePath()); }
};

void fileDialogCaptions(QFileDialog &dlg, bool saving)
{
    // Qt's own dialog is required for the captions, the icon provider and the proxy model to take
    // effect.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Lihat di:"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Nama file:"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Jenis file:"));
    dlg.setLabelText(QFileDialog::Accept, saving ? QStringLiteral("Simpan") : QStringLiteral("Buka"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Batal"));
}

std::optional<QString> runFileDialog(const QString &caption, const QString &filter, const QString &dir,
                                     QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    DatabaseFilesUnread icons; // outlives the dialog that reads it
    QFileDialog dlg(activeParent(), caption, dir, filter);
    dlg.setAcceptMode(mode);
    dlg.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dlg.setOption(QFileDialog::ShowDirsOnly);
    fileDialogCaptions(dlg, mode == QFileDialog::AcceptSave);
    dlg.setIconProvider(&icons);
    // The proxy is parented to the dialog, so the dialog deletes it.
    dlg.setProxyModel(new ProgramLocaleFiles(&dlg));
    // Room for a whole name, size, kind and date; the name gives way first.
    dlg.resize(940, 540);
    // The panes are looked up by Qt's internal object names; when one is not found, that part of
    // the layout is left as Qt sets it.
    if (auto *details = dlg.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *h = details->header();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < h->count(); ++c)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // The places beside the list ("Komputer", the home folder) whole; the list gives way.
    auto *places = dlg.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *split = dlg.findChild<QSplitter *>(QStringLiteral("splitter"));
    // Resized only when the splitter holds exactly the sidebar and the list.
    if (places && split && split->count() == 2) {
        const int room = places->sizeHintForColumn(0) + 2 * places->frameWidth() + places->verticalScrollBar()->sizeHint().width();
        split->setSizes({room, qMax(0, split->width() - room)});
    }
    // Set after fileDialogCaptions so that it replaces "Buka" for folder picking.
    if (fileMode == QFileDialog::Directory)
        dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Pilih"));
    // A cancel, or an accept with nothing selected, gives nullopt; only the first selected path is
    // returned.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().first();
}
std::optional<QString> runInput(const QString &caption, const QString &prompt, QLineEdit::EchoMode echo, const QString &value)
{
    QInputDialog dlg(activeParent());
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setTextEchoMode(echo);
    dlg.setTextValue(value);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Batal"));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

// The window manager's title bar holds the caption beside its icon and buttons: a box only as
// wide as a short text would cut its own title ("Kuv…23.6"). Its font is often larger than ours.
void fitTitle(QMessageBox &box)
{
    constexpr int kTitleBarButtons = 150;
    QFont bold = box.font();
    bold.setBold(true);
    // Bold text times one and a half plus room for the buttons; for example, a title 100 pixels
    // wide asks for 300.
    const int needed = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) * 3 / 2 + kTitleBarButtons;
    // A fixed spacer in a new row spanning every column sets the box's minimum width; a box whose
    // layout is not a grid is left as it is.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

bool question(const QString &caption, const QString &text, QMessageBox::StandardButton defaultButton)
{
    if (state().active) {
        // The recorded default is the Indonesian caption of the default button.
        record(QStringLiteral("question"), caption, text, QStringLiteral("Yes/No"),
               defaultButton == QMessageBox::No ? QStringLiteral("Tidak") : QStringLiteral("Ya"));
        const QVariant a = nextAnswer();
        // A missing or false answer counts as No.
        return a.isValid() && a.toBool();
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, activeParent());
    box.setDefaultButton(defaultButton);
    localize(box);
    fitTitle(box);
    return box.exec() == QMessageBox::Yes;
}
} // namespace

void localize(QMessageBox &box)
{
    // Only buttons the box actually has are renamed.
    for (const auto &b : kButtonCaptions)
        if (QAbstractButton *button = box.button(b.button))
            button->setText(QString::fromLatin1(b.caption));
}

void localize(QDialogButtonBox &buttons)
{
    const struct
    {
        QDialogButtonBox::StandardButton button;
        const char *caption;
    } captions[] = {{QDialogButtonBox::Ok, "OK"}, {QDialogButtonBox::Yes, "Ya"}, {QDialogButtonBox::No, "Tidak"},
                    {QDialogButtonBox::Cancel, "Batal"}};
    for (const auto &c : captions)
        if (QPushButton *button = buttons.button(c.button))
            button->setText(QString::fromLatin1(c.caption));
}

void installTranslation()
{
    // The static guard installs the translator at most once and waits for an application object.
    // If loading fails, the translator stays uninstalled and no retry is made.
    static QTranslator *qt = nullptr;
    if (qt || !QCoreApplication::instance())
        return;
    qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral(":/translations/qt_id.qm")))
        QCoreApplication::installTranslator(qt);
}

void message(const QString &caption, const QString &text, Kind kind)
{
    if (state().active) {
        // A scripted message is only recorded; it consumes no queued answer.
        record(QStringLiteral("message"), caption, text, QStringLiteral("OK"), QStringLiteral("OK"));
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
    localize(box);
    fitTitle(box);
    box.exec();
}

void showMessage(const QString &text)
{
    message(QApplication::applicationName(), text, Kind::Plain);
}

void applicationError(const std::exception &e)
{
    // An InputRefused error is shown as a warning, any other exception as an error.
    if (dynamic_cast<const InputRefused *>(&e))
        return warning(QString::fromUtf8(e.what()));
    error(QString::fromUtf8(e.what()));
}

bool ask(const QString &caption, const QString &text)
{
    return question(caption, text, QMessageBox::Yes);
}

bool askDestructive(const QString &caption, const QString &text)
{
    // No is the default, so pressing Enter does not confirm a destructive action.
    return question(caption, text, QMessageBox::No);
}

std::optional<QString> input(const QString &caption, const QString &prompt, const QString &value)
{
    if (state().active) {
        // The proposed value is not recorded; the scripted answer replaces it.
        record(QStringLiteral("input"), caption, prompt, QStringLiteral("OK/Cancel"));
        const QVariant a = nextAnswer();
        if (!a.isValid())
            return std::nullopt;
        return a.toString();
    }
    return runInput(caption, prompt, QLineEdit::Normal, value);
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
    return runInput(caption, prompt, QLineEdit::Password, QString());
}

std::optional<QDate> calendar(const QDate &start, const QString &title)
{
    if (state().active) {
        // The start date is recorded in ISO form, so scripts can compare it as text.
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
    // An invalid start opens the calendar on today.
    cal->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    lay->addWidget(cal);
    auto *buttons = new QDialogButtonBox(&dlg);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Batal"), QDialogButtonBox::RejectRole);
    lay->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // Activating a day, by double-click or Enter, accepts the dialog directly.
    QObject::connect(cal, &QCalendarWidget::activated, &dlg, &QDialog::accept);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return cal->selectedDate();
}

namespace {
std::optional<QString> unlessReserved(std::optional<QString> path)
{
    // Scripted and interactive paths are both checked: a reserved path gives a warning and
    // nullopt.
    if (path && reservedFiles() && reservedFiles()(*path)) {
        warning(QStringLiteral("File \"%1\" adalah file database yang sedang dipakai; silahkan pilih file lain.").arg(*path));
        return std::nullopt;
    }
    return path;
}
} // namespace

void setReservedFiles(std::function<bool(const QString &path)> reserved)
{
    // Replaces any earlier predicate; an empty function turns the check off.
    reservedFiles() = std::move(reserved);
}

static std::optional<QString> scriptedPath(const QString &kind, const QString &caption, const QString &filter,
                                           const QString &dir)
{
    // The filter goes into the text slot and the folder into the proposed slot of the record.
    record(kind, caption, filter, QStringLiteral("OK/Cancel"), QString(), dir);
    const QVariant a = nextAnswer();
    if (!a.isValid())
        return std::nullopt;
    return a.toString();
}

std::optional<QString> openFile(const QString &caption, const QString &filter, const QString &dir)
{
    if (state().active)
        return unlessReserved(scriptedPath(QStringLiteral("file"), caption, filter, dir));
    return unlessReserved(runFileDialog(caption, filter, dir, QFileDialog::AcceptOpen, QFileDialog::ExistingFile));
}

std::optional<QString> saveFile(const QString &caption, const QString &filter, const QString &dir)
{
    if (state().active)
        return unlessReserved(scriptedPath(QStringLiteral("file"), caption, filter, dir));
    return unlessReserved(runFileDialog(caption, filter, dir, QFileDialog::AcceptSave, QFileDialog::AnyFile));
}

std::optional<QString> pictureFile(const QString &caption, const QString &filter)
{
    return openFile(caption, filter);
}

std::optional<QString> folder(const QString &caption, const QString &dir)
{
    if (state().active)
        return scriptedPath(QStringLiteral("folder"), caption, QString(), dir);
    // Folder choices are not checked against the reserved files.
    return runFileDialog(caption, QString(), dir, QFileDialog::AcceptOpen, QFileDialog::Directory);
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
    QColorDialog dlg(start, activeParent());
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (auto *buttons = dlg.findChild<QDialogButtonBox *>())
        localize(*buttons);
    // A cancel, or an invalid colour, gives nullopt.
    if (dlg.exec() != QDialog::Accepted || !dlg.selectedColor().isValid())
        return std::nullopt;
    return dlg.selectedColor();
}

int showModal(KForm *form)
{
    // Reset first, so a result left from an earlier showing is never returned.
    form->ModalResult = mrNone;
    if (state().active) {
        record(QStringLiteral("modal"), form->objectName(), form->windowTitle(), QString());
        // In script mode the form is shown non-modal. The first action registered for its name is
        // removed and run, and whatever ModalResult it leaves is returned.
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
    // The form's hidden signal ends the local loop, so the call returns when the form is closed.
    QObject::connect(form, &KForm::hidden, &loop, &QEventLoop::quit);
    form->show();
    form->BringToFront();
    // If showing or raising already hid the form, the loop is skipped; it would otherwise never be
    // quit.
    if (form->isVisible())
        loop.exec();
    // Modality is restored, so the same form can later be shown without blocking.
    form->setWindowModality(Qt::NonModal);
    return form->ModalResult;
}

namespace Script {
void enable() { state().active = true; }
void disable() { state().active = false; }
bool active() { return state().active; }
// Clears the queues and records but leaves the mode as it is.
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
    // Several actions for one name run in the order they were added, one per showing.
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
    // With no message recorded, an empty Recorded is returned.
    return m.isEmpty() ? Recorded{} : m.last();
}
void clearRecords() { state().records.clear(); }
} // namespace Script

} // namespace Dialogs
