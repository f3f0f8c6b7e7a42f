#pragma once

namespace vintora::firms_genres {

// Registers the routines of the firm and genre windows by the names the windows call. Safe to
// call more than once.
void registerRoutines();

} // namespace vintora::firms_genres
