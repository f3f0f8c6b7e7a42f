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
// `source` to `table` (with the steps it needs before it, as columns named column + "Step" + n):
// a chain of replace() over the whole table of characters.
QStringList foldColumnStatements(const QString& table, const QString& column, int width, const QString& source,
                                 bool postgres);

// The same column on SQLite in its quicker form, with column + "Kind" before its steps. SQLite
// computes every computed column of a row it writes, even where only a publication mark
// changes, and sixty replace() calls a name were most of that. A name of printable ASCII and
// Russian letters only has its Russian capitals replaced (none: nothing) and the rest taken by
// lower(); any other name takes the whole chain. lower() is the program's own on its
// connections and SQLite's (ASCII only) in any other program, the sqlite3 tool included: on
// such a name, once its Russian capitals are replaced, the two give the same text.
QStringList quickFoldColumnStatements(const QString& table, const QString& column, int width, const QString& source);

// The collation clause under which a folded column compares byte by byte ("" on SQLite, whose
// default already does).
QString binaryCollation(bool postgres);

} // namespace vintora::catalogue
