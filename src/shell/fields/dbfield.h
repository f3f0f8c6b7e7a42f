#pragma once
#include "platform/ui/datasource.h"

#include <QString>
#include <QWidget>
#include <utility>

namespace vintora::shell {

// The one way a frame makes a data-aware control: created over parent (the arguments are the
// control's own, before its parent), named, and bound to a field of data.
template <class W, class... Args>
W* dbField(QWidget* parent, ui::DataSource* data, const char* name, const char* field, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    w->bind(data, QString::fromLatin1(field));
    return w;
}

} // namespace vintora::shell
