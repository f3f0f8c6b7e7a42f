#pragma once
#include "platform/db/rowset.h"

#include <QString>

namespace vintora::export_ {

// Reads one row of a routine's result by column name. A page reads a few dozen values a row
// over tens of thousands of pages: a value is looked up without building a name or copying it.
class RowReader {
public:
    RowReader(const db::RowSet& rows, qsizetype row) : m_rows(rows), m_row(row) {}
    const QVariant& value(const char* column) const { return m_rows.rows.at(m_row).at(index(column)); }
    QString text(const char* column) const { return db::textOf(value(column)); }
    int integer(const char* column) const { return db::intOf(value(column)); }
    bool flag(const char* column) const { return db::intOf(value(column)) != 0; }
    bool isNull(const char* column) const { return value(column).isNull(); }

private:
    qsizetype index(const char* column) const
    {
        const QLatin1StringView name(column);
        const QStringList& columns = m_rows.columns;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // Lengths first: the library's comparison is a call for every column passed.
            if (columns.at(i).size() == name.size() && columns.at(i) == name)
                return i;
        }
        // Spelled otherwise than the result does (the case of a PostgreSQL name), or unknown:
        // the row set's own look-up decides, and raises for an unknown column.
        const QString named = QString::fromLatin1(column);
        (void)m_rows.value(m_row, named);
        return m_rows.column(named);
    }

    const db::RowSet& m_rows;
    qsizetype m_row;
};

} // namespace vintora::export_
