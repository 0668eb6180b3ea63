#pragma once

// Level files: one level per text file in the resources folder's "Levels"
// folder, "level001.txt" to "level031.txt", and "noMoreLevels.txt" for every
// level number above 31.

#include <QString>

namespace globals {

// The highest level number that has a level file of its own.
inline constexpr qint64 kLevelFileLimit = 31;

// The file name of a level number: "level" + at least three digits + ".txt"
// for 31 and below, "noMoreLevels.txt" above.
QString levelFileName(qint64 level);

// The level text of level number `level` with the platform's line ends, or the
// empty text. Above 31 it reads "noMoreLevels.txt" and sets noMoreLevels.
// Sets levelLoaded; any failure sets gameHasLevels False. A missing file is
// silent; a text that cannot be played shows "bad level file".
QString openLevel(qint64 level);

} // namespace globals
