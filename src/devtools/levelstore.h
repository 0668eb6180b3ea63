#pragma once

// Storing the maze editor's levels: "Save…" rewrites the level chosen in the
// editor's list, "Save new level" adds one. Each stores the level text first
// as a row of the level database (in developer builds the level server's
// first) and then as a level file ending in ".mzl".
//
// The editor's buttons call these with what its list shows; the answer says
// whether the file was written too, after which the editor refills the list.

#include "storage/levelserver.h"

#include <QString>
#include <optional>

namespace levelstore {

// The authors stored with a level: the original levels' own, and the editor's
// for every level made later.
inline const QString kOriginalAuthor = QStringLiteral("Purrow Team");
inline const QString kEditorAuthor = QStringLiteral("Purrow Editor");
// The original levels keep the date they were made.
inline const QString kOriginalDate = QStringLiteral("1981-03-16");
// Levels up to this number are the original ones.
inline constexpr qint64 kOriginalLevels = 31;
// Every level made or stored later takes the speed of the first levels.
inline constexpr qint64 kHunterSpeed = 300;

// The folder whose level files the editor lists: "Levels" in the resources.
QString levelFolder();

// The level server the editor stores on: the one the start-up was given, or
// the build's own without an application; a test may put another in place.
levelserver::LevelServerSettings levelServer();
void overrideLevelServer(std::optional<levelserver::LevelServerSettings> server);

// The size stored with a level text: the length of its first line and the
// number of lines (a text ending in a line end has one more, empty, line).
struct LevelSize {
    qint64 columns = 0;
    qint64 rows = 0;
};
LevelSize measureLevel(const QString &text);

enum class Outcome {
    Refused,  // nothing was stored (a message said why)
    RowOnly,  // the row was stored, the file not (cancelled, or a message said why)
    Stored,   // the row and the file
};

// "Save…". selectedRow is the list's selected row (-1 for none), rowName the
// text of its first column. The level number is the row index + 1 (0, a new
// row, without a selection). Original levels (and no selection) keep their
// author and date and have their file chosen in a save dialog; later levels
// take the editor's author and today's date and are written into the level
// folder under rowName without asking. An empty text, or one without a maze,
// is refused.
Outcome storeSelectedLevel(const QString &text, int selectedRow, const QString &rowName,
                           const levelserver::LevelServerSettings &server = levelServer());

// "Save new level": refused ("labirinto com erro") when the maze has a wall
// cell without a wall beside it, or when the text is empty. Otherwise a new
// row by the editor's author, dated today, and the file "level" + three
// digits of listedRows + 1 + ".mzl" in the level folder; a file of that
// number that exists already is kept and the next free number is taken.
Outcome storeNewLevel(const QString &text, int listedRows,
                      const levelserver::LevelServerSettings &server = levelServer());

} // namespace levelstore
