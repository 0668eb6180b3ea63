#include "core/c_mouse.h"

#include "core/c_game.h"
#include "core/directionword.h"
#include "core/c_snack.h"
#include "core/globals.h"
#include "platform/gamelog.h"

void c_mouse::move(const QString &direction, c_game &game)
{
    const WordStep step = stepOfWord(direction);
    if (step.orientation)
        orientation = *step.orientation;
    qint64 toRow = row + step.rowOffset;
    qint64 toColumn = column + step.columnOffset;
    // The facing goes to the debug log on every step, allowed or refused (the
    // plain form: a stream for three digits would cost more than the line).
    qCDebug(gameLog, "%lld", static_cast<long long>(orientation));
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
