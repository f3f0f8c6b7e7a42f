#pragma once
#include "platform/db/rowset.h"

#include <QString>
#include <cstring>

namespace vintora::export_ {

// A column's name as the page writers spell it: a literal's length is known where it is written.
struct ColumnName {
    template <size_t N>
    constexpr ColumnName(const char (&name)[N]) : text(name), size(qsizetype(N - 1))
    {
    }
    explicit ColumnName(const char* name) : text(name), size(qsizetype(std::strlen(name))) {}
    const char* text;
    qsizetype size;
};

// Reads one row of a routine's result by column name. A page reads a few dozen values a row
// over tens of thousands of pages: a value is looked up without building a name or copying it.
class RowReader {
public:
    RowReader(const db::RowSet& rows, qsizetype row) : m_rows(rows), m_row(row) {}
    const QVariant& value(ColumnName column) const { return m_rows.rows.at(m_row).at(index(column)); }
    QString text(ColumnName column) const { return db::textOf(value(column)); }
    int integer(ColumnName column) const { return db::intOf(value(column)); }
    bool flag(ColumnName column) const { return db::intOf(value(column)) != 0; }
    bool isNull(ColumnName column) const { return value(column).isNull(); }

private:
    qsizetype index(ColumnName column) const
    {
        const QStringList& columns = m_rows.columns;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // Lengths first, then the characters in place: the library's comparison is a call.
            const QString& name = columns.at(i);
            if (name.size() != column.size)
                continue;
            const QChar* c = name.constData();
            qsizetype k = 0;
            while (k < column.size && c[k].unicode() == uchar(column.text[k]))
                ++k;
            if (k == column.size)
                return i;
        }
        // Spelled otherwise than the result does (the case of a PostgreSQL name), or unknown:
        // the row set's own look-up decides, and raises for an unknown column.
        const QString named = QString::fromLatin1(column.text, column.size);
        (void)m_rows.value(m_row, named);
        return m_rows.column(named);
    }

    const db::RowSet& m_rows;
    qsizetype m_row;
};

} // namespace vintora::export_
