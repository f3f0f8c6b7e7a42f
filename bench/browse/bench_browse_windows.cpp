// Times the browsing windows as a collector uses them, on a catalogue (a demo of 100,000
// performers): the performer list opening with its first rows painted, find-as-you-type
// keystrokes, moves of the performer cursor (links, albums and media reloaded), and the detail
// of a performer with many albums and of an album with many tracks; then the peak memory.
//
//   bench_browse_windows --db sqlite:///tmp/demo.db [--samples N]
//
// Runs offscreen unless a display is chosen; prints one line per figure (median and worst),
// each timed to the grids or the window repainted.
#include "browse/windows/albumframes.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/tperformerlistfm.h"
#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dataset.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/app/tmainfm.h"
#include "shell/app/tvintoraapplication.h"
#include "shell/controls/tcodbgrideh.h"

#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace vintora;

namespace {

struct Figures {
    QList<double> ms;
    void add(double v) { ms << v; }
    void print(const char* what, double goal) const
    {
        QList<double> s = ms;
        std::sort(s.begin(), s.end());
        const double median = s.isEmpty() ? 0 : s[s.size() / 2];
        const double worst = s.isEmpty() ? 0 : s.last();
        std::printf("%-52s median %8.2f ms  worst %8.2f ms  (%lld samples; goal under %.0f ms)\n", what, median, worst,
                    qlonglong(s.size()), goal);
    }
};

double since(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // the benchmark's layouts and history are its own
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    shell::TVintoraApplication app(argc, argv);
    QString url;
    int samples = 200;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            url = args[i + 1];
        else if (args[i] == QLatin1String("--samples"))
            samples = args[i + 1].toInt();
    }
    if (url.isEmpty()) {
        std::fprintf(stderr, "usage: bench_browse_windows --db URL [--samples N]\n");
        return 2;
    }
    shell::TMainFM mainForm;
    catalogue::TdmComming data(url);
    catalogue::TdmCombo combo(data.cnVintora());
    shell::TdmCommingActions actions(&data);
    browse::registerBrowseWindows();
    db::Connection& c = data.cnVintora();
    std::printf("catalogue: %s, %s performers\n", qPrintable(url),
                qPrintable(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Performer")).toString()));

    // Opening: the window built, its four lists read and its first rows painted.
    QElapsedTimer t;
    t.start();
    browse::ShowPerformerList();
    auto* w = browse::TPerformerListFM::instance();
    w->grPerformer->viewport()->repaint();
    QApplication::processEvents();
    Figures open;
    open.add(since(t));
    open.print("performer list open, first rows painted", 300);

    // Find-as-you-type: one keystroke in the find box, to the cursor on its row.
    QRandomGenerator dice(7);
    const int count = w->taPerformer->recordCount();
    Figures keys;
    for (int i = 0; i < samples; ++i) {
        const int row = int(dice.bounded(count));
        const QString name = w->taPerformer->rowValue(row, w->taPerformer->fieldIndex(QStringLiteral("LastName"))).toString();
        w->edFind->clear();
        w->edFind->setFocus();
        for (qsizetype k = 0; k < std::min<qsizetype>(3, name.size()); ++k) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, name.mid(k, 1));
            t.restart();
            QApplication::sendEvent(w->edFind, &press);
            w->grPerformer->viewport()->repaint();
            keys.add(since(t));
        }
    }
    keys.print("find-as-you-type keystroke", 16);

    // Moving the performer cursor: links, albums and media re-read.
    Figures moves;
    for (int i = 0; i < samples; ++i) {
        const int row = int(dice.bounded(count));
        t.restart();
        w->taPerformer->setCurrentRow(row);
        for (auto* g : {w->grPerformer, w->grLink, w->grAlbum, w->grMedium})
            g->viewport()->repaint();
        moves.add(since(t));
    }
    moves.print("performer cursor move (links, albums, media)", 30);

