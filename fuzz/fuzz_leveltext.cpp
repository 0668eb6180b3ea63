// The level text parser and loader. The first byte picks the level number
// (1 to 128, which covers the wider level box from 100 on) and the mode; the
// rest is the level text.

#include "fuzzing.h"

#include "core/globals.h"
#include "core/leveltext.h"
#include "support/level_written.h"

#include <utility>

namespace {

using levelwritten::Written;
using levelwritten::written;

bool inGrid(const globals::ParsedLevel &parsed, qint64 row, qint64 column)
{
    return row >= 0 && row < parsed.rows && column >= 0 && column < parsed.columns;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzzing::require;
    fuzzing::startInput();
    if (size == 0)
        return 0;
    const qint64 level = (data[0] & 0x7f) + 1;
    const bool playMode = (data[0] & 0x80) != 0;
    const QString text = QString::fromUtf8(fuzzing::bytes(data + 1, size - 1));

    const globals::ParsedLevel parsed = globals::parseLevel(text, playMode, level);
    if (parsed.ok) {
        const qint64 headerRows = playMode ? 2 : 0;
        require(parsed.columns <= globals::kLevelSizeLimit, "a parsed level is at most 255 wide");
        require(parsed.rows <= globals::kLevelSizeLimit + headerRows, "a parsed level is at most 255 tall");
        require(parsed.grid.rows() == parsed.rows && parsed.grid.columns() == parsed.columns,
                "the grid has the size the parse reports");
    } else {
        require(parsed.grid.isEmpty(), "a refused level has no grid");
    }

    // What the readers accept, play takes, with both pieces on the board.
    const QString problem = globals::levelTextProblem(text, level);
    if (problem.isEmpty()) {
        const globals::ParsedLevel played = globals::parseLevel(text, true, level);
        require(played.ok, "a level the readers accept parses in play mode");
        require(inGrid(played, played.mouseRow, played.mouseColumn), "the mouse starts inside the grid");
        require(inGrid(played, played.catRow, played.catColumn), "the cat starts inside the grid");
    }

    // A level taken from the level server is one the readers accept, with
    // both pieces inside the maze's border.
    if (globals::newLevelTextProblem(text, level).isEmpty()) {
        require(problem.isEmpty(), "a level taken from outside is one the readers accept");
        const globals::ParsedLevel played = globals::parseLevel(text, true, level);
        for (const auto &[row, column] : {std::pair{played.mouseRow, played.mouseColumn},
                                          std::pair{played.catRow, played.catColumn}})
            require(row > 2 && row < played.rows - 1 && column > 0 && column < played.columns - 1,
                    "a level taken from outside starts its pieces inside the maze's border");
    }

    // The loader changes the shared state only for a level it takes.
    globals::resetToDefaults();
    globals::wdwGameIsOpen = playMode;
    globals::gameLevel = level;
    const Written before = written();
    const BoolGrid grid = globals::loadLevel(text);
    if (!parsed.ok)
        require(written() == before, "a refused level changes nothing");
    require(grid == parsed.grid, "the loader gives the grid of the pure parse");

    // A grid written back as text parses to the same walls.
    if (parsed.ok && !parsed.grid.isEmpty() && !playMode) {
        const QString rewritten = globals::labToText(parsed.grid, false);
        require(globals::parseLevel(rewritten, false, level).grid == parsed.grid, "a written grid reads back");
    }
    return 0;
}
