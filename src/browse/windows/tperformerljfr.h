#pragma once
#include "shell/bases/tbaserootfr.h"

#include <QStringList>

namespace vintora::db {
class Connection;
}
namespace vintora::shell {
class TcoButton;
class TcoEdit;
class TcoMemo;
}

namespace vintora::browse {

// An article about a performer for the collector's blog: the name, the tag line of its genres
// and the HTML that shows its photograph and notes and links to its addresses and its page.
struct BlogArticle {
    QString name;
    QString tags;
    QStringList html;
    // siteRoot: the published site's root address (ending in "/"); siteHost: its host name.
    static BlogArticle build(db::Connection& c, int performerId, const QString& siteRoot, const QString& siteHost);
};

// The blog service and the site's root address, installation settings ("Blog/Service",
// "Blog/SiteRoot"); the site's host is the export's.
QString blogService();
QString blogSiteRoot();

// The article frame: three read-only boxes and "Копирование." for the one with the focus.
class TPerformerLJFR : public shell::TBASERootFR {
    Q_OBJECT
public:
    explicit TPerformerLJFR(QWidget* owner);
    shell::TcoEdit* edName;
    shell::TcoEdit* edTags;
    shell::TcoMemo* meHtml;
    shell::TcoButton* btCopy;
};

TPerformerLJFR* OpenBlogArticle(QWidget* owner, int performerId);

} // namespace vintora::browse
