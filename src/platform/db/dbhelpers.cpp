/*
 * Helpers built on a DataSet and its Connection: running statements that return no rows, deleting
 * a row by its integer key, binding positional parameter values and reopening, reopening on one
 * ID, and assigning field values only when they differ. Each reopening helper closes the data set
 * first, so its parameters change while it is inactive and open() runs the source again with them.
 * The assignment helpers call ensureEditing before setValue, which is meant only for a set that is
 * editing or inserting.
 */
#include "platform/db/dbhelpers.h"

namespace vintora::db {

void executeStatement(Connection& connection, const QString& statement, const Params& params)
{
    connection.execute(statement, params);
}

QString deleteByKeyStatement(const QString& table, const QString& column, qint64 key)
{
    // Example: table Goods, column ID and key 42 give DELETE FROM Goods WHERE ID = '42'; the
    // second arg() fills %3 after %1 and %2 are replaced.
    return QStringLiteral("DELETE FROM %1 WHERE %2 = '%3'").arg(table, column).arg(key);
}

void deleteByKey(DataSet& dataSet, const QString& table, const QString& keyField, const QString& column)
{
    if (!dataSet.connection())
        throw DbError(QStringLiteral("Набор данных не связан с каталогом."));
    const QVariant value = dataSet.value(keyField);
    bool ok = false;
    // A null or non-numeric key fails the conversion and raises DbError before any statement runs.
    const qint64 key = value.toLongLong(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Ключ \"%1\" не число.").arg(value.toString()));
    const QString col = column == QLatin1String("*") ? dataSet.fieldDef(dataSet.fieldIndex(keyField)).name : column;
    // The key is an integer: the statement keeps its quoted-text form without taking any user text.
    dataSet.connection()->execute(deleteByKeyStatement(table, col, key));
}

void openWithParams(DataSet& dataSet, const QVariantList& values)
{
    dataSet.close();
    Params& params = dataSet.params();
    for (qsizetype i = 0; i < params.size(); ++i) {
        // Values are bound by position: a missing value is an invalid QVariant, which the first
        // case turns into null; values beyond params.size() are ignored.
        const QVariant v = values.value(i);
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            params[i].value = QVariant();
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::QString:
        case QMetaType::QByteArray:
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            params[i].value = v;
            break;
        // A single character is bound as a one-character string; a plain char is read as Latin-1.
        case QMetaType::QChar:
            params[i].value = QString(v.toChar());
            break;
        case QMetaType::Char:
            params[i].value = QString(QLatin1Char(v.value<char>()));
            break;
        default:
            throw DbError(QStringLiteral("Неопределённый тип параметра (%1).").arg(v.typeId()));
        }
    }
    dataSet.open();
}

bool openRow(DataSet& dataSet, const QVariant& id)
{
    dataSet.close();
    dataSet.setParam(QStringLiteral("ID"), id);
    dataSet.open();
    return !dataSet.isEmpty();
}

void nullEmptyTexts(DataSet& dataSet)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const FieldDef& f = dataSet.fieldDef(i);
        // Null and read-only fields are left alone, so setValue is called only for a writable
        // field that holds ''.
        if (f.type == QMetaType::QString && !f.readOnly && !dataSet.value(i).isNull() && dataSet.value(i).toString().isEmpty())
            dataSet.setValue(i, QVariant());
    }
}

void ensureEditing(DataSet& dataSet)
{
    if (!dataSet.isEditing())
        dataSet.edit();
}

void assignFieldIfChanged(DataSet& dataSet, const QString& field, const QVariant& value)
{
    if (value.isNull()) {
        if (!dataSet.isNull(field)) {
            ensureEditing(dataSet);
            dataSet.setValue(field, QVariant());
        }
        return;
    }
    const QVariant current = dataSet.value(field);
    // A null current value skips the comparison and is always assigned.
    if (!current.isNull()) {
        // A flag holds true whether it is given true, 1 or "True".
        const int index = dataSet.fieldIndex(field);
        const bool flag = (index >= 0 && dataSet.fieldDef(index).type == QMetaType::Bool) ||
                          current.typeId() == QMetaType::Bool;
        // Other fields compare as text: a current 5 and a value "5" count as equal.
        if (flag ? current.toBool() == value.toBool() : current.toString() == value.toString())
            return;
    }
    ensureEditing(dataSet);
    dataSet.setValue(field, value);
}

} // namespace vintora::db
