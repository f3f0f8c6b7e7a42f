#pragma once
#include <QFrame>

namespace vintora::db {
class DataSet;
}
namespace vintora::shell {
class TBASEDBEditButtonSF;
}

namespace vintora::browse {

// The album header other frames put at their top: the performer and the album (title and
// year), read-only, each caption a link to that object's detail.
class TAlbumTopSF : public QFrame {
    Q_OBJECT
public:
    explicit TAlbumTopSF(QWidget* parent = nullptr);
    db::DataSet* taData;
    shell::TBASEDBEditButtonSF* frPerformer;
    shell::TBASEDBEditButtonSF* frAlbum;
    void ShowAlbumHeader(int albumId);
    int albumId() const { return m_album; }

private:
    int m_album = -1;
};

} // namespace vintora::browse
