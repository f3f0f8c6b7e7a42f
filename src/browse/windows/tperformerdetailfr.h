#pragma once
#include "browse/windows/tdetailfr.h"

class QButtonGroup;
class QSplitter;

namespace vintora::shell {
class TcoDBGridEh;
}

namespace vintora::browse {

// The detail frame of a performer: picture and note, albums by the filter, links and web
// addresses, genres; positioned by an album ("A" + ID).
class TPerformerDetailFR : public TDetailFR {
    Q_OBJECT
public:
    explicit TPerformerDetailFR(TDetailFM* owner);

    db::DataSet* taAlbum;
    db::DataSet* taLink;
    db::DataSet* taGenre;
    shell::TcoDBGridEh* grAlbum;
    shell::TcoDBGridEh* grLink;
    shell::TcoDBGridEh* grGenre;
    QButtonGroup* filter;
    QSplitter* spMain;
    QSplitter* spBottom;

    QAction *acAlbumInsert, *acAlbumTextInsert, *acAlbumEdit, *acAlbumDelete;
    QAction *acLinkInsert, *acInternetInsert, *acLinkEdit, *acLinkDelete;
    QAction *acStyleInsert, *acStyleTextInsert, *acStyleEdit, *acStyleMain, *acStyleDelete;
    QAction *acPerformerPlay, *acPerformerQuery, *acDataToList, *acPerformerTask, *acPerformerPage, *acPerformerLJ,
        *acPerformerZip, *acDataSynonym;

    // The opener of kind "P".
    static TDetailFR* OpenPerformerDetail(TDetailFM* window, const QString& position, int id);

    int performerId() const;
    void setFilter(int kd);
    void RefreshAlbums(int key);
    void RefreshLinks(const QString& key);
    void RefreshGenres(int key);
    void ReloadPerformer(int id);

protected:
    void saveLayout(QVariantMap& values) const override;
    void loadLayout(const QVariantMap& values) override;

private:
    void albumActivated();
    void linkActivated();
    void genreActivated();
    int m_kd = -1;
};

} // namespace vintora::browse
