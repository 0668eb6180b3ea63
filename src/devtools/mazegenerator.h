#pragma once

// The maze editor's rules that need no window: random mazes, the blank
// bordered maze, the size fields' rule and the window's 16:9 size steps.

#include <QSize>
#include <QString>

namespace platform {
class Random;
}

namespace mazeeditor {

// What GenerateMaze gives for a size below 31 x 23.
QString minimumSizeText();

// A random maze of that size as level text ("#" wall, "." open, rows joined by
// the platform line end, none after the last): a tree of one-cell passages
// grown from (1, 1). Below 31 columns or 23 rows, minimumSizeText().
QString GenerateMaze(qint64 columns, qint64 rows, platform::Random &random);

// A maze of that size with a wall on every border cell and every inner cell
// open (rows below 2 give the top and bottom lines only).
QString blankMaze(qint64 columns, qint64 rows);

// The size fields' rule: an entry of two or more characters that is below
// `minimum` or even becomes the minimum; anything else stays. Returns the
// text the field should hold.
QString sizeFieldText(const QString &text, qint64 minimum);

// The editor window's size after the user resized it: a 16:9 shape in steps
// of 20 pixels. A size the rule gives comes back unchanged.
QSize snappedEditorSize(QSize size);

} // namespace mazeeditor
