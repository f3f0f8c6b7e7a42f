#include "catalogue/namefold.h"

#include <QHash>

#include <algorithm>

namespace vintora::catalogue {

namespace {

struct Fold {
    QString from;
    QString to;
};

// The one table of folded characters; the SQL of both servers is built from it.
const Fold& foldTable()
{
    static const Fold fold = [] {
        Fold f;
        auto add = [&f](char16_t from, char16_t to) {
            f.from += QChar(from);
            f.to += QChar(to);
        };
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            add(c, c + 32);
        for (char16_t c = 0x0410; c <= 0x042F; ++c) // А..Я
            add(c, c + 32);
        add(0x0401, 0x0435); // Ё
        add(0x0451, 0x0435); // ё
        return f;
    }();
    return fold;
}

// SQLite's parser takes under thirty nested calls, so its fold runs in steps of this many
// characters, a computed column each. (Not lower(): the program gives SQLite a lower() of its
// own, and the sqlite3 tool checking an index must compute what the program stored.)
constexpr qsizetype kStep = 24;

QString sqlText(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QString foldName(const QString& text)
{
    static const QHash<QChar, QChar> map = [] {
        QHash<QChar, QChar> m;
        const Fold& f = foldTable();
        for (qsizetype i = 0; i < f.from.size(); ++i)
            m.insert(f.from[i], f.to[i]);
        return m;
    }();
    QString out = text;
    for (QChar& c : out) {
        // ASCII first: most names are Latin.
        if (c.unicode() < 0x80) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + 32);
            continue;
        }
        const auto it = map.constFind(c);
        if (it != map.constEnd())
            c = it.value();
    }
    return out;
}

QStringList foldColumnStatements(const QString& table, const QString& column, int width, const QString& source,
                                 bool postgres)
{
    const Fold& f = foldTable();
    const QString add = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 VARCHAR(%3)%4 GENERATED ALWAYS AS (%5) %6")
                            .arg(table, QStringLiteral("%1"), QString::number(width), QStringLiteral("%2"), QStringLiteral("%3"),
                                 postgres ? QStringLiteral("STORED") : QStringLiteral("VIRTUAL"));
    QStringList statements;
    QString previous = source;
    for (qsizetype from = 0, step = 1; from < f.from.size(); from += kStep, ++step) {
        const qsizetype to = std::min(from + kStep, f.from.size());
        const bool last = to == f.from.size();
        const QString name = last ? column : column + QStringLiteral("Step") + QString::number(step);
        QString sql;
        if (postgres) {
            // A computed column may not read another one here: each step folds the source so far.
            sql = QStringLiteral("translate(%1, %2, %3)").arg(source, sqlText(f.from.left(to)), sqlText(f.to.left(to)));
        } else {
            sql = previous;
            for (qsizetype i = from; i < to; ++i)
                sql = QStringLiteral("replace(%1,'%2','%3')").arg(sql, f.from.at(i), f.to.at(i));
        }
        statements << add.arg(name, last ? binaryCollation(postgres) : QString(), sql);
        previous = name;
    }
    return statements;
}

QString binaryCollation(bool postgres)
{
    return postgres ? QStringLiteral(" COLLATE \"C\"") : QString();
}

} // namespace vintora::catalogue
