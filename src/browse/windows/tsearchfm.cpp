/*
 * Runs a word search over performers, albums and tracks and jumps from a result to its detail
 * window. Typing in the box sets m_typing, hides the grid and re-evaluates the action rules. Query
 * reopens the ListSearch routine with the trimmed text, clears m_typing and shows the grid, so the
 * navigation commands act only on results for the text as it stands. One window at a time lives in
 * g_window: ShowSearch creates it when absent and brings it forward. The search text is kept with
 * the window layout.
 */
#include "browse/windows/tsearchfm.h"

#include "browse/windows/gridhelpers.h"
#include "browse/windows/tdetailfm.h"
#include "catalogue/tdmcomming.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/datasource.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcodbgrideh.h"
#include "text/stringhelpers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vintora::browse {

using shell::TBASEDataDM;

namespace {
// A QPointer, so it becomes null once the window is destroyed and the next ShowSearch builds a new
// one.
QPointer<TSearchFM> g_window;
}

TSearchFM::TSearchFM(QWidget* parent)
    : TBASERootFM(parent)
{
    setWindowTitle(QStringLiteral("Поиск"));
    resize(720, 480);
    auto* cat = catalogue::TdmComming::instance();
    taResult = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taResult->setObjectName(QStringLiteral("taResult"));
    taResult->setRoutine(QStringLiteral("ListSearch"));
    taResult->setReadOnly(true);

    edSearch = new QLineEdit(pnBase);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    // Set before textChanged is connected, so it does not count as typing; m_typing already starts
    // true.
    edSearch->setText(QStringLiteral("?"));
    edSearch->setPlaceholderText(QStringLiteral("Слово из имени, названия альбома или произведения"));
    pnBase->layout()->addWidget(edSearch);
    grResult = makeGrid(pnBase, "grResult", new ui::DataSource(taResult, this));
    auto* column = static_cast<QBoxLayout*>(pnBase->layout());
    column->addWidget(grResult, 1);
    column->addStretch(0); // holds the box at the top while there are no results
    // The Kind and NoteIcon columns show pictures chosen by their value (1, 2 or 3) from the
    // shared Object and Publ lists.
    grResult->setColumns({keyListPicture(QStringLiteral("Kind"), TBASEDataDM::List::Object,
                                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
                          ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Исполнитель, альбом, произведение")),
                          keyListPicture(QStringLiteral("NoteIcon"), TBASEDataDM::List::Publ,
                                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})});
    // Hidden until the first query.
    grResult->hide();

    auto add = [this](const char* name, const QString& caption, const QString& hint, int icon, std::function<bool()> enabled) {
        QAction* a = alMain->add(QString::fromLatin1(name), caption, QStringLiteral("Search"));
        if (icon >= 0)
            a->setIcon(TBASEDataDM::toolIcon(icon));
        a->setToolTip(hint);
        alMain->setEnabledRule(a, std::move(enabled));
        tbMain->addAction(a);
        return a;
    };
    tbMain->addSeparator();
    // Enabled only while the text has changed since the last query.
    acQuery = add("acQuery", QStringLiteral("Поиск"), QStringLiteral("Найти объекты\nпо вхождению указанного слова."),
                  TBASEDataDM::ToolFind, [this] { return m_typing; });
    acPastSearch = add("acPastSearch", QStringLiteral("Из буфера"), QStringLiteral("Поиск строки из буффера обмена."),
                       TBASEDataDM::ToolInsert, [] { return true; });
    tbMain->addSeparator();
    acPerformer = add("acPerformer", QStringLiteral("Исполнитель"), QStringLiteral("Переход в список исполнетелей."),
                      TBASEDataDM::ToolPerformer, [this] { return results() && !taResult->isNull(QStringLiteral("Performer")); });
    acAlbum = add("acAlbum", QStringLiteral("Альбом"), QStringLiteral("Переход в список исполнетелей,\nна указанный альбом."),
                  TBASEDataDM::ToolDetail,
                  [this] { return results() && !taResult->isNull(QStringLiteral("Performer")) && !taResult->isNull(QStringLiteral("Album")); });
    // The track's own detail comes with the track frames; until then the command waits, saying so.
    acTrack = add("acTrack", QStringLiteral("Произведение"),
                  QStringLiteral("Детализация произведения (появится вместе с окном произведения)."), -1, [] { return false; });
    // Text beside the icon for every command but the clipboard search.
    for (QAction* a : {acQuery, acPerformer, acAlbum, acTrack})
        if (auto* b = qobject_cast<QToolButton*>(tbMain->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    connect(edSearch, &QLineEdit::textChanged, this, [this] {
        m_typing = true;
        grResult->hide();
        alMain->update();
    });
    connect(edSearch, &QLineEdit::returnPressed, this, [this] {
        // m_typing is checked directly as well as through the action, whose enabled state changes
        // only when alMain->update runs.
        if (acQuery->isEnabled() || m_typing)
            Query();
    });
    connect(acQuery, &QAction::triggered, this, &TSearchFM::Query);
    connect(acPastSearch, &QAction::triggered, this, [this] {
        // Setting the pasted text fires textChanged first, which marks typing; Query then clears
        // it again.
        edSearch->setText(ui::GetClipboardText());
        Query();
    });
    connect(acPerformer, &QAction::triggered, this, [this] {
        ShowDetail(QStringLiteral("P"), taResult->integer(QStringLiteral("Performer")),
                   QStringLiteral("A") + taResult->text(QStringLiteral("Album")), true);
    });
    connect(acAlbum, &QAction::triggered, this,
            [this] { ShowDetail(QStringLiteral("A"), taResult->integer(QStringLiteral("Album")), QStringLiteral("*"), true); });
    connect(acTrack, &QAction::triggered, this,
            [this] { ShowDetail(QStringLiteral("T"), taResult->integer(QStringLiteral("Track")), QStringLiteral("*"), true); });
    // Enter or a double-click on a row shows its object: the track, else the album, else the performer.
    onRowActivated(grResult, [this] {
        // The rules are re-evaluated first so the enabled states match the activated row.
        alMain->update();
        // Tries the track, then the album, then the performer, and triggers only the first that
        // qualifies; the track also needs a detail opener registered for 'T'.
        for (QAction* a : {acTrack, acAlbum, acPerformer})
            if (a->isEnabled() && (a != acTrack || TDetailFM::hasOpener(u'T'))) {
                a->trigger();
                return;
            }
    });
    if (auto* a = shell::TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acSearch")));
    edSearch->setFocus();
    edSearch->selectAll();
}

TSearchFM* TSearchFM::instance()
{
    return g_window.data();
}

bool TSearchFM::results() const
{
    // Rows from an earlier query do not count while the text differs from the one they were found
    // for.
    return !m_typing && taResult->isActive() && !taResult->isEmpty();
}

void TSearchFM::Query()
{
    // The hourglass is held for the whole query and released on return.
    HourGlass wait;
    taResult->close();
    taResult->setParam(QStringLiteral("Search"), edSearch->text().trimmed());
    taResult->open();
    // Cleared before alMain->update so the navigation rules see the new results.
    m_typing = false;
    grResult->show();
    grResult->setFocus();
    alMain->update();
}

void TSearchFM::saveLayout(QVariantMap& values) const
{
    values.insert(QStringLiteral("SearchText"), edSearch->text());
}

void TSearchFM::loadLayout(const QVariantMap& values)
{
    if (values.contains(QStringLiteral("SearchText"))) {
        // Restoring the text fires textChanged, so a restored window starts in the typing state
        // with the grid hidden; the selection lets new typing replace the text.
        edSearch->setText(values.value(QStringLiteral("SearchText")).toString());
        edSearch->selectAll();
    }
}

void ShowSearch()
{
    if (!g_window)
        g_window = new TSearchFM;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace vintora::browse
