/*
 * Answers an import question by opening the choice frame that fits its kind over the owner window.
 * The chosen key goes to chosen, and cancellation goes to cancelled. Any kind with no frame to
 * open ends in cancelled.
 */
#include "browse/windows/frameimportchooser.h"

#include "browse/windows/performerframes.h"
#include "browse/windows/talbumchoicefr.h"

namespace vintora::browse {

void FrameImportChooser::choose(const import::ImportQuestion& q, std::function<void(int id)> chosen, std::function<void()> cancelled)
{
    // The owner is a QPointer, so a destroyed owner widget reads as null; the question is then
    // cancelled at once, without opening anything.
    if (!m_owner) {
        cancelled();
        return;
    }
    // Only a key whose integer value is above zero reaches chosen. A null or zero key calls
    // neither callback from here.
    auto toId = [chosen](const QVariant& key) {
        if (key.toInt() > 0)
            chosen(key.toInt());
    };
    switch (q.kind) {
    case import::ImportQuestion::Performer:
    case import::ImportQuestion::SecondPerformer: {
        // Both performer kinds use the same search, without remembering a synonym and not at the
        // top-left; its cancel is routed to the caller.
        auto* f = OpenPerformerFind(m_owner, false, false, q.text, toId);
        f->onCancel = cancelled;
        return;
    }
    case import::ImportQuestion::Album:
        OpenAlbumChoice(m_owner, toId, cancelled, q.text, q.year, q.performerId);
        return;
    case import::ImportQuestion::Genre:
        // openGenreFinder returns null when no genre finder has been set; control then breaks out
        // and the question ends as cancelled.
        if (auto* f = openGenreFinder(m_owner, false, q.text, toId)) {
            f->onCancel = cancelled;
            return;
        }
        break;
    case import::ImportQuestion::Track:
        break;
    }
    cancelled();
}

} // namespace vintora::browse
