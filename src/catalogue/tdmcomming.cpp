/*
 * Holds the catalogue's one connection and the operations that windows and engines share on it:
 * stored-routine calls for free keys, album copies and synonyms, the version hint built from the
 * transfer history, and read-only rule tables opened on demand. The constructor calls
 * registerRoutines, records the new object as the process-wide instance and sets a text order for
 * data sets that sorts by folded name first. The rule-table data sets belong to the module and
 * read through its connection. The destructor therefore releases them before the connection member
 * goes.
 */
#include "catalogue/tdmcomming.h"

#include "catalogue/migrator.h"
#include "catalogue/namefold.h"
#include "catalogue/routines.h"
#include "platform/db/routines.h"
#include "platform/os/system.h"

#include <QPointer>

namespace vintora::catalogue {

namespace {
QPointer<TdmComming>& current()
{
    // A QPointer becomes null when the module it points to is deleted, so instance() returns null
    // rather than a dangling pointer once the module is gone.
    static QPointer<TdmComming> module;
    return module;
}
} // namespace

// Delegates to the connection constructor, so both ways in share the same setup.
TdmComming::TdmComming(const QString& url, QObject* parent) : TdmComming(openCatalogue(url), parent) {}

TdmComming::TdmComming(std::unique_ptr<db::Connection> connection, QObject* parent)
    : QObject(parent), m_connection(std::move(connection))
{
    registerRoutines();
    // A later module replaces an earlier one here. The earlier one stays alive but is no longer
    // what instance() returns.
    current() = this;
    // Rows a window sorts itself come in the catalogue's alphabet, as its indexes give them.
    db::DataSet::setTextOrder([](const QString& a, const QString& b) {
        // When the folded forms compare equal, the plain comparison decides, so two different
        // strings never tie.
        const int folded = foldName(a).compare(foldName(b));
        return folded ? folded : a.compare(b);
    });
}

TdmComming::~TdmComming()
{
    // Data sets go before the connection they read through.
    m_substitute.reset();
    m_roleSubst.reset();
    m_delimiter.reset();
}

TdmComming* TdmComming::instance()
{
    return current();
}

int TdmComming::GetEmptyID(const QString& kind)
{
    // An empty kind falls back to "P".
    return m_connection->emptyId(kind.isEmpty() ? QStringLiteral("P") : kind);
}

int TdmComming::CloneAlbum(int albumId)
{
    const db::RowSet r = db::callRoutine(*m_connection, QStringLiteral("ExecAlbumCopy;1"), {{QStringLiteral("@AL"), albumId}});
    // An empty result gives 0, which callers can read as "no copy made".
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("ID")).toInt();
}

void TdmComming::CopyAlbumFromMaster(int albumId)
{
    db::callRoutine(*m_connection, QStringLiteral("ExecAlbumCopyFromMaster;1"), {{QStringLiteral("@ALB"), albumId}});
}

void TdmComming::DeleteSynonyms(int objectId, const QString& kind)
{
    db::callRoutine(*m_connection, QStringLiteral("ExecDelSynonym;1"),
                    {{QStringLiteral("@OBJ"), objectId}, {QStringLiteral("@VAL"), kind}});
}

quint32 TdmComming::LastPlayColor(quint32 gridColor, const QDateTime& date, const QDateTime& now)
{
    // An empty date counts as very old.
    if (!date.isValid())
        return 0xFFDDDDu;
    // The distance is taken as an absolute value, so a future date is judged by how far off it is.
    // For example, 400 days gives years = 1 (the second colour), 220 days gives months = 7 (the
    // third colour), and 200 days gives months = 6, which falls through to gridColor.
    const double days = std::abs(double(date.msecsTo(now)) / 86400000.0);
    const long long years = static_cast<long long>(days / 365.25);
    const long long months = static_cast<long long>(days / 30.4375);
    if (years > 2)
        return 0xFFDDDDu;
    if (years > 0)
        return 0xFFFFDDu;
    if (months > 6)
        return 0xC0DCC0u;
    return gridColor;
}

QString TdmComming::BuildVersionHint()
{
    // The upper year of the notice comes from the build date.
    QString hint = QStringLiteral("Версия программы.\r© 2003–%1 Korvalen. Все права защищены.\r\rПеренос данных:")
                       .arg(os::getBuildDate().year());
    db::DataSet taHint(m_connection.get());
    taHint.setSql(QStringLiteral("SELECT Text AS Hint\r\nFROM  DataBaseInstant\r\nORDER BY Instant DESC"));
    taHint.open();
    for (; !taHint.eof(); taHint.next())
        hint += QLatin1Char('\r') + taHint.text(QStringLiteral("Hint")).left(101);
    taHint.close();
    return hint;
}

QString TdmComming::VersionCaption()
{
    return os::getVersionCaption(QStringLiteral("Версия "), true);
}

db::DataSet& TdmComming::keptOpen(std::unique_ptr<db::DataSet>& slot, const QString& table, const QString& filter)
{
    // The data set is built only once, with its table, filter, ID key and read-only flag. Later
    // calls only reopen it when closeRuleTables has closed it.
    if (!slot) {
        slot = std::make_unique<db::DataSet>(m_connection.get());
        slot->setTableName(table, filter, QStringLiteral("ID"));
        slot->setReadOnly(true);
    }
    if (!slot->isActive())
        slot->open();
    return *slot;
}

db::DataSet& TdmComming::taSubstitute()
{
    return keptOpen(m_substitute, QStringLiteral("Substitute"), {});
}

db::DataSet& TdmComming::taRoleSubst()
{
    return keptOpen(m_roleSubst, QStringLiteral("RoleSubstitute"), {});
}

db::DataSet& TdmComming::taDelimiter()
{
    return keptOpen(m_delimiter, QStringLiteral("DelimiterRole"), QStringLiteral("Active = 1"));
}

// Unlike the kept-open tables, this one is created anew on every call and belongs to the caller.
std::unique_ptr<db::DataSet> TdmComming::openDelimiterName()
{
    auto ds = std::make_unique<db::DataSet>(m_connection.get());
    ds->setTableName(QStringLiteral("DelimiterName"), {}, QStringLiteral("ID"));
    ds->setReadOnly(true);
    ds->open();
    return ds;
}

void TdmComming::closeRuleTables()
{
    // The tables are closed but not destroyed, so references handed out earlier stay valid, and
    // the next accessor call reopens them with fresh rows.
    for (auto* slot : {&m_substitute, &m_roleSubst, &m_delimiter}) {
        if (*slot)
            (*slot)->close();
    }
}

} // namespace vintora::catalogue
