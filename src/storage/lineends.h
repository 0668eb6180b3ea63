#pragma once

// Line ends of texts the storage reads: every CR LF, CR and LF becomes the
// platform line end.

#include "platform/lineend.h"

#include <QRegularExpression>
#include <QString>

namespace storage {

inline QString toPlatformLineEnds(const QString &text)
{
    static const QRegularExpression anyLineEnd(QStringLiteral("\r\n|\r|\n"));
    QString result = text;
    result.replace(anyLineEnd, platform::lineEnd());
    return result;
}

} // namespace storage
