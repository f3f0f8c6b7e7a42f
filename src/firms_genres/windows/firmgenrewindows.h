#pragma once

namespace vintora::firms_genres {

// Registers the firm and genre frames with the detail window.
void registerFirmGenreWindows();

} // namespace vintora::firms_genres
