#pragma once
#include "import/iimportchooser.h"

#include <QPointer>
#include <QWidget>

namespace vintora::browse {

// The import's questions answered by the choice frames over a window: a performer through the
// performer search, an album through the album choice, a genre through the genre search. The
// searches keep the synonym of the text they were asked with. A track waits for its frame: the
// question is answered as cancelled.
class FrameImportChooser : public import::IImportChooser {
public:
    explicit FrameImportChooser(QWidget* owner) : m_owner(owner) {}
    void choose(const import::ImportQuestion& question, std::function<void(int id)> chosen, std::function<void()> cancelled) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace vintora::browse
