#pragma once

namespace vintora::browse {

// The routines of the performer list and the performer detail.
void registerPerformerRoutines();
// The routines of the album detail.
void registerAlbumRoutines();
// The search by a word.
void registerSearchRoutines();
// Tasks and wanted albums.
void registerTaskRoutines();
// The lists and commands of the editing frames.
void registerEditRoutines();
// The most rows of one kind (performers, albums, tracks) the search returns.
constexpr int searchLimit = 1000;

} // namespace vintora::browse
