#pragma once

// Why a file does not open, in the operating system's own terms: Qt reports
// only its own error kinds, while the player's message box shows the system's
// error number and message.

#include <QString>

namespace platform {

struct OpenError {
    int number = 0;   // the system's error number; 0 when the file opens
    QString message;  // the system's message for that number
};

// Opens the file for reading at the system's level (and closes it again) and
// returns what the system said. A folder, which the system may open for
// reading, counts as the system's "is a directory".
OpenError openForReadingError(const QString &path);

} // namespace platform
