#pragma once
#include "browse/windows/tdetailfr.h"

class QSplitter;

namespace vintora::shell {
class TcoDBGridEh;
}

namespace vintora::firms_genres {

// The detail frame of a genre: its performers (those whose own genre it is in bold) and its
// web addresses; positioned by a performer's key.
class TGenreDetailFR : public browse::TDetailFR {
    Q_OBJECT
public:
    explicit TGenreDetailFR(browse::TDetailFM* owner);
    db::DataSet* taPerformer;
    db::DataSet* taURL;
    shell::TcoDBGridEh* grPerformer;
    shell::TcoDBGridEh* grURL;
    QSplitter* spMain;
    QAction *acPerformerShow, *acURLInsert, *acURLEdit, *acURLDelete, *acDataSynonym;

    // The opener of kind "G".
    static browse::TDetailFR* OpenGenreDetail(browse::TDetailFM* window, const QString& position, int id);
    void RefreshURL(int key);

protected:
    void saveLayout(QVariantMap& values) const override;
    void loadLayout(const QVariantMap& values) override;
};

} // namespace vintora::firms_genres
