#pragma once
#include "shell/bases/tbaseeditfr.h"

namespace vintora::shell {
class TcoDBEdit;
class TcoButton;
}

namespace vintora::browse {

// A web address of a performer, album, track, firm or genre ("Ссылка"): its name and address.
class TInternetEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TInternetEditFR(QWidget* owner);
    shell::TcoDBEdit* edName;
    shell::TcoDBEdit* edURL;
    shell::TcoButton* btLower;
    // The host of an address: after the first "//" (the whole text without one), up to the
    // first "/" that follows.
    static QString hostOf(const QString& url);
    // Where a new row puts the clipboard's text: "//x" becomes "http://x"; a text with
    // "http://" or "https://" is the address, any other the name.
    static void placeClipboardText(const QString& text, QString* name, QString* url);
};

// Opens owner's address frame for a row of an object (-1: a new row, filled from the
// clipboard); saving hands onSaved the row's ID.
TInternetEditFR* OpenInternetEdit(QWidget* owner, const QString& kind, int objectId, int id, std::function<void(const QVariant&)> onSaved);

} // namespace vintora::browse
