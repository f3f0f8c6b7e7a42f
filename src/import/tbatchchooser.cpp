#include "import/tbatchchooser.h"

#include "catalogue/namelookups.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/connection.h"
#include "text/textrules.h"

#include <QDateTime>

namespace vintora::import {

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString TBatchChooser::describe(const ImportQuestion& q)
{
    switch (q.kind) {
    case ImportQuestion::Performer:
        return QStringLiteral("performer ") + quoted(q.text);
    case ImportQuestion::SecondPerformer:
        return QStringLiteral("original performer ") + quoted(q.text);
    case ImportQuestion::Album:
        return QStringLiteral("album %1 (performer %2, year %3)").arg(quoted(q.text), QString::number(q.performerId), q.year);
    case ImportQuestion::Genre:
        return QStringLiteral("genre ") + quoted(q.text);
    case ImportQuestion::Track:
        return QStringLiteral("track %1 %2 (album %3)").arg(QString::number(q.number), quoted(q.text), QString::number(q.albumId));
    }
    return {};
}

void TBatchChooser::choose(const ImportQuestion& question, std::function<void(int)> chosen, std::function<void()> cancelled)
{
    if (!m_create) {
        m_lastUnresolved = describe(question);
        cancelled();
        return;
    }
    chosen(createFor(question));
}

// The first free key, as GetEmptyID gives it, which counts every row of the table to see
// whether the keys run from 1 without a gap: on a large catalogue that read the whole table for
// every album made. Inside the batch's transaction only this import writes, and it only adds
// rows (a file given up takes back only the rows it added): once the keys were seen to run
// without a gap up to some key, the rows above it are counted, not the whole table.
int TBatchChooser::newKey(const QString& kind)
{
    db::Connection& c = m_dm.cnVintora();
    const QString table = db::Connection::keyTable(kind);
    const QVariant top = c.scalar(QStringLiteral("SELECT MAX(ID) FROM %1").arg(table));
    const qint64 highest = top.isNull() ? 0 : top.toLongLong();
    Dense& dense = m_dense[table];
    const bool known = c.transactionDepth() > 0 && dense.transaction == c.transactionSerial() && highest >= dense.highest;
    if (known && c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID > :H").arg(table), {{QStringLiteral("H"), dense.highest}})
                         .toLongLong() == highest - dense.highest) {
        dense.highest = highest;
        return int(highest + 1);
    }
    const int id = m_dm.GetEmptyID(kind);
    // The rule's answer is the key after the highest only when no key below it is free.
    dense = id == highest + 1 && c.transactionDepth() > 0 ? Dense{c.transactionSerial(), highest} : Dense{};
    return id;
}

int TBatchChooser::createFor(const ImportQuestion& q)
{
    db::Connection& c = m_dm.cnVintora();
    text::TextRules rules(m_dm);
    db::Transaction t(c);
    int id = 0;
    // A row the rules' text names already is taken rather than made twice ("queen" and "Queen").
    switch (q.kind) {
    case ImportQuestion::Performer:
    case ImportQuestion::SecondPerformer: {
        const QString name = rules.NormalizePerformerName(q.text).trimmed().left(100);
        id = catalogue::NameLookups::performer(c, name);
        if (id == 0) {
            id = newKey(QStringLiteral("P"));
            c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (:ID, :N)"),
                      {{QStringLiteral("ID"), id}, {QStringLiteral("N"), name}});
            ++m_created;
        }
        break;
    }
    case ImportQuestion::Album: {
        const QString title = rules.NormalizeTitle(q.text).left(200);
        const db::Params p{{QStringLiteral("P"), q.performerId}, {QStringLiteral("Y"), q.year.left(10)},
                           {QStringLiteral("T"), title}};
        id = catalogue::NameLookups::album(c, q.performerId, q.year.left(10), title);
        if (id == 0) {
            id = newKey(QStringLiteral("A"));
            db::Params insert = p;
            insert.set(QStringLiteral("ID"), id);
            insert.set(QStringLiteral("Added"), QDateTime::currentDateTime());
            c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title, RecordYear, Added) VALUES (:ID, :P, :T, :Y, :Added)"),
                      insert);
            ++m_created;
        }
        break;
    }
    case ImportQuestion::Genre: {
        const QString name = rules.NormalizeTitle(q.text).left(50);
        id = catalogue::NameLookups::genre(c, name);
        if (id == 0) {
            id = newKey(QStringLiteral("G"));
            c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (:ID, :N)"),
                      {{QStringLiteral("ID"), id}, {QStringLiteral("N"), name}});
            ++m_created;
        }
        break;
    }
    case ImportQuestion::Track: {
        const QString title = rules.NormalizeTitle(q.text).left(150);
        const QVariant number = q.number >= 0 ? QVariant(q.number) : QVariant(QMetaType(QMetaType::Int));
        id = q.number >= 0 ? catalogue::NameLookups::track(c, q.albumId, q.number, title)
                           : catalogue::NameLookups::unnumberedTrack(c, q.albumId, title);
        if (id == 0) {
            // With the file's length, authors and lyrics at once: filled in afterwards, the row
            // was written twice.
            const auto orNull = [](const QString& v) { return v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v); };
            id = int(c.insertReturningId(QStringLiteral("INSERT INTO Track (Album, Number, Title, Length, Authors, Lyrics) "
                                                        "VALUES (:AL, :NU, :TI, :LE, :AU, :LY)"),
                                         {{QStringLiteral("AL"), q.albumId}, {QStringLiteral("NU"), number},
                                          {QStringLiteral("TI"), title}, {QStringLiteral("LE"), orNull(q.length)},
                                          {QStringLiteral("AU"), orNull(q.authors)}, {QStringLiteral("LY"), orNull(q.lyrics)}}));
            ++m_created;
        }
        break;
    }
    }
    t.commit();
    return id;
}

} // namespace vintora::import
