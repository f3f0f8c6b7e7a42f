#pragma once

class QComboBox;

namespace vintora::shell {

// Escape pressed in a combo's open drop-down list closes that list and nothing else: without
// this the frame around the combo would take the key as its own cancel.
void keepEscapeInPopup(QComboBox* combo);

} // namespace vintora::shell
