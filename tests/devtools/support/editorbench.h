#pragma once

// The maze editor's test bench: the play window's bench (platform doubles, a
// level database of small mazes, preferences in memory, hand-driven timers)
// with the editor's own clean-up, and small helpers for cells and texts.

#include "core/grid.h"
#include "play/support/playfixture.h"

#include <QPoint>
#include <QSet>
#include <QStringList>

class wdwEditor;

namespace editortest {

// Mouse top right, cat top left, one way between them along the top row
// and one along the bottom (7 x 5).
playtest::Level loopLevel();
// Cat and mouse in a straight corridor on row 3 (7 x 5): a search reaches
// the mouse with nothing left in its queue.
playtest::Level corridorLevel();
// The mouse walled off from the cat (7 x 4).
playtest::Level walledInLevel();
// A 31 x 23 maze: a wall border, every inner cell open, no markers.
playtest::Level openLevel();

class EditorBench : public playtest::PlayBench {
public:
    explicit EditorBench(const QList<playtest::Level> &levels = {loopLevel()});
    ~EditorBench();

    // The editor through its accessor, shown.
    wdwEditor *open();
    // Chooses row `row` of the level list.
    static void choose(wdwEditor *editor, int row);
};

// The pixel in the middle of cell (row, column) at the editor's cell size.
QPoint cellPoint(int row, int column);
// Rows joined by the platform line end.
QString textOf(const QStringList &rows);
// The cells (row, column) where two grids differ.
QSet<QPair<int, int>> changedCells(const BoolGrid &before, const BoolGrid &after);
// Lets closed windows go.
void settle();

} // namespace editortest
