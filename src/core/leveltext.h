#pragma once

// Level text <-> maze grid.
//
// A level text is one line per maze row, lines joined with the platform line
// end (platform::lineEnd()): "#" is a wall; " " and "." are open cells (on a
// border they are the openings to the opposite border); "M" and "C" are the
// open start cells of the mouse and the cat (the last one in reading order
// counts); every other character is an open cell. The first line's length is
// the width; a shorter line leaves its missing cells open.
//
// In play mode (the play window is open) two header rows are put above the
// maze: row 0 all wall, row 1 "#", e spaces, "#", d spaces, "#", e spaces, "#",
// where d is the width of the level-number box (1 up to level 99, else 3) and
// e = (width - 4 - d) / 2. The maze rows then start at grid row 2.

#include "core/grid.h"

#include <QString>
#include <optional>

namespace globals {

// Everything a parse derives from a level text, without touching the shared
// state. `ok` is false (and the grid has no cells) for an empty text and for a
// refused one (a line longer than the first, or a text beyond the size
// limit; see parseLevel).
struct ParsedLevel {
    bool ok = false;
    bool playMode = false;            // the two header rows are part of the grid
    BoolGrid grid;                    // true = wall
    qint64 rows = 0;                  // header rows included in play mode
    qint64 columns = 0;
    qint64 mouseRow = -1;
    qint64 mouseColumn = -1;
    qint64 catRow = -1;
    qint64 catColumn = -1;
    // An opening that the text does not have stays empty; the shared portal
    // values then keep what an earlier level set.
    std::optional<qint64> portalUp;     // column of the opening in grid row 2
    std::optional<qint64> portalDown;   // column of the opening in the last row
    std::optional<qint64> portalLeft;   // row of the opening in column 0
    std::optional<qint64> portalRight;  // row of the opening at the end of a line
    qint64 totalLevelSpace = 0;         // play mode: level box width + 1
    qint64 startLevelPosition = 0;      // play mode: column of the box's left wall
};

// The two header rows for a level text and the level-number box they leave.
struct LevelHeader {
    QString text;                  // row 0 + line end + row 1 + line end
    qint64 totalLevelSpace = 0;    // d + 1
    qint64 startLevelPosition = 0; // e + 1
};

// The widest and the tallest level the game takes, in cells. Far beyond what
// any screen shows at the smallest tile; a larger text is refused before
// anything is made for it, so a planted level cannot eat the memory.
inline constexpr qint64 kLevelSizeLimit = 255;

// Width of the level-number box: 1 up to level 99, 3 above.
qint64 levelBoxWidth(qint64 level);
// The narrowest level that can be played at this level number: box width + 4
// (5 up to level 99, 7 above). A narrower one would need a header row longer
// than the maze is wide.
qint64 minimumLevelWidth(qint64 level);

// The header rows for a text whose first line is the maze width. Pure.
LevelHeader makeHeader(const QString &text, qint64 level);

// The whole parse, pure: the same steps loadLevel takes, with the results
// handed back instead of written to the shared state. `playMode` puts the
// header rows of level `level` in front. A text with a line longer than its
// first line (in play mode this includes a maze narrower than
// minimumLevelWidth(level), whose second header row would be too long) is
// refused: its cells would not fit the grid, and nothing is cut silently.
// So is a text wider or taller than kLevelSizeLimit.
ParsedLevel parseLevel(const QString &text, bool playMode, qint64 level);

// Why a level read from a level file or the level database must be refused
// with "bad level file", or the empty text when it is fine to play at this
// level number: an empty text, an even width, a width below
// minimumLevelWidth(level), a line longer than the first, or more than
// kLevelSizeLimit columns or rows.
QString levelTextProblem(const QString &text, qint64 level);

// Why a level text that comes from outside must not be taken in as level
// `level`: what levelTextProblem finds, or a piece whose start cell (its "M"
// or "C", else the standard cell) lies on the maze's border or beyond it, so
// that play would start it in an opening or in the header. The empty text
// when the level can be played.
QString newLevelTextProblem(const QString &text, qint64 level);

// The maze grid of a level text, in play mode (globals::wdwGameIsOpen) with
// the header rows of globals::gameLevel. Sets the grid size, the start cells,
// the openings found, the level-box values (play mode), and gives aSnack and
// aSingleHash the new bounds, every cell false.
// An empty text gives no grid and changes nothing. So does a refused text (a
// line longer than the first one, which includes in play mode a maze too
// narrow for its header, or a text beyond kLevelSizeLimit): no grid, nothing
// changed.
BoolGrid loadLevel(const QString &text);

// The text with the two header rows of globals::gameLevel in front; sets
// globals::gameTotalLevelSpace and globals::gameStartLevelPosition.
QString addHeader(const QString &text);

// The level text of a grid: "#" for a wall, " " (useSpace) or "." for an open
// cell, rows joined by the platform line end, none after the last row. A grid
// without cells gives the empty text. Start cells are not written.
QString labToText(const BoolGrid &grid, bool useSpace);

} // namespace globals
