#pragma once
#include "platform/db/dataset.h"
#include "shell/bases/tbaserootclientfr.h"
#include "shell/bases/tbaserootfm.h"

#include <QHash>
#include <QPointer>

class QSplitter;
class QToolButton;

namespace vintora::shell {
class TcoDBImage;
class TcoDBMemo;
}

namespace vintora::db {
class DataSet;
}
namespace vintora::ui {
class DataSource;
}

namespace vintora::browse {

class TDetailFM;

// The base of the detail frames: the object shown (kind, ID, title, position), its data set,
// the tool bar every kind shares ("Назад", find, copy, the object's edit, refresh, "Выполнить",
// save and cancel of a note or picture edit) and the context buttons that follow the focus.
class TDetailFR : public shell::TBASERootClientFR {
    Q_OBJECT
public:
    explicit TDetailFR(TDetailFM* owner);
    ~TDetailFR() override;

    TDetailFM* detailWindow() const;

    QString Title;
    QString Kind;
    int ObjectID = -1;
    QString Position;
    db::DataSet* taData;
    ui::DataSource* dsData;

    QToolButton* imBackList;
    QMenu* backMenu; // the copy of the window's back list
    QAction* acBackList;
    QAction* imFind;
    QAction* imCopy;
    QAction* acDataObject;
    QAction* acDataRefresh;
    QToolButton* imDo;
    QMenu* doMenu;
    QAction* acDataPost;
    QAction* acDataCancel;

    // Stores the identity, sets the title (and so the window's caption) and copies the back list.
    void SetDetailIdentity(const QString& kind, int id, const QString& title, const QString& position);
    void setTitle(const QString& title);
    // What "copy" puts on the clipboard: the title, or "ID = title" with Shift held.
    QString copyText(bool shift) const;
    // The "Выполнить" button's current action.
    void setDoAction(QAction* action);
    QAction* doAction() const { return m_doAction; }
    // The object's data can be acted on: it has a row that is not being edited.
    bool baseRule() const;
    // Rebuilds the "Назад" menu from the window's back list.
    void copyBackList();
    // The action of the n-th context button (insert, edit, clipboard, delete) while control has
    // the focus; the actions are visible only then.
    void bindContext(QWidget* control, const QList<QAction*>& actions);
    bool hasFocusIn(const QWidget* control) const;

    // The picture and note band at the top of a frame, with its commands.
    struct PictureNote {
        QWidget* band = nullptr;
        shell::TcoDBImage* image = nullptr;
        shell::TcoDBMemo* note = nullptr;
        QAction *acPictureLoad = nullptr, *acPictureExport = nullptr, *acPictureClipboard = nullptr,
                *acPictureClear = nullptr;
        QAction *acNoteLoad = nullptr, *acNoteClear = nullptr, *acNoteClipboard = nullptr, *acNoteQuote = nullptr,
                *acNoteUpper = nullptr;
    };
    PictureNote pictureNote;
    // Sizes the picture band to the picture (never under the image's least size) and puts the
    // picture's height x width into the image's hint.
    void FitPicture();
    // Asks for a file for the picture and note commands (a file dialog; tests answer for it).
    std::function<QString(const QString& title, const QString& filter, bool save, const QString& proposed)> askFile;

protected:
    // Builds pictureNote over taData's picture and note fields. picturePaste: the frame has a
    // picture paste command.
    QWidget* buildPictureNote(QWidget* parent, const QString& pictureField, const QString& noteField, bool picturePaste);
    // An action of the frame: caption, tool picture, enabling rule and handler.
    QAction* addAction(const char* name, const QString& caption, int icon, std::function<bool()> enabled,
                       std::function<void()> run);
    // A command that opens a frame this program does not have yet: present and disabled.
    QAction* addAbsent(const char* name, const QString& caption, int icon = -1);
    void saveLayout(QVariantMap& values) const override;
    void loadLayout(const QVariantMap& values) override;

private:
    void focusMoved(QWidget* now);

    QPointer<QAction> m_doAction;
    QString m_savedDoAction;
    QList<QToolButton*> m_contextButtons;
    QList<QPair<QPointer<QWidget>, QList<QAction*>>> m_context;
    QList<QAction*> m_contextActions;
    QMetaObject::Connection m_focusLink;
};

} // namespace vintora::browse
