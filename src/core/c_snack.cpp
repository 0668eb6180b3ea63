#include "core/c_snack.h"

#include "core/globals.h"

c_snack::c_snack(qint64 row, qint64 column, const QString &type, const QString &effect, qint64 value)
    : row(row), column(column), type(type), value(value), effect(effect)
{
    // BoolGrid ignores writes outside its cells, so a snack restored from an
    // older, larger maze never marks a cell that the current one lacks.
    globals::aSnack.set(row, column, true);
}
