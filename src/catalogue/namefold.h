#pragma once
#include <QStringList>

namespace vintora::catalogue {

// The folded form of a name under which names sort and compare: case gone (Latin and Russian
// letters), ё taken as е. Every character maps to one character, so a folded text keeps its
// length and a folded prefix is a prefix of the folded name. Compared byte by byte (UTF-8), folded names come in alphabet order: digits and signs,
// then Latin, then Cyrillic.
//
// The catalogue stores these keys in computed columns (NameSort, LastFold, TitleFold, NameFold)
// written by the server from the same table of characters, so any program that writes a row,
// the standard sqlite3 tool included, keeps them right.
QString foldName(const QString& text);

// The statements that add the computed column `column` holding the fold of the text expression
// `source` to `table` (with the steps it needs before it, as columns named column + "Step" + n).
QStringList foldColumnStatements(const QString& table, const QString& column, int width, const QString& source,
                                 bool postgres);

// The collation clause under which a folded column compares byte by byte ("" on SQLite, whose
// default already does).
QString binaryCollation(bool postgres);

} // namespace vintora::catalogue
