#pragma once
#include "platform/db/dataset.h"
#include "shell/bases/tbaserootfm.h"

class QLineEdit;

namespace vintora::shell {
class TcoDBGridEh;
}

namespace vintora::browse {

// The search window ("Поиск"): performers, albums and tracks whose name holds a word. While
// the user types, the results are hidden; "Поиск" shows them.
class TSearchFM : public shell::TBASERootFM {
    Q_OBJECT
public:
    explicit TSearchFM(QWidget* parent = nullptr);
    static TSearchFM* instance();

    QLineEdit* edSearch;
    shell::TcoDBGridEh* grResult;
    db::DataSet* taResult;
    QAction *acQuery, *acPastSearch, *acPerformer, *acAlbum, *acTrack;

    bool typing() const { return m_typing; }
    void Query();

protected:
    void saveLayout(QVariantMap& values) const override;
    void loadLayout(const QVariantMap& values) override;

private:
    bool results() const;
    bool m_typing = true;
};

void ShowSearch();

} // namespace vintora::browse
