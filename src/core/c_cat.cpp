#include "core/c_cat.h"

#include "core/c_game.h"

void c_cat::move(const QString &direction, c_game &game)
{
    qint64 toRow = row;
    qint64 toColumn = column;
    if (direction.compare(QLatin1String("UP"), Qt::CaseInsensitive) == 0) {
        toRow -= 1;
        orientation = 0;
    } else if (direction.compare(QLatin1String("RIGHT"), Qt::CaseInsensitive) == 0) {
        toColumn += 1;
        orientation = 90;
    } else if (direction.compare(QLatin1String("DOWN"), Qt::CaseInsensitive) == 0) {
        toRow += 1;
        orientation = 180;
    } else if (direction.compare(QLatin1String("LEFT"), Qt::CaseInsensitive) == 0) {
        toColumn -= 1;
        orientation = 270;
    }
    if (game.catCanMoveTo(toRow, toColumn)) {
        row = toRow;
        column = toColumn;
    }
}
