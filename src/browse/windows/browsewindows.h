#pragma once

namespace vintora::browse {

// Registers the browsing windows: the performer list and the detail window with the command
// catalogue, the detail frames with the detail window, and the detail history's restore.
void registerBrowseWindows();

} // namespace vintora::browse
