#pragma once
#include "platform/db/dataset.h"
#include "shell/bases/tbaserootfm.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace vintora::browse {

class TDetailFR;

// The detail window ("Детализация"): one object at a time in the frame of its kind, and the
// back list of the objects left behind (at most 40), kept between runs as "DetailBackList".
class TDetailFM : public shell::TBASERootFM {
    Q_OBJECT
public:
    // Loads the object into the kind's frame (created on first use), positions it, shows it as
    // the client frame and sets its identity; returns the frame.
    using Opener = std::function<TDetailFR*(TDetailFM* window, const QString& position, int id)>;
    static void registerOpener(QChar kind, Opener opener);
    static bool hasOpener(QChar kind);
    static constexpr int BackListSize = 40;

    explicit TDetailFM(QWidget* parent = nullptr);
    ~TDetailFM() override;
    static TDetailFM* instance();

    QMenu* pmBack;
    TDetailFR* currentFrame() const { return m_current; }

    // The one frame of a kind, created on first use.
    template <class Frame> Frame* frame(QChar kind)
    {
        if (!m_frames.contains(kind))
            m_frames.insert(kind, new Frame(this));
        return static_cast<Frame*>(m_frames.value(kind));
    }

    void NavigateDetail(const QString& kind, int id, const QString& position);
    void RememberDetail(bool top);
    void BackClick(QAction* item);
    // The lines of "DetailBackList": the back list's keys in menu order, then the current key.
    QStringList backListLines() const;
    void SaveBackList();
    // The position remembered for a key of the back list.
    QString rememberedPosition(const QString& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TDetailFR* m_current = nullptr;
    QHash<QChar, TDetailFR*> m_frames;
    QStringList m_positions; // "key=position"
    int m_nextTag = 0;
};

// The one way to show an object: kind "P", "A", "T", "S", "G" (or "*": only show the window),
// its ID (0: taken from position), the position inside it, and whether to show the window.
void ShowDetail(const QString& kind, int id, const QString& position, bool show);
// Reloads the back list saved by the last run (start-up).
void RestoreDetailBackList();

} // namespace vintora::browse
