#include "shell/controls/popupescape.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

namespace vintora::shell {

namespace {

class PopupEscape : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Accepting the override hands Escape to the list, which closes itself.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            event->accept();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepEscapeInPopup(QComboBox* combo)
{
    // The list's look stays the style's; the combo honours its row count only as a plain list.
    combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    combo->view()->installEventFilter(new PopupEscape(combo));
}

} // namespace vintora::shell
