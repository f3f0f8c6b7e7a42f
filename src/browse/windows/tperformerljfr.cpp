/*
 * Builds a blog article about one performer from catalogue routines and shows it in a read-only
 * frame whose copy button puts the focused box's text on the clipboard. BlogArticle::build does
 * all the database work and returns plain strings. OpenBlogArticle takes the frame from its owner,
 * runs build with the catalogue connection, the configured site root and the export's public host,
 * fills the three boxes and opens the frame. The blog service name and the site root come from
 * program settings, with a default for each when its key is absent.
 */
#include "browse/windows/tperformerljfr.h"

#include "browse/windows/frametools.h"

#include "browse/windows/tinterneteditfr.h"
#include "catalogue/tdmcomming.h"
#include "export/encyclroutines.h"
#include "export/exportparameters.h"
#include "export/sitetext.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/os/settings.h"
#include "platform/ui/clipboard.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcoedit.h"
#include "shell/controls/tcomemo.h"
#include "text/stringhelpers.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpression>

namespace vintora::browse {

// Read on each call, so a frame made after the setting changes shows the new name in its title.
QString blogService()
{
    return os::programSettings()->value(QStringLiteral("Blog/Service"), QStringLiteral("livejournal.com")).toString();
}

QString blogSiteRoot()
{
    return os::programSettings()->value(QStringLiteral("Blog/SiteRoot"), QStringLiteral("/")).toString();
}

BlogArticle BlogArticle::build(db::Connection& c, int performerId, const QString& siteRoot, const QString& siteHost)
{
    // Registered before the first callRoutine below runs.
    export_::registerRoutines();
    BlogArticle a;
    // Four letters from the performer's ID: the first three become nested folders and the fourth
    // ends the picture and page file names. With letters "abcd" and siteRoot "/", the picture is
    // "/a/b/c/picd.jpg" and the page is "/a/b/c/prfd.htm".
    const QString letters = export_::LetterCode(performerId, 4);
    const QString folder = siteRoot + letters.at(0) + QLatin1Char('/') + letters.at(1) + QLatin1Char('/') + letters.at(2) + QLatin1Char('/');
    const db::RowSet info = db::callRoutine(c, QStringLiteral("EncyclPerformerInfo"), {{QStringLiteral("PR"), performerId}});
    // An unknown performer gives an empty name and no paragraphs, but the table, the picture and
    // the page link are still written.
    a.name = info.isEmpty() ? QString() : info.value(0, QStringLiteral("NameFull")).toString();
    a.html << QStringLiteral("<table border=\"0\" width=\"100%\" id=\"table1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>")
           << QStringLiteral("<img src=\"") + folder + QStringLiteral("pic") + letters.at(3) +
                  QStringLiteral(".jpg\" align=\"left\" style=\"margin-right: 20px\"/>");
    const QString text = info.isEmpty() ? QString() : info.value(0, QStringLiteral("Text")).toString();
    if (!text.isEmpty())
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n"))))
            a.html << QStringLiteral("<p>") + line + QStringLiteral("</p>");
    a.html << QStringLiteral("</td></tr></table>");
    const db::RowSet urls = db::callRoutine(c, QStringLiteral("ListPerformerURL"), {{QStringLiteral("PF"), performerId}});
    // One link per stored address, captioned with the host name that TInternetEditFR::hostOf takes
    // from it.
    for (const QVariantList& row : urls.rows)
        a.html << QStringLiteral("<a href=\"") + row.at(0).toString() + QStringLiteral("\" target=\"_blank\">") +
                      TInternetEditFR::hostOf(row.at(0).toString()) + QStringLiteral("</a>");
    a.html << QStringLiteral("<a href=\"") + folder + QStringLiteral("prf") + letters.at(3) + QStringLiteral(".htm\" target=\"_blank\">") +
                  siteHost + QStringLiteral("</a>");
    QStringList genres;
    // Genres are lower-cased and comma-joined into the tag line; a performer with no genres gets
    // an empty tag line.
    for (const QVariantList& row : db::callRoutine(c, QStringLiteral("ListPerformerGenre"), {{QStringLiteral("ID"), performerId}}).rows)
        genres << row.at(0).toString().toLower();
    a.tags = genres.join(QStringLiteral(", "));
    return a;
}

TPerformerLJFR::TPerformerLJFR(QWidget* owner)
    : TBASERootFR(owner)
{
    setObjectName(QStringLiteral("PerformerLJFR"));
    resize(620, 380);
    content->addWidget(makeTitle(QStringLiteral("Статья для ") + blogService()));
    auto* form = new QFormLayout;
    content->addLayout(form);
    edName = new shell::TcoEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setReadOnly(true);
    edTags = new shell::TcoEdit(this);
    edTags->setObjectName(QStringLiteral("edTags"));
    edTags->setReadOnly(true);
    form->addRow(QStringLiteral("Исполнитель"), edName);
    form->addRow(QStringLiteral("Метки"), edTags);
    meHtml = new shell::TcoMemo(this);
    meHtml->setObjectName(QStringLiteral("meHtml"));
    meHtml->setReadOnly(true);
    content->addWidget(meHtml, 1);
    btCopy = new shell::TcoButton(QStringLiteral("Копирование."), -1, this);
    btCopy->setObjectName(QStringLiteral("btCopy"));
    // The button takes no focus, so on a click the focus stays on the box the user was in, which
    // the handler reads; if the button took the focus, the name would always be copied.
    btCopy->setFocusPolicy(Qt::NoFocus);
    // Placed first in the frame's button bar.
    blButton->insertWidget(0, btCopy);
    connect(btCopy, &QAbstractButton::clicked, this, [this] {
        QWidget* f = QApplication::focusWidget();
        if (f == edTags)
            ui::PutClipboardText(edTags->text());
        else if (f == meHtml)
            ui::PutClipboardText(meHtml->toPlainText());
        else
            ui::PutClipboardText(edName->text());
    });
}

TPerformerLJFR* OpenBlogArticle(QWidget* owner, int performerId)
{
    auto* f = frameOf<TPerformerLJFR>(owner, "PerformerLJFR");
    const BlogArticle a = BlogArticle::build(catalogue::TdmComming::instance()->cnVintora(), performerId, blogSiteRoot(),
                                             export_::publicSiteHost());
    f->edName->setText(a.name);
    f->edTags->setText(a.tags);
    // The HTML pieces are joined with newlines, so each table, paragraph and link sits on its own
    // line in the memo.
    f->meHtml->setPlainText(a.html.join(QLatin1Char('\n')));
    f->OpenFrame();
    f->edName->setFocus();
    return f;
}

} // namespace vintora::browse
