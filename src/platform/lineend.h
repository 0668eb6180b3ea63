#pragma once

#include <QRegularExpression>
#include <QString>

namespace platform {

// The line end of the platform the game runs on. Level texts are split and
// joined with it.
#ifdef Q_OS_WIN
inline constexpr const char *kLineEnd = "\r\n";
#else
inline constexpr const char *kLineEnd = "\n";
#endif

inline QString lineEnd() { return QString::fromLatin1(kLineEnd); }

// The text with every line end (CR LF, CR or LF) made the platform line end.
inline QString toPlatformLineEnds(const QString &text)
{
    static const QRegularExpression anyLineEnd(QStringLiteral("\r\n|\r|\n"));
    QString result = text;
    result.replace(anyLineEnd, lineEnd());
    return result;
}

} // namespace platform
