/*
 * Holds each row as a list of strings that runs parallel to the declared field names and sizes.
 * addField widens the rows already present, Append and appendRow add rows of the current width,
 * and setField writes only into the last row. Name lookups ignore case and take the first match,
 * and each stored value is cut to its field's size.
 */
#include "platform/memtable.h"

#include <stdexcept>

void KMemDataset::addField(const QString &name, int size)
{
    m_names.append(name);
    m_sizes.append(size);
    // Keeps every existing row as wide as the field list, so a field declared after rows exist
    // reads as empty there instead of indexing past the row.
    for (QStringList &row : m_rows)
        row.append(QString());
}

int KMemDataset::indexOf(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int KMemDataset::fieldSize(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? 0 : m_sizes.at(i);
}

void KMemDataset::Clear()
{
    m_rows.clear();
}

void KMemDataset::Append()
{
    QStringList row;
    for (int i = 0; i < m_names.size(); ++i)
        row.append(QString());
    m_rows.append(row);
}

void KMemDataset::setField(const QString &name, const QString &value)
{
    const int i = indexOf(name);
    if (i < 0)
        throw std::runtime_error(QStringLiteral("Field \"%1\" tidak ada").arg(name).toStdString());
    if (m_rows.isEmpty())
        throw std::runtime_error("Tabel belum mempunyai baris");
    // left() truncates: with a size of 5, "Jakarta" is stored as "Jakar".
    m_rows.last()[i] = value.left(m_sizes.at(i));
}

void KMemDataset::appendRow(const QStringList &values)
{
    Append();
    for (int i = 0; i < values.size() && i < m_names.size(); ++i)
        m_rows.last()[i] = values.at(i).left(m_sizes.at(i));
}

QString KMemDataset::text(int row, const QString &field) const
{
    const int i = indexOf(field);
    if (row < 0 || row >= m_rows.size() || i < 0)
        return QString();
    return m_rows.at(row).at(i);
}

QVariant KMemDataset::value(int row, const QString &field) const
{
    return text(row, field);
}
