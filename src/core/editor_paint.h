#pragma once

// Drawing a board outside the play window (maze editor, level previews) and
// the isolated-wall check the editor applies before it stores a maze.
//
// Square drawing paints every cell as a square of the editor cell size: the
// cat's start cell red with a white "C", the mouse's blue with a white "M",
// isolated walls red, other walls black, open cells white. Line drawing shows
// the same wall lines the play window draws. Both scan the shared grid size
// (globals::gameMazeRows x gameMazeColumns) but never read past the board's
// own grid.

#include "core/c_wall.h"
#include "core/grid.h"

#include <QtGlobal>
#include <vector>

class Surface;

namespace editorpaint {

// Rebuilds `walls` from the grid (emptied first) and draws every line.
void PrintLineLabMazeEditor(Surface &g, const BoolGrid &maze, std::vector<c_wall> &walls);
void PrintSquareLabMazeEditor(Surface &g, const BoolGrid &maze, qint64 catRow, qint64 catColumn,
                              qint64 mouseRow, qint64 mouseColumn);

// Marks in globals::aSingleHash every wall cell of the grid with no wall among
// its neighbours above, below, left and right (cells outside the grid count as
// open); every other cell of the grid is cleared.
void checkSingleHash(const BoolGrid &maze);
// False, after the message box "labirinto com erro", when globals::aSingleHash
// marks any cell; true otherwise. Does not recompute the marks.
bool mazeIsValid();

} // namespace editorpaint
