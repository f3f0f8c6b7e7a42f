#pragma once
#include "platform/db/dataset.h"
#include "shell/bases/tbaserootfm.h"

class QButtonGroup;
class QLineEdit;
class QSplitter;
class QToolButton;

namespace vintora::db {
class DataSet;
}
namespace vintora::shell {
class TcoDBGridEh;
}

namespace vintora::browse {

// The performer list ("Исполнитель"), the main window: every performer with find-as-you-type,
// the current performer's links, its albums by the filter and the current album's media.
class TPerformerListFM : public shell::TBASERootFM {
    Q_OBJECT
public:
    explicit TPerformerListFM(QWidget* parent = nullptr);
    ~TPerformerListFM() override;
    static TPerformerListFM* instance();

    db::DataSet* taPerformer;
    db::DataSet* taLink;
    db::DataSet* taAlbum;
    db::DataSet* taMedium;
    QLineEdit* edFind;
    shell::TcoDBGridEh* grPerformer;
    shell::TcoDBGridEh* grLink;
    shell::TcoDBGridEh* grAlbum;
    shell::TcoDBGridEh* grMedium;
    QButtonGroup* filter;
    QSplitter* spMain;
    QSplitter* spLeft;
    QSplitter* spRight;
    QToolButton* imAdd;
    QAction* imAddHolder;

    QAction *acPerformerInsert, *acPerformerEdit, *acPerformerDelete, *acPerformerAdd, *acPerformerTask, *acPreformerSyn;
    QAction *acLinkInsert, *acLinkEdit, *acLinkDelete, *acLinkGroup;
    QAction *acAlbumInsert, *acAlbumEdit, *acAlbumDelete, *acAlbumAdd, *acAlbumPlay, *acAlbumTask, *acAlbumCopy, *acAlbumSyn;
    QAction *acMediumInsert, *acMediumEdit, *acMediumDelete;
    QAction* acRefresh;

    // Deletes the current performer (the catalogue refuses one with albums: DbError, nothing
    // moves) and moves one row back.
    void DeletePerformer();
    // Each re-runs its data set and moves to the row with the key (-1: the current row's).
    void RefreshPerformer(int key);
    void RefreshAlbum(int key);
    void RefreshMedium(int key);
    // The album filter's value (GridPerformerAlbum's KD).
    void setFilter(int kd);
    int filterValue() const { return m_kd; }
    // Find-as-you-type: moves the performer cursor to the first surname that begins with text.
    void findPerformer(const QString& text);
    // The window takes keys for the find box: no edit frame over it and its tool bar shown.
    bool browsing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void saveLayout(QVariantMap& values) const override;
    void loadLayout(const QVariantMap& values) override;

private:
    void focusMoved(QWidget* now);
    QAction* add(const char* name, const QString& caption, int icon, std::function<bool()> enabled, std::function<void()> run);
    int m_kd = -1;
    QMetaObject::Connection m_focusLink;
};

void ShowPerformerList();
// Shows the list at a performer and an album (-1: keep the current row).
void ShowPerformerListAt(int performer, int album);

} // namespace vintora::browse
