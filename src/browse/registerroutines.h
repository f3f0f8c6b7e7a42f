#pragma once

namespace vintora::browse {

// The routines of the performer list and the performer detail.
void registerPerformerRoutines();
// The routines of the album detail.
void registerAlbumRoutines();

} // namespace vintora::browse
