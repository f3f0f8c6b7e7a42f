#pragma once
#include "platform/db/dataset.h"
#include "shell/bases/tbaserootfm.h"

namespace vintora::shell {
class TcoDBGridEh;
}

namespace vintora::browse {

// The wanted albums ("Искомое"), by performer, with what of each the collector has already.
class TAlbumNeedFM : public shell::TBASERootFM {
    Q_OBJECT
public:
    explicit TAlbumNeedFM(QWidget* parent = nullptr);
    static TAlbumNeedFM* instance();
    db::DataSet* taNeed;
    shell::TcoDBGridEh* grNeed;
    QAction *acAlbum, *acMp3, *acAlbumShow;
};

void ShowAlbumNeed();

} // namespace vintora::browse
