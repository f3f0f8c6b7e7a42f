#pragma once

namespace vintora::firms_genres {

// Registers the firm and genre frames with the detail window and their dictionaries with the
// command catalogue.
void registerFirmGenreWindows();

} // namespace vintora::firms_genres
