#pragma once
#include <QList>
#include <QStringList>
#include <QVariant>

namespace vintora::db {

// A read-only, fully fetched result: what a routine returns and what a select reads.
struct RowSet {
    QStringList columns;
    QList<QVariantList> rows;

    // Index of the column named name, compared without case (PostgreSQL folds unquoted names);
    // -1 when there is none.
    int column(const QString& name) const;
    // The value of a column by name; throws DbError for an unknown column.
    QVariant value(qsizetype row, const QString& name) const;
    qsizetype size() const { return rows.size(); }
    bool isEmpty() const { return rows.isEmpty(); }
};

// A whole number of a row. The catalogue's come as 64-bit ones and the routines' flags as int or
// bool, which QVariant::toInt() converts the long way, at every value a page run reads.
inline int intOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong: return int(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Int: return *static_cast<const int*>(v.constData());
    case QMetaType::Bool: return *static_cast<const bool*>(v.constData()) ? 1 : 0;
    default: return v.toInt();
    }
}

// A text of a row, taken as it is when it is one rather than through QVariant's conversion.
inline QString textOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : v.toString();
}

} // namespace vintora::db
