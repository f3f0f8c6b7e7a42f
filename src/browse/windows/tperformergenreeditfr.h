#pragma once
#include "browse/windows/performerfields.h"

namespace vintora::browse {

// A genre of a performer ("Жанр, стиль").
class TPerformerGenreEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TPerformerGenreEditFR(QWidget* owner);
    shell::TcoEdit* edPerformer;
    shell::TcoDBLookupCombo* cbGenre;
    shell::TcoButton* btFind;
    // Opens the genre search started with text; the genre chosen becomes the row's.
    void searchGenre(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
TPerformerGenreEditFR* OpenPerformerGenreEdit(QWidget* owner, const QString& genreText, int performerId, int rowId, Saved onSaved);

} // namespace vintora::browse
