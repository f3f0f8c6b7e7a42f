/*
 * Builds the path of each page below the site root from an object's key. Performer and album pages
 * sit three folders deep, named by the letters of a four-letter code. Genre, firm and letter index
 * pages lie in one folder each.
 */
#include "export/sitepaths.h"

#include "export/sitetext.h"

namespace vintora::export_::site {

namespace {

QString objectFolder(int id)
{
    const QString code = LetterCode(id, 4);
    // For key 28 the code is "aabc", so the folder is "a/a/b/" and performerURL gives
    // "a/a/b/prfc.htm".
    return QString(code.at(0)) + u'/' + code.at(1) + u'/' + code.at(2) + u'/';
}

} // namespace

QString performerURL(int id)
{
    return objectFolder(id) + QStringLiteral("prf") + LetterCode(id, 4).at(3) + QStringLiteral(".htm");
}

QString albumURL(int id)
{
    return objectFolder(id) + QStringLiteral("alb") + LetterCode(id, 4).at(3) + QStringLiteral(".htm");
}

QString genreURL(int id)
{
    return QStringLiteral("genre/") + LetterCode(id, 3) + QStringLiteral(".htm");
}

QString firmURL(int id)
{
    return QStringLiteral("firm/") + LetterCode(id, 3) + QStringLiteral(".htm");
}

QString letterOfChar(const QString& letter)
{
    const int b = letter.isEmpty() ? 0 : cp1251Byte(letter.at(0));
    // A character outside the code page counts as "?" (63), giving "cl"; an empty text counts as
    // byte 0, giving "aa".
    return LetterCode(b < 0 ? 63 : b, 2);
}

QString alphaURL(const QString& letter)
{
    return QStringLiteral("index/") + letterOfChar(letter) + QStringLiteral(".htm");
}

QString redirectURL(const QString& siteHost, int mainId)
{
    if (siteHost.isEmpty())
        return QStringLiteral("../../../") + performerURL(mainId);
    return QStringLiteral("http://") + siteHost + QStringLiteral("/index/") + performerURL(mainId);
}

} // namespace vintora::export_::site
