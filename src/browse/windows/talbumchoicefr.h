#pragma once
#include "shell/bases/tbasechoicecombofr.h"

namespace vintora::shell {
class TcoDBLookupCombo;
class TcoEdit;
}

namespace vintora::browse {

// The album a tag means, chosen among a performer's albums ("Альбом"): the album whose year and
// title begin as the tag's is preselected; a new one can be added and chosen.
class TAlbumChoiceFR : public shell::TBASEChoiceComboFR {
    Q_OBJECT
public:
    explicit TAlbumChoiceFR(QWidget* owner);
    db::DataSet* taPerformer;
    shell::TcoDBLookupCombo* cbPerformer;
    shell::TcoEdit *edYear, *edTitle;
    QString searchKey;
    // The albums of the performer selected, the one the search key begins preselected.
    void RefreshAlbums(const QVariant& selectAlbum = {});
    int performerId() const;
};

TAlbumChoiceFR* OpenAlbumChoice(QWidget* owner, std::function<void(const QVariant&)> onChoose, std::function<void()> onCancel,
                                const QString& title, const QString& year, int performerId);

} // namespace vintora::browse
