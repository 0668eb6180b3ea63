#include "core/c_cat.h"

#include "core/c_game.h"
#include "core/directionword.h"

// One cat step by a direction word. The facing changes first, then the board's move test, which
// may reroute the step through a portal, decides the cell.
void c_cat::move(const QString &direction, c_game &game)
{
    const WordStep step = stepOfWord(direction);
    if (step.orientation)
        orientation = *step.orientation;
    qint64 toRow = row + step.rowOffset;
    qint64 toColumn = column + step.columnOffset;
    if (game.catCanMoveTo(toRow, toColumn)) {
        row = toRow;
        column = toColumn;
    }
}
