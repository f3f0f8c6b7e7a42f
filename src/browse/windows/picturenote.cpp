// The picture and note band every detail frame of a performer or album has, and its commands.
#include "browse/windows/tdetailfr.h"

#include "shell/bases/tbaserootfm.h"

#include "catalogue/tdmcomming.h"
#include "platform/db/dataset.h"
#include "platform/db/dbhelpers.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/datasource.h"
#include "platform/ui/panesizes.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcodbimage.h"
#include "shell/controls/tcodbmemo.h"
#include "text/stringhelpers.h"
#include "text/textrules.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QTextCursor>

#include <memory>

namespace vintora::browse {

using shell::TBASEDataDM;

// askFile is given a default only when nothing has been assigned yet, so one set on the frame
// before this call is kept. The default opens a save dialog that starts at the proposed name, or
// an open dialog that ignores it.
QWidget* TDetailFR::buildPictureNote(QWidget* parent, const QString& pictureField, const QString& noteField, bool picturePaste)
{
    if (!askFile) {
        askFile = [this](const QString& title, const QString& filter, bool save, const QString& proposed) {
            return save ? QFileDialog::getSaveFileName(this, title, proposed, filter)
                        : QFileDialog::getOpenFileName(this, title, QString(), filter);
        };
    }
    // Everything built here is stored in pictureNote, which FitPicture and the context-menu
    // handler below read back later.
    PictureNote& p = pictureNote;
    p.band = new QWidget(parent);
    p.band->setObjectName(QStringLiteral("pnTop"));
    auto* row = new QHBoxLayout(p.band);
    row->setContentsMargins(0, 0, 0, 0);
    p.image = new shell::TcoDBImage(p.band);
    p.image->setObjectName(QStringLiteral("imPicture"));
    p.image->setMinimumSize(120, 120);
    p.image->setFocusPolicy(Qt::StrongFocus);
    p.image->bind(dsData, pictureField);
    p.note = new shell::TcoDBMemo(p.band);
    p.note->setObjectName(QStringLiteral("meText"));
    p.note->bind(dsData, noteField);
    p.note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    row->addWidget(p.image);
    row->addWidget(p.note, 1);

    // Each picture action is enabled only while focus is inside the picture and taData is open on
    // a record. The note actions follow the same rule for the note.
    auto pictureFocused = [this] { return hasFocusIn(pictureNote.image) && taData->isActive() && !taData->isEmpty(); };
    auto noteFocused = [this] { return hasFocusIn(pictureNote.note) && taData->isActive() && !taData->isEmpty(); };
    // Every handler calls this just before its first setValue, so taData is in edit mode when the
    // field changes.
    auto editing = [this] { db::ensureEditing(*taData); };
    p.acPictureLoad = addAction("acPictureLoad", QStringLiteral("Импорт"), TBASEDataDM::ToolFolder, pictureFocused,
                                [this, pictureField, editing] {
                                    const QString file = askFile(QStringLiteral("Импорт изображения"),
                                                                 QStringLiteral("Изображение (*.jpg *.jpeg)"), false, {});
                                    // An empty name (the dialog was cancelled) changes nothing.
                                    if (file.isEmpty())
                                        return;
                                    QFile f(file);
                                    // A file that cannot be opened raises std::runtime_error
                                    // carrying the file name and Qt's error text. At that point
                                    // the record has not yet been put into edit mode.
                                    if (!f.open(QIODevice::ReadOnly))
                                        throw std::runtime_error(QStringLiteral("Нельзя прочитать файл %1: %2")
                                                                     .arg(file, f.errorString()).toStdString());
                                    // The whole file is read before editing starts, so a failed
                                    // open leaves the record as it was.
                                    const QByteArray data = f.readAll();
                                    editing();
                                    taData->setValue(pictureField, data);
                                    // The band is resized to the new picture right away, without
                                    // waiting for a data change.
                                    FitPicture();
                                });
    // Export is enabled only when the picture field holds a value, so there is always something to
    // write.
    p.acPictureExport = addAction("acPictureExport", QStringLiteral("Экспорт"), TBASEDataDM::ToolSave,
                                  [this, pictureFocused, pictureField] { return pictureFocused() && !taData->isNull(pictureField); },
                                  [this, pictureField] {
                                      QString file = askFile(QStringLiteral("Экспорт изображения"), QStringLiteral("Изображение (*.jpg)"),
                                                             true, taData->text(QStringLiteral("Key")) + QStringLiteral(".jpg"));
                                      if (file.isEmpty())
                                          return;
                                      // ".jpg" is added only when the name contains no dot
                                      // anywhere. So "cover" becomes "cover.jpg", while
                                      // "cover.jpeg" is kept as typed.
                                      if (!file.contains(QLatin1Char('.')))
                                          file += QStringLiteral(".jpg");
                                      QFile f(file);
                                      const QByteArray data = taData->value(pictureField).toByteArray();
                                      // A short write or a failed flush counts as a failure and is
                                      // reported in the same way as a failed open.
                                      if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.flush())
                                          throw std::runtime_error(QStringLiteral("Нельзя записать файл %1: %2")
                                                                       .arg(file, f.errorString()).toStdString());
                                  });
    // The clipboard picture action exists only when picturePaste is set. This file uses false for
    // albums, so no handler here touches it then.
    if (picturePaste) {
        p.acPictureClipboard = addAction("acPictureClipboard", QString(), TBASEDataDM::ToolInsert, pictureFocused, [this, editing] {
            editing();
            pictureNote.image->pasteFromClipboard();
            FitPicture();
        });
        p.acPictureClipboard->setToolTip(QStringLiteral("Вставить изображение из буфера обмена."));
    }
    p.acPictureClear = addAction("acPictureClear", QStringLiteral("Очистка"), TBASEDataDM::ToolDelete, pictureFocused,
                                 [this, pictureField, editing] {
                                     editing();
                                     // Clearing stores a null QVariant rather than an empty byte
                                     // array, which disables Export through its isNull rule.
                                     taData->setValue(pictureField, QVariant());
                                     FitPicture();
                                 });
    p.acNoteLoad = addAction("acNoteLoad", QStringLiteral("Импорт"), TBASEDataDM::ToolFolder, noteFocused, [this, noteField, editing] {
        const QString file = askFile(QStringLiteral("Импорт описания"),
                                     QStringLiteral("Текстовый файл (*.txt);;Другие текстовые файлы (*.*)"), false, {});
        if (file.isEmpty())
            return;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Нельзя прочитать файл %1: %2").arg(file, f.errorString()).toStdString());
        editing();
        // The file's bytes are always decoded as UTF-8 and replace the whole note.
        taData->setValue(noteField, QString::fromUtf8(f.readAll()));
    });
    p.acNoteClear = addAction("acNoteClear", QStringLiteral("Очистка"), TBASEDataDM::ToolDelete, noteFocused, [this, noteField, editing] {
        editing();
        taData->setValue(noteField, QVariant());
    });
    p.acNoteClipboard = addAction("acNoteClipboard", QString(), TBASEDataDM::ToolInsert, noteFocused, [this, noteField, editing] {
        // The combined text is built from the field's current value before editing starts, and is
        // then written back as one value.
        const QString text = ui::AppendClipboardText(taData->text(noteField));
        editing();
        taData->setValue(noteField, text);
    });
    p.acNoteClipboard->setToolTip(QStringLiteral("Добавить текст из буфера обмена."));
    // The selection of the note, replaced through the field so the edit is the data set's.
    auto replaceSelection = [this, noteField, editing](const std::function<QString(const QString&)>& change) {
        QTextCursor cursor = pictureNote.note->textCursor();
        // Without a selection the field is not touched and the record does not enter edit mode.
        if (!cursor.hasSelection())
            return;
        const int start = cursor.selectionStart(), end = cursor.selectionEnd();
        QString all = pictureNote.note->toPlainText();
        const QString replaced = change(all.mid(start, end - start));
        all.replace(start, end - start, replaced);
        editing();
        taData->setValue(noteField, all);
        // A fresh cursor is taken after the field is written. The new selection spans the
        // replacement, whose length can differ from the text it replaced.
        cursor = pictureNote.note->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + int(replaced.size()), QTextCursor::KeepAnchor);
        pictureNote.note->setTextCursor(cursor);
    };
    p.acNoteQuote = addAction("acNoteQuote", QStringLiteral("Кавычки"), -1, noteFocused, [replaceSelection] {
        replaceSelection([](const QString& s) {
            // NormalizeTitle is applied only when a TdmComming instance exists. Otherwise only the
            // guillemet quoting is done.
            auto* dm = catalogue::TdmComming::instance();
            const QString unquoted = text::QuoteGuillemets(s);
            return dm ? text::TextRules(*dm).NormalizeTitle(unquoted) : unquoted;
        });
    });
    p.acNoteUpper = addAction("acNoteUpper", QStringLiteral("Название"), -1, noteFocused,
                              [replaceSelection] { replaceSelection([](const QString& s) { return s.toUpper(); }); });
    // Both work on a selection of the note: they are offered where a selection is worked on,
    // in the note's own context menu.
    p.note->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(p.note, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The standard menu is built anew for each request, and the unique_ptr frees it once exec
        // returns.
        std::unique_ptr<QMenu> menu(pictureNote.note->createStandardContextMenu(at));
        alMain->update();
        menu->addSeparator();
        menu->addAction(pictureNote.acNoteQuote);
        menu->addAction(pictureNote.acNoteUpper);
        // The request point is in the widget's coordinates and is mapped through the viewport to
        // screen coordinates for exec.
        menu->exec(pictureNote.note->viewport()->mapToGlobal(at));
    });
    // Any data change on dsData, such as a move to another record, sizes the band again for the
    // picture now shown.
    connect(dsData, &ui::DataSource::dataChanged, this, [this] { FitPicture(); });
    return p.band;
}

