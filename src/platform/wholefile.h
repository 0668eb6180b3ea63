#pragma once

#include "platform/errors.h"

#include <QByteArray>
#include <QString>

namespace platform {

// A file that could not be written; reason() is the file system's own words.
class FileWriteError : public PurrowError {
public:
    FileWriteError(const QString &message, const QString &reason) : PurrowError(message), m_reason(reason) {}
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

// Writes the bytes as the file's whole content, replacing what was there. The
// file is written whole or not at all: on a failure the old content stays and
// a FileWriteError says why.
void writeWholeFile(const QString &path, const QByteArray &bytes);

} // namespace platform
