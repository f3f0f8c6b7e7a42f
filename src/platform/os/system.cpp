/*
 * Gives host, user and build facts for captions and records the installed version in a settings
 * store. Owner and organisation come from the first and second comma-separated fields of the
 * user's passwd GECOS entry, with "*" when either is missing or blank. The version comes from the
 * VINTORA_VERSION build macro, split into four numbers and optionally reordered;
 * updateUninstallEntry writes the store only when the stored version compares lower as text.
 */
#include "platform/os/system.h"

#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#ifndef VINTORA_VERSION
// With this fallback every caption is the bare prefix, since the version, reordered or not, begins
// with "0".
#define VINTORA_VERSION "0.0.0.0"
#endif

namespace vintora::os {

QString getComputerNameText()
{
    return QSysInfo::machineHostName().left(100);
}

QString getRegisteredOwner()
{
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_gecos)
        return QStringLiteral("*");
    const QString full = QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
    return full.isEmpty() ? QStringLiteral("*") : full;
}

QString getRegisteredOrganization()
{
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_gecos)
        return QStringLiteral("*");
    const QString org = QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 1, 1).trimmed();
    return org.isEmpty() ? QStringLiteral("*") : org;
}

QString formatProgramVersion(const QString& fileVersion, bool reorder)
{
    QList<int> n;
    const QStringList parts = fileVersion.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Missing or non-numeric parts become 0, and at most ten characters of each are read.
        const int v = parts.value(i).left(10).toInt(&ok);
        n << (ok ? v : 0);
    }
    // Without reordering the text is returned unchanged, numeric or not.
    if (!reorder)
        return fileVersion.isEmpty() ? QStringLiteral("0.0.0.0") : fileVersion;
    return QStringLiteral("%1.%2.%3%4")
        .arg(n[0])
        .arg(n[2])
        .arg(n[1], 3, 10, QLatin1Char('0'))
        .arg(n[3], 5, 10, QLatin1Char('0'));
}

QString getProgramVersion(bool reorder)
{
    return formatProgramVersion(QStringLiteral(VINTORA_VERSION), reorder);
}

QDate getBuildDate(const QString& fileName)
{
    // "*" asks for this file's compile date; __DATE__ pads a one-digit day with a blank, which
    // simplified reduces so "MMM d yyyy" can parse it.
    if (fileName == QLatin1String("*"))
        return QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return QFileInfo(fileName).lastModified().date();
}

QString versionCaption(const QString& prefix, const QString& version, const QDate& built)
{
    // A version beginning with "0" gives the prefix alone, with no version or date.
    if (version.startsWith(QLatin1Char('0')))
        return prefix;
    return prefix + version + QStringLiteral(" от ") + built.toString(QStringLiteral("dd.MM.yyyy"));
}

QString getVersionCaption(const QString& prefix, bool reorder)
{
    return versionCaption(prefix, getProgramVersion(reorder), getBuildDate());
}

bool updateUninstallEntry(QSettings& store, const QString& version)
{
    if (!store.isWritable())
        return false;
    const QString stored = store.value(QStringLiteral("DisplayVersion")).toString();
    // Compared as text, so an empty stored value is lower than any non-empty version; an equal or
    // higher stored one leaves the store untouched and returns false.
    if (!(stored < version))
        return false;
    store.setValue(QStringLiteral("Publisher"), QStringLiteral("Korvalen"));
    store.setValue(QStringLiteral("DisplayName"), QStringLiteral("Vintora"));
    store.setValue(QStringLiteral("DisplayVersion"), version);
    store.setValue(QStringLiteral("InstallDate"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    store.sync();
    // true only when the write and sync left the store without error.
    return store.status() == QSettings::NoError;
}

void updateUninstallEntry()
{
    // A system-wide settings store; whether the write succeeded is not reported to the caller.
    QSettings store(QSettings::SystemScope, QStringLiteral("Korvalen"), QStringLiteral("Vintora-Uninstall"));
    updateUninstallEntry(store, getProgramVersion(true));
}

} // namespace vintora::os