    // The details: the performers with the most albums and the albums with the most tracks,
    // and a performer of 30 albums and an album of 30 tracks added for the run (taken out again
    // at its end: the catalogue is left as it was).
    c.begin();
    const int performer = c.emptyId(QStringLiteral("P"));
    c.execute(QStringLiteral("INSERT INTO Performer (ID, FirstName, LastName) VALUES (:ID, 'Bench', 'Thirty Albums')"),
              {{QStringLiteral("ID"), performer}});
    int lastAlbum = 0;
    for (int i = 0; i < 30; ++i) {
        lastAlbum = c.emptyId(QStringLiteral("A"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title, RecordYear) VALUES (:ID, :P, 1, :T, :Y)"),
                  {{QStringLiteral("ID"), lastAlbum}, {QStringLiteral("P"), performer},
                   {QStringLiteral("T"), QStringLiteral("Album %1").arg(i)}, {QStringLiteral("Y"), QString::number(1970 + i)}});
        c.execute(QStringLiteral("INSERT INTO Medium (Album, Kind, Self) VALUES (:A, 'CD', 1)"), {{QStringLiteral("A"), lastAlbum}});
    }
    for (int n = 1; n <= 30; ++n)
        c.execute(QStringLiteral("INSERT INTO Track (Album, Number, Title, Length) VALUES (:A, :N, :T, '3:30')"),
                  {{QStringLiteral("A"), lastAlbum}, {QStringLiteral("N"), n}, {QStringLiteral("T"), QStringLiteral("Track %1").arg(n)}});
    // Besides them, the performers with the most albums (read from the album index) and albums
    // picked at random.
    db::RowSet busy = c.select(QStringLiteral("SELECT Performer FROM Album GROUP BY Performer ORDER BY COUNT(*) DESC LIMIT 19"));
    busy.rows.prepend(QVariantList{performer});
    db::RowSet longAlbums;
    longAlbums.rows << QVariantList{lastAlbum};
    const int maxAlbum = c.scalar(QStringLiteral("SELECT MAX(ID) FROM Album")).toInt();
    while (longAlbums.rows.size() < 20) {
        const int id = 1 + int(dice.bounded(maxAlbum));
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Album WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toInt() == 1)
            longAlbums.rows << QVariantList{id};
    }
    Figures performerDetail, albumDetail;
    int albums = 0, tracks = 0;
    for (int round = 0; round < 3; ++round) {
        for (const QVariantList& r : busy.rows) {
            t.restart();
            browse::ShowDetail(QStringLiteral("P"), r.at(0).toInt(), QStringLiteral("*"), true);
            browse::TDetailFM::instance()->repaint();
            performerDetail.add(since(t));
            albums = std::max(albums, int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Album WHERE Performer = :P"),
                                                   {{QStringLiteral("P"), r.at(0)}}).toInt()));
        }
        for (const QVariantList& r : longAlbums.rows) {
            t.restart();
            browse::ShowDetail(QStringLiteral("A"), r.at(0).toInt(), QStringLiteral("*"), true);
            browse::TDetailFM::instance()->repaint();
            albumDetail.add(since(t));
            tracks = std::max(tracks, int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE Album = :A"),
                                                   {{QStringLiteral("A"), r.at(0)}}).toInt()));
        }
    }
    performerDetail.print(qPrintable(QStringLiteral("ShowDetail of a performer (up to %1 own albums)").arg(albums)), 50);
    albumDetail.print(qPrintable(QStringLiteral("ShowDetail of an album (up to %1 tracks)").arg(tracks)), 50);
    // The album edit frame, whose performer list holds every performer.
    Figures albumEdit;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        auto* frame = browse::OpenAlbumEdit(w, lastAlbum, {});
        QApplication::processEvents();
        albumEdit.add(since(t));
        frame->CloseFrame();
    }
    albumEdit.print("album edit frame open (every performer listed)", 300);
    std::printf("peak memory: %.1f MB (goal under 150 MB)\n", double(peakKiB()) / 1024.0);
    delete browse::TDetailFM::instance();
    delete w;
    c.rollback();
    return 0;
}
