/*
 * Finds out why a file cannot be read by opening it with the system's own call, keeping errno,
 * closing any descriptor it got, and turning the number into the C library's message.
 */
#include "platform/openerror.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

OpenError openForReadingError(const QString &path)
{
    int number = 0;
#ifdef Q_OS_WIN
    const int fd = _wopen(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                          _O_RDONLY | _O_BINARY);
    if (fd < 0)
        number = errno;
    else
        _close(fd);
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        number = errno;
    } else {
        struct stat info {};
        // Here open() can succeed on a folder, so fstat marks a directory as EISDIR.
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
            number = EISDIR;
        ::close(fd);
    }
#endif
    // Zero means the file opened: an OpenError with no number and no message.
    if (number == 0)
        return {};
    return {number, QString::fromLocal8Bit(std::strerror(number))};
}

} // namespace platform
