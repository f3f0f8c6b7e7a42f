#pragma once
// The tag import engine: ties one MP3 file at a time to a performer, album, genre and track of
// the catalogue (exact match, then a remembered synonym, then a question), registers it under
// its place, directory and name, records the stream data and fills gaps of the track row.
#include "catalogue/importstate.h"
#include "import/icheckfolderview.h"
#include "import/iimportchooser.h"
#include "text/tsynonymdm.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

namespace vintora::audio {
class TMPEGaudio;
}
namespace vintora::catalogue {
class TdmComming;
}
namespace vintora::db {
class Connection;
}

namespace vintora::import {

// What WriteStreamInfo records, taken from the reader when the values are collected so that the
// reader can go on to the next file while a question waits.
struct StreamInfo {
    qint64 size = 0;
    QDateTime age;
    int duration = 0;
    QString encoder;
    bool vbr = false;
    int bitRate = 0;
    int channelMode = 4;
    bool isLyrics = false;
    QString version;
    bool versionKnown = false;

    static StreamInfo from(const QString& path, const audio::TMPEGaudio& reader);
};

class TImportMp3TagDM {
public:
    TImportMp3TagDM(catalogue::TdmComming& dm, IImportChooser& chooser);

    catalogue::ImportState& state() const { return m_state; }

    // False when the file is registered with its current size and modification time.
    bool NeedsImport(const QString& path);

    // Collects the values of the file the reader has just read into the import state.
    void CollectValues(const QString& path, const audio::TMPEGaudio& reader);

    // The whole procedure for one file the reader has just read: collect, resolve (asking when
    // needed), then all writes in one transaction (the caller's, when one is open, so that a
    // batch keeps the rows it made for the file with the file). finished(fileId) is called
    // once the file is done (fileId -1 when it could not be registered); cancelled() when a
    // question was cancelled, with nothing of the file written. Database errors are raised to
    // whoever called the step that met them.
    void ImportFile(const QString& path, const audio::TMPEGaudio& reader, std::function<void(int fileId)> finished,
                    std::function<void()> cancelled);

    // Resolution steps; each calls next once its ID is set, or cancelled.
    using Next = std::function<void()>;
    void ResolvePerformer(Next next, Next cancelled);
    void ResolveAlbum(Next next, Next cancelled);
    void ResolveGenre(Next next, Next cancelled);
    void ResolveTrack(Next next, Next cancelled);
    void ResolveSecondPerformer(Next next, Next cancelled);

    void LinkPerformerGenre();
    void FillTrackGaps();
    QString trackLength() const;  // the length and authors as a track row holds them
    QString trackAuthors() const;
    void SetTrackPerformer();

    int FindPlace(const QString& path);
    int FindDirectory(const QString& path, int place, int album);
    int RegisterFile(const QString& path);
    void WriteStreamInfo(const QString& path, const StreamInfo& info);

    // Deletes the rows of registered files below folder that are gone from the disk. A file
    // whose presence cannot be told (no permission, I/O error) keeps its row and is reported;
    // returns how many such files there were.
    // seenRegistered: how many distinct registered files of the folder the run's walk met
    // (SeenRegistered()); when that is every registered file, none can be gone and none is
    // looked at again.
    int CheckFolderFiles(const QString& folder, ICheckFolderView& view, qint64 seenRegistered = -1);
    // Files NeedsImport found registered, and files registered since (new rows), each once: for
    // a walk that asked NeedsImport of each of its files once.
    qint64 SeenRegistered() const { return m_seenRegistered; }

private:
    db::Connection& connection() const;
    // The lookup of a performer by the whole tag text, then its synonym; 0 when neither.
    int lookupPerformer(const QString& name);
    // RegisterFile; with info, a new row is inserted with the stream columns and a row found
    // again has them rewritten.
    int registerFile(const QString& path, const StreamInfo* info);
    void ask(ImportQuestion question, std::function<void(int)> answered, Next cancelled);

    // The performer, album and genre the last file imported inside a caller's transaction was
    // filed under, by the texts that led to them. The files of a folder mostly share them. Inside
    // one transaction nothing but this import writes, and an import only adds rows and synonyms,
    // so the same texts lead to the same rows: the next file takes them without the look-ups.
    struct Previous {
        quint64 transaction = 0; // the caller's transaction (Connection::transactionSerial), 0: none
        QString performerName;
        int performerId = 0;
        QString year, albumTitle;
        int albumId = 0;
        QString genreName;
        int genreId = 0;
    };
    bool previousHolds() const;
    void rememberPrevious();

    catalogue::TdmComming& m_dm;
    catalogue::ImportState& m_state;
    IImportChooser& m_chooser;
    text::TSynonymDM m_synonyms;
    StreamInfo m_stream;
    QString m_fileBaseName; // of the file being imported, for the track question
    QString m_placeLetter; // the mount point of the last place looked up; empty for none
    QString m_placeFolder; // the folder of the last path whose place was looked up
    int m_placeId = 0;
    int m_lastFileId = -1; // the row WriteStreamInfo wrote, -1 when none
    // The registered files (size, time) of the folder the last NeedsImport looked at.
    struct KnownFile {
        qint64 size;     // -1 when not stored
        qint64 modified; // milliseconds since the epoch, UTC; -1 when not stored
    };
    QHash<QString, KnownFile> m_known;
    int m_knownPlace = 0;
    QString m_knownAbsolute; // that folder as the path gave it
    qint64 m_seenRegistered = 0;
    Previous m_previous;
};

} // namespace vintora::import
