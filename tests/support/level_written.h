#pragma once

// Everything loading a level writes to the shared state, taken as one value,
// so that "a refused level changes nothing" is one comparison.

#include "core/globals.h"
#include "core/grid.h"

#include <QList>

namespace levelwritten {

struct Written {
    QList<qint64> values;
    BoolGrid snack;
    BoolGrid singleHash;
    bool operator==(const Written &) const = default;
};

inline Written written()
{
    using namespace globals;
    return {{gameMazeRows, gameMazeColumns, newMouseBornRow, newMouseBornColumn, newCatBornRow, newCatBornColumn,
             portalUp, portalDown, portalLeft, portalRight, gameTotalLevelSpace, gameStartLevelPosition},
            aSnack,
            aSingleHash};
}

} // namespace levelwritten
