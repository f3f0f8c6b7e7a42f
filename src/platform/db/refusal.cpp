/*
 * Turns a database server's error text into a sentence for the collector when it is one of four
 * rule refusals (a reference, a check, a required value or a unique value), recognising both the
 * SQLite and the PostgreSQL wording. wordsFor tries each kind in a fixed order with
 * case-insensitive regular expressions over the server text, and for references also over the
 * statement, and returns an empty string when nothing matches. refusalText logs the raw text with
 * the statement only in the matched case and puts a fixed prefix before the sentence.
 */
#include "platform/db/refusal.h"

#include "platform/os/applog.h"

#include <QRegularExpression>

namespace vintora::db {

namespace {

// Gives the first capture group of the first match, or a null string when the pattern does not
// match; callers test the result with isEmpty, so an empty capture counts as no match.
QString captured(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch m =
        QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString wordsFor(const QString& text, const QString& sql)
{
    // SQLite and PostgreSQL say the same four refusals in their own words.
    if (text.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("violates foreign key constraint"), Qt::CaseInsensitive)) {
        // The table comes from the statement, not the message: DELETE FROM "Disc" WHERE id = 1
        // gives Disc, and any statement that is not a DELETE gives an empty string.
        const QString table = captured(sql, QStringLiteral("^\\s*DELETE\\s+FROM\\s+\"?(\\w+)"));
        // Neither a DELETE nor an UPDATE means the new row itself points at a row that does not
        // exist.
        if (table.isEmpty() && !sql.trimmed().startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive))
            return QStringLiteral("строка ссылается на то, чего в каталоге нет.");
        // Only PostgreSQL ends its message with the referencing table; SQLite's text has none, so
        // this is empty there and the parenthesis is left out.
        const QString dependent = captured(text, QStringLiteral("on table \"(\\w+)\"\\s*$"));
        if (table.isEmpty())
            return QStringLiteral("на изменяемую строку ссылаются другие строки каталога%1.")
                .arg(dependent.isEmpty() ? QString() : QStringLiteral(" (таблица %1)").arg(dependent));
        return QStringLiteral("на удаляемую строку таблицы %1 ссылаются другие строки каталога%2. Сначала "
                              "измените или удалите их.")
            .arg(table, dependent.isEmpty() ? QString() : QStringLiteral(" (таблица %1)").arg(dependent));
    }
    // The first kind that matches wins, so a message is read as a check before it is read as a
    // required or unique value.
    QString rule = captured(text, QStringLiteral("CHECK constraint failed: (\\w+)"));
    if (rule.isEmpty())
        rule = captured(text, QStringLiteral("violates check constraint \"(\\w+)\""));
    if (!rule.isEmpty())
        return QStringLiteral("изменение нарушает правило каталога «%1».").arg(rule);
    QString field = captured(text, QStringLiteral("NOT NULL constraint failed: ([\\w.]+)"));
    if (field.isEmpty())
        field = captured(text, QStringLiteral("null value in column \"(\\w+)\""));
    if (!field.isEmpty())
        return QStringLiteral("не заполнено обязательное поле %1.").arg(field);
    // The SQLite form keeps dots, commas and blanks, so "UNIQUE constraint failed: Disc.Title,
    // Disc.Year" gives "Disc.Title, Disc.Year"; PostgreSQL gives the constraint's name instead.
    QString unique = captured(text, QStringLiteral("UNIQUE constraint failed: ([\\w., ]+)"));
    if (unique.isEmpty())
        unique = captured(text, QStringLiteral("violates unique constraint \"(\\w+)\""));
    if (!unique.isEmpty())
        return QStringLiteral("такая запись уже есть (%1).").arg(unique);
    return {};
}

} // namespace

QString refusalText(const QString& serverText, const QString& sql)
{
    const QString words = wordsFor(serverText, sql);
    if (words.isEmpty())
        return {};
    // The sentence leaves out the statement, so the log is the only place the server text and
    // statement are kept for a refusal.
    try {
        os::WriteLog(QStringLiteral("%1\n%2").arg(serverText, sql.simplified()));
    } catch (...) {
        // The refusal is told all the same when the log cannot be written.
    }
    return QStringLiteral("Каталог не принял изменение: ") + words;
}

} // namespace vintora::db
