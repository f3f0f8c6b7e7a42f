#pragma once
#include "browse/windows/tdetailfr.h"

class QSplitter;

namespace vintora::shell {
class TcoDBGridEh;
}

namespace vintora::browse {

// The detail frame of an album: picture and notes, tracks, issues and relations, credits;
// positioned by a track ("T"), an issue key ("A…", "M…") or a credited performer ("P", "R").
class TAlbumDetailFR : public TDetailFR {
    Q_OBJECT
public:
    explicit TAlbumDetailFR(TDetailFM* owner);
    ~TAlbumDetailFR() override;

    db::DataSet* taTrack;
    db::DataSet* taRole;
    db::DataSet* taIssue;
    shell::TcoDBGridEh* grTrack;
    shell::TcoDBGridEh* grIssue;
    shell::TcoDBGridEh* grRole;
    QSplitter* spMiddle;
    QSplitter* spMain;

    QAction *acTrackInsert, *acTrackInsertText, *acTrackEdit, *acTrackDelete;
    QAction *acReleaseInsert, *acIssueReissueInsert, *acReleaseEdit, *acReleaseMain, *acReleaseDelete;
    QAction *acRoleInsert, *acRoleInsertText, *acRoleEdit, *acRoleDelete, *acRoleMember;
    QAction *acAlbumIssue, *acAlbumPlay, *acAlbumToList, *acAlbumPlayFull, *acAlbumURL, *acAlbumPage, *acAlbumTask,
        *acAlbumClon, *acAlbumCopyMaster, *acAlbumSynonym, *acAlbumAuthors, *acPerformerShow;

    // The opener of kind "A".
    static TDetailFR* OpenAlbumDetail(TDetailFM* window, const QString& position, int id);
    int albumId() const { return m_album; }

    void PositionAlbum(const QString& position);
    void RefreshTracks(int key);
    void RefreshRoles(int key);
    void RefreshIssues(const QString& key);
    void RefreshAll();

protected:
    void saveLayout(QVariantMap& values) const override;
    void loadLayout(const QVariantMap& values) override;

private:
    void followCursor(QWidget* grid);
    void issueActivated();
    int m_album = -1;
    QMetaObject::Connection m_focusLink;
};

} // namespace vintora::browse
