#pragma once
#include "shell/bases/tbasechoicedbgridfr.h"

#include <functional>

namespace vintora::browse {

// An album's web addresses ("Internet-ссылки"): a list to keep, not to choose from. A
// double-click or Enter opens the row's address; "Добавить", "Изменить" and "Удалить" keep the
// list.
class TAlbumURLTableFR : public shell::TBASEChoiceDBGridFR {
    Q_OBJECT
public:
    explicit TAlbumURLTableFR(QWidget* owner);

    // Re-reads the album's list and stands on the row with this key (-1: the current one).
    void RefreshURLs(int id);
    int albumId() const { return m_album; }
    void setAlbum(int albumId) { m_album = albumId; }
    // How an address is opened (the desktop's handler; tests look instead).
    std::function<void(const QString& url)> openAddress;

    void chooseCurrent() override;

private:
    int m_album = -1;
};

// Opens owner's list of the album's web addresses.
TAlbumURLTableFR* OpenURLList(QWidget* owner, int albumId);

} // namespace vintora::browse
