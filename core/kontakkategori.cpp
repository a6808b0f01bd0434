/*
 * Edits the customer group file addprce.cfg as plain text, one group per line, and writes it back
 * through KontakData::WriteGroups. FormShow loads the lines with KontakData::ReadGroups. The memo
 * turns all entry to upper case and ignores the Enter key. Saving checks the lines and replaces
 * the file, then reloads FormKontakUpdate's group list when that window is showing.
 */
#include "core/kontakkategori.h"
#include "core/kontakupdate.h"
#include "core/datamodule.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QKeyEvent>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <stdexcept>

TFormKontakKategori *FormKontakKategori = nullptr;

namespace KontakData {

void WriteGroups(QStringList lines)
{
    // Empty lines at the end are dropped down to six, so a final newline or trailing blank lines
    // do not count; blank lines inside the list are kept.
    while (lines.size() > 6 && lines.last().isEmpty())
        lines.removeLast();
    // Throws before any file is touched.
    if (lines.size() < 6)
        throw std::runtime_error("Daftar kategori kurang dari 6 baris");
    lines[0] = QStringLiteral("-");
    lines[5] = QStringLiteral("-");
    // Every name is stored with contacts and group prices: no control characters, no overlong names.
    if (const QString problem = GroupFileProblem(lines, 6); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    // Written beside the old file and renamed over it: a failed write keeps the old groups.
    QSaveFile f(Paths::workFile(QStringLiteral("addprce.cfg")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Unable to create file \"%1\"").arg(f.fileName()).toStdString());
    for (const QString &line : std::as_const(lines)) {
        // Each line is written as UTF-8 followed by a newline, the last one included; ReadGroups
        // strips that final newline when reading.
        f.write(line.toUtf8());
        f.write("\n");
    }
    if (!f.commit())
        throw std::runtime_error(QStringLiteral("Unable to write file \"%1\"").arg(f.fileName()).toStdString());
}

} // namespace KontakData

TFormKontakKategori::TFormKontakKategori(QWidget *parent)
    : KForm(QStringLiteral("FormKontakKategori"), parent)
{
    setWindowTitle(QStringLiteral("Kategori Kontak"));
    auto *lay = new QVBoxLayout(this);

    MemoGroup = new QPlainTextEdit(this);
    MemoGroup->setObjectName(QStringLiteral("MemoGroup"));
    MemoGroup->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoGroup->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("FIX : 4 pelanggan dan 1 supplier"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringList{QStringLiteral("PERHATIAN: "), QStringLiteral("1. Perubahan data pada"),
                                    QStringLiteral("kategori dapat dilakukan "), QStringLiteral("hanya sebelum diterapkan,"),
                                    QStringLiteral("pastikan data sudah benar."), QString(),
                                    QStringLiteral("2. Hanya ganti nama tanpa"), QStringLiteral("mengganti urutan kategori")}
                            .join(QLatin1Char('\n')),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    bbtnPerbaruiGroup = new QPushButton(QStringLiteral("Perbarui Data"), this);
    bbtnPerbaruiGroup->setObjectName(QStringLiteral("bbtnPerbaruiGroup"));

    lay->addWidget(MemoGroup);
    lay->addWidget(Label1);
    lay->addWidget(Label2);
    lay->addWidget(bbtnPerbaruiGroup);

    connect(bbtnPerbaruiGroup, &QPushButton::clicked, this, &TFormKontakKategori::bbtnPerbaruiGroupClick);
    // Upper-case entry, typed or pasted.
    connect(MemoGroup, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = MemoGroup->toPlainText();
        const QString upper = text.toUpper();
        // The text is replaced only when it differs from its upper case, so the replacement cannot
        // trigger a second pass.
        if (text == upper)
            return;
        QTextCursor c = MemoGroup->textCursor();
        // setPlainText moves the cursor, so the old position is restored, clamped to the new
        // length because upper-casing can change the length.
        const int pos = c.position();
        const QSignalBlocker block(MemoGroup);
        MemoGroup->setPlainText(upper);
        c = MemoGroup->textCursor();
        c.setPosition(qMin(pos, int(upper.size())));
        MemoGroup->setTextCursor(c);
    });
}

void TFormKontakKategori::FormShow()
{
    // Cleared first, so a failed read leaves the memo empty instead of showing the last text.
    MemoGroup->clear();
    RunAction([&] { MemoGroup->setPlainText(KontakData::ReadGroups().join(QLatin1Char('\n'))); });
}

void TFormKontakKategori::bbtnPerbaruiGroupClick()
{
    const QStringList lines = MemoGroup->toPlainText().split(QLatin1Char('\n'));
    // A failed write ends here with the window open and the old file in place.
    if (!RunAction([&] { KontakData::WriteGroups(lines); }))
        return;
    // The update window's list is reloaded only while it is showing.
    if (FormKontakUpdate && FormKontakUpdate->Showing())
        RunAction([&] { FormKontakUpdate->LoadGroups(); });
    Dialogs::info(QStringLiteral("Data telah diperbarui."));
    ModalResult = mrOk;
    Close();
}

bool TFormKontakKategori::eventFilter(QObject *watched, QEvent *event)
{
    // Enter starts no new line: the file keeps one group per line.
    if (watched == MemoGroup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only key presses are stopped; a pasted text can still bring newlines.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return KForm::eventFilter(watched, event);
}