void TDetailFR::FitPicture()
{
    shell::TcoDBImage* image = pictureNote.image;
    // Nothing is done before buildPictureNote has created the image.
    if (!image)
        return;
    const QSize least = image->minimumSize();
    const QImage& picture = image->image();
    // With no picture, the band keeps the image's minimum height.
    int band = least.height();
    if (picture.isNull()) {
        image->setFixedWidth(least.width());
        image->setToolTip(QString());
    } else {
        // The band takes the picture's height as far as the frame has room; the picture is
        // zoomed into what is left. Its width stays within half the frame, so the note shows.
        band = std::max(least.height(), picture.height());
        // The width is the picture's own, kept between the minimum width and half the frame. The
        // std::max keeps the upper bound at least the lower, as std::clamp requires. With a
        // minimum of 120×120, a 1000-wide frame and an 800×600 picture, the width is 500 and the
        // band 600. A 60×40 picture gives 120 and 120.
        image->setFixedWidth(std::clamp(picture.width(), least.width(), std::max(least.width(), width() / 2)));
        // The tooltip gives height first, then width: "600x800" for the picture above.
        image->setToolTip(QStringLiteral("%1x%2").arg(picture.height()).arg(picture.width()));
    }
    // The band may shrink to the image's minimum, but never grows past the computed height.
    pictureNote.band->setMinimumHeight(least.height());
    pictureNote.band->setMaximumHeight(band);
    // In a splitter what the band gains or gives comes from the pane below.
    if (auto* split = qobject_cast<QSplitter*>(pictureNote.band->parentWidget()))
        ui::PaneSizes::setPane(split, split->indexOf(pictureNote.band), band);
    else
        pictureNote.band->setFixedHeight(band);
}

} // namespace vintora::browse
