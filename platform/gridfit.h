#pragma once
// What a grid's cells show whole and what gives way. Codes and days keep their whole text: the
// windows size those columns with the widths below (never narrower than designed). Descriptions
// and notes take what is left and are elided; resting the pointer on an elided cell shows its
// whole text as a tip, in every list of the program.
class QAbstractItemView;
class QString;

namespace GridFit {

// Room for the text in one cell of the view, in its own font: the text and the cell's margins.
int TextWidth(const QAbstractItemView *view, const QString &sample);
// A 13-digit barcode.
int CodeWidth(const QAbstractItemView *view);
// A day as the program shows it, dd/MM/yyyy.
int DateWidth(const QAbstractItemView *view);

// Tips with the whole text of elided cells, for every list; once the application exists.
void InstallElidedTips();

} // namespace GridFit
