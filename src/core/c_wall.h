#pragma once

// One wall line of the play field: a straight stroke between the grid points
// of the first and the last cell of a run of wall cells. Cell (row, column)
// has its grid point at pixel (column x tile size, row x tile size). The
// stroke covers the wall's strip: the rectangle at (xi, yi) of width x height.

#include "core/grid.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class Surface;

class c_wall {
public:
    c_wall() = default;
    c_wall(qint64 xi, qint64 yi, qint64 xf, qint64 yf, qint64 width, qint64 height);

    qint64 xi = 0;      // start point
    qint64 yi = 0;
    qint64 width = 0;   // strip width: length + wall width (horizontal) or the wall width
    qint64 height = 0;  // strip height: the wall width (horizontal) or length + wall width
    qint64 xf = 0;      // end point
    qint64 yf = 0;
    qint64 column = 0;  // never set
    qint64 row = 0;     // never set

    // Draws the line in the wall colour and width of the game (square caps in
    // the look "original").
    void drawLine(Surface &g) const;
    // Fills the wall's strip in the wall colour (kept for tools; the game draws lines).
    void drawRectangle(Surface &g) const;

    // A horizontal wall in grid row `row`, from column `start`, spanning `length` tiles.
    static c_wall wallRow(qint64 row, qint64 start, qint64 length);
    // A vertical wall in grid column `column`, from row `start`, spanning `length` tiles.
    static c_wall wallColumn(qint64 column, qint64 start, qint64 length);
    // "R" gives wallRow, "C" wallColumn, anything else no wall.
    static std::optional<c_wall> wallCreate(const QString &kind, qint64 line, qint64 start,
                                            qint64 length);

    bool operator==(const c_wall &other) const = default;
};

// The wall lines of a grid, horizontal lines first (row by row, left to right),
// then vertical lines (column by column, top to bottom): one line per run of
// two or more wall cells. The scan covers `rows` x `columns` cells (the shared
// grid size) but never reads past the grid itself.
std::vector<c_wall> wallLinesOf(const BoolGrid &maze, qint64 rows, qint64 columns);
