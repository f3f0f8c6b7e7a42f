#pragma once
#include "browse/windows/tdetailfr.h"

class QSplitter;

namespace vintora::shell {
class TcoDBGridEh;
}

namespace vintora::firms_genres {

// The detail frame of a firm (label or studio): every number it put out by year, with steps
// from year to year, and its web addresses and related firms; positioned by a number's key.
class TFirmDetailFR : public browse::TDetailFR {
    Q_OBJECT
public:
    explicit TFirmDetailFR(browse::TDetailFM* owner);
    db::DataSet* taNumber;
    db::DataSet* taLink;
    shell::TcoDBGridEh* grNumber;
    shell::TcoDBGridEh* grLink;
    QSplitter* spMain;
    QAction *acDataFirst, *acPriorYear, *acNextYear, *acDataLast, *acIssueEdit, *acMainLabel, *acAlbumRun;
    QAction *acURLInsert, *acURLParent, *acURLEdit, *acURLDelete, *acClearSynonym, *acWebPage;

    // The opener of kind "S".
    static browse::TDetailFR* OpenFirmDetail(browse::TDetailFM* window, const QString& position, int id);
    // Moves to the first number of the nearest year after (step 1) or before (step -1) the
    // current one that has numbers; returns whether it moved.
    bool stepYear(int step);
    void RefreshLinks(int key);

protected:
    void saveLayout(QVariantMap& values) const override;
    void loadLayout(const QVariantMap& values) override;
};

} // namespace vintora::firms_genres
