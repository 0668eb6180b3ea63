#pragma once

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

} // namespace platform
