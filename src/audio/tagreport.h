#pragma once
// What `vintora-cli tags` prints of one file the readers have read: a JSON object on one line or
// an indented table, appended straight to an output buffer in UTF-8. The JSON is what Qt's
// compact JSON writer would make of the same object (keys in order, its escapes and numbers),
// written without building the object.
#include <QByteArray>
#include <QString>

namespace vintora::audio {

class TMPEGaudio;

class TagReport {
public:
    // Each appends one line with its newline.
    static void appendJson(QByteArray& out, const QString& file, bool ok, const TMPEGaudio& m);
    static void appendTable(QByteArray& out, const QString& file, bool ok, const TMPEGaudio& m);

    // Pieces of the JSON, as Qt writes them.
    static void appendJsonString(QByteArray& out, QStringView text);
    static void appendJsonNumber(QByteArray& out, double value);
};

} // namespace vintora::audio
