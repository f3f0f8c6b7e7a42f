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
// characters, a computed column each.
constexpr qsizetype kStep = 24;

// The fold table's characters from..to (exclusive) replaced in the SQLite text expression.
QString replaceChain(QString expression, qsizetype from, qsizetype to)
{
    const Fold& f = foldTable();
    for (qsizetype i = from; i < to; ++i)
        expression = QStringLiteral("replace(%1,'%2','%3')").arg(expression, f.from.at(i), f.to.at(i));
    return expression;
}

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
        // PostgreSQL: a computed column may not read another one, so each step folds the
        // source so far.
        const QString sql = postgres ? QStringLiteral("translate(%1, %2, %3)").arg(source, sqlText(f.from.left(to)), sqlText(f.to.left(to)))
                                     : replaceChain(previous, from, to);
        statements << add.arg(name, last ? binaryCollation(postgres) : QString(), sql);
        previous = name;
    }
    return statements;
}

QStringList quickFoldColumnStatements(const QString& table, const QString& column, int width, const QString& source)
{
    const Fold& f = foldTable();
    // The table holds A..Z, then the Russian capitals, Ё and ё.
    constexpr qsizetype latin = 26;
    const qsizetype russianHalf = latin + (f.from.size() - latin) / 2;
    const QString kind = column + QStringLiteral("Kind");
    const QString step1 = column + QStringLiteral("Step1"), step2 = column + QStringLiteral("Step2");
    const QString add = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 GENERATED ALWAYS AS (%4) VIRTUAL");
    const QString text = QStringLiteral("VARCHAR(%1)").arg(width);
    return {
        // 2: a character beyond printable ASCII and the Russian letters; 1: a Russian capital,
        // Ё or ё; 0: neither.
        add.arg(table, kind, QStringLiteral("INTEGER"),
                QStringLiteral("CASE WHEN %1 GLOB '*[^ -~\u0410-\u044F\u0401\u0451]*' THEN 2 "
                               "WHEN %1 GLOB '*[\u0410-\u042F\u0401\u0451]*' THEN 1 ELSE 0 END")
                    .arg(source)),
        add.arg(table, step1, text,
                QStringLiteral("CASE %1 WHEN 2 THEN %2 WHEN 1 THEN %3 ELSE %4 END")
                    .arg(kind, replaceChain(source, 0, kStep), replaceChain(source, latin, russianHalf), source)),
        add.arg(table, step2, text,
                QStringLiteral("CASE %1 WHEN 2 THEN %2 WHEN 1 THEN %3 ELSE %4 END")
                    .arg(kind, replaceChain(step1, kStep, 2 * kStep), replaceChain(step1, russianHalf, f.from.size()), step1)),
        add.arg(table, column, text,
                QStringLiteral("CASE %1 WHEN 2 THEN %2 ELSE lower(%3) END").arg(kind, replaceChain(step2, 2 * kStep, f.from.size()), step2)),
    };
}

QString binaryCollation(bool postgres)
{
    return postgres ? QStringLiteral(" COLLATE \"C\"") : QString();
}

} // namespace vintora::catalogue
