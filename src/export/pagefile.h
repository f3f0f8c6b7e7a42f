#pragma once
#include <QByteArray>
#include <QString>

namespace vintora::export_ {

enum class PageWrite { Written, Unchanged, Failed };

// Puts bytes into a site file so that a failure never leaves a half-written file behind:
// - a file that does not exist yet is created exclusively and removed again when it cannot
//   be written whole;
// - an existing file that already holds these bytes is not touched (its date stays, for the
//   collector's publishing program);
// - any other existing file is replaced by a rename of a finished file written beside it.
PageWrite writePageFile(const QString& target, const QByteArray& bytes);

} // namespace vintora::export_
