#pragma once
// An in-memory table of text fields that a window fills row by row to feed a report band.
// The fields and their sizes are declared once by the window; a longer text is cut to the size.
#include "platform/report.h"

#include <QList>
#include <QString>
#include <QStringList>

class KMemDataset : public KReportDataSource
{
public:
    KMemDataset() = default;
    // Declares a text field of `size` characters, after the fields declared before.
    void addField(const QString &name, int size);
    int fieldSize(const QString &name) const;

    // Empties the table; the fields stay.
    void Clear();
    // Adds an empty row; setField then writes into it.
    void Append();
    // Writes into the last row; an unknown field throws, as a field lookup by name does.
    void setField(const QString &name, const QString &value);
    // Adds a row whose fields take the values in declaration order (missing ones stay empty).
    void appendRow(const QStringList &values);

    int rowCount() const override { return int(m_rows.size()); }
    QStringList fieldNames() const override { return m_names; }
    QVariant value(int row, const QString &field) const override;
    QString text(int row, const QString &field) const;

private:
    int indexOf(const QString &name) const;

    QStringList m_names;
    QList<int> m_sizes;
    QList<QStringList> m_rows;
};
