/*
 * Declares the genre search frame and its opener, which takes an owner, a synonym flag, a
 * placement, a starting text and a choice callback.
 */
#pragma once
#include "browse/windows/frametools.h"

namespace vintora::firms_genres {

using Saved = std::function<void(const QVariant&)>;

// The genre search ("Жанр (стиль)").
class TGenreFindFR : public browse::TSynonymSearchFR {
    Q_OBJECT
public:
    TGenreFindFR(QWidget* owner, bool topLeft);
};
TGenreFindFR* OpenGenreFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose);

} // namespace vintora::firms_genres
