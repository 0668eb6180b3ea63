/*
 * Writes a file through QSaveFile, which writes to a temporary file and replaces the target only
 * on commit, so each failure leaves the old content in place and throws FileWriteError with the
 * reason.
 */
#include "platform/wholefile.h"

#include <QSaveFile>

namespace platform {

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileWriteError(QStringLiteral("Could not create %1: %2").arg(path, file.errorString()),
                             file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // Taken before cancelWriting, so the reported reason is the failed write's own.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileWriteError(QStringLiteral("Could not write %1: %2").arg(path, reason), reason);
    }
    if (!file.commit())
        throw FileWriteError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()),
                             file.errorString());
}

} // namespace platform
