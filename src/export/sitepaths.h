#pragma once
// Where each page of the web site lies, relative to the site's root folder: pure functions of
// an object's key (its letter code), so that a page and every link to it agree.
#include <QString>

namespace vintora::export_::site {

// "a/a/b/prfc.htm": three folder letters and the page's own letter of the key's code.
QString performerURL(int id);
QString albumURL(int id);
// "genre/aab.htm", "firm/aab.htm".
QString genreURL(int id);
QString firmURL(int id);
// LetterCode of a one-character text's Windows-1251 byte ("?" for one the code page lacks).
QString letterOfChar(const QString& letter);
// "index/" + letterOfChar(letter) + ".htm".
QString alphaURL(const QString& letter);
// Where an alias page redirects to its main performer: absolute with a site host, else
// relative to the alias page.
QString redirectURL(const QString& siteHost, int mainId);

} // namespace vintora::export_::site
