#pragma once
// Printing of text documents (receipts, invoices, delivery notes, fund vouchers) on the
// printer layer: raw ESC/POS bytes or lines drawn on the page, the cut job and the printer choice.
// Failures of the printer layer are reported by the layer itself and returned as false, so the
// caller stops without a second message; a setting that is no number throws. A logo that cannot
// be read is left out of the document, and said once.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QLineEdit;

namespace DocPrint {

// Text as the receipt printer reads it: one byte per character in Windows-1252; characters
// outside it, and control characters that would act as printer commands, become '?'.
QByteArray ToCodePage(const QString &text);

// The bytes of a raw document: 1B 21 10 before the first line, 1B 21 00 before every other,
// CR LF after each.
QByteArray RawLines(const QStringList &lines);

// A font size of the settings; a value that is no whole number throws.
int FontSize(const QLineEdit *field);
// Feed lines at the end of a document.
int FeedLines();

// Writes bytes into the raw job that is open; false (nothing written) when no raw job is open.
bool PrintRawString(const QByteArray &bytes);

// Prints the lines as one job on the current printer, with the logo and the cut job as the
// settings say; raw = ESC/POS bytes (font unused), else drawn with the font.
bool PrintLines(const QStringList &lines, const QString &title, const QString &fontName, int fontSize, bool raw);

// A job of its own on the current printer holding only the cut command.
bool CutJob();

} // namespace DocPrint
