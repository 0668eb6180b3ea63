#include "core/c_mouse.h"

#include "core/c_game.h"
#include "core/c_snack.h"
#include "core/globals.h"

#include <QDebug>

void c_mouse::move(const QString &direction, c_game &game)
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
    // The facing goes to the debug log on every step, allowed or refused.
    qDebug().noquote() << QString::number(orientation);
    if (game.mouseCanMoveTo(toRow, toColumn)) {
        row = toRow;
        column = toColumn;
    }
}

void c_mouse::collect(const c_snack &snack)
{
    if (snack.effect == QLatin1String("extraLife"))
        globals::gameMices += 1;
}
