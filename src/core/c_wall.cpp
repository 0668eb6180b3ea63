/*
 * Turns runs of wall cells into pixel segments and draws them. wallRow and wallColumn convert a
 * grid line, start cell and length in tiles into end points and a covering strip. wallCreate picks
 * one of the two by kind text. wallLinesOf scans a BoolGrid for runs and feeds each one through
 * wallCreate, rows before columns. Drawing reads the wall colour, wall width and look from
 * globals.
 */
#include "core/c_wall.h"

#include "core/choices.h"
#include "core/globals.h"
#include "core/surface.h"

#include <algorithm>

c_wall::c_wall(qint64 xi_, qint64 yi_, qint64 xf_, qint64 yf_, qint64 width_, qint64 height_)
    : xi(xi_), yi(yi_), width(width_), height(height_), xf(xf_), yf(yf_)
{
}

// Tile 20, wall 4, row 2, start 3, length 2 gives start (60, 40), end (100, 40) and a 44 x 4
// strip. The end is (start + length) x tile.
c_wall c_wall::wallRow(qint64 row, qint64 start, qint64 length)
{
    const qint64 tile = globals::gameTileSize;
    const qint64 wall = globals::gameWallWidth;
    const qint64 xi = start * tile;
    const qint64 yi = row * tile;
    const qint64 width = length * tile + wall;
    return c_wall(xi, yi, xi + width - wall, row * tile, width, wall);
}

// The vertical twin of wallRow: column 1, start 0, length 3 with tile 20 and wall 4 gives (20, 0)
// to (20, 60) and a 4 x 64 strip.
c_wall c_wall::wallColumn(qint64 column, qint64 start, qint64 length)
{
    const qint64 tile = globals::gameTileSize;
    const qint64 wall = globals::gameWallWidth;
    const qint64 xi = column * tile;
    const qint64 yi = start * tile;
    const qint64 height = length * tile + wall;
    return c_wall(xi, yi, column * tile, yi + height - wall, wall, height);
}

// The kind is compared with exact case, so "r" or "c" give no wall.
std::optional<c_wall> c_wall::wallCreate(const QString &kind, qint64 line, qint64 start,
                                         qint64 length)
{
    if (kind == QLatin1String("R"))
        return wallRow(line, start, length);
    if (kind == QLatin1String("C"))
        return wallColumn(line, start, length);
    return std::nullopt;
}

void c_wall::drawLine(Surface &g) const
{
    g.setColor(globals::gameWallColor);
    g.setPenWidth(double(globals::gameWallWidth));
    // Other looks keep whatever line cap the surface already holds.
    if (choices::isOriginal(globals::appearance))
        g.setLineCap(LineCap::square);
    g.drawLine(double(xi), double(yi), double(xf), double(yf));
}

void c_wall::drawRectangle(Surface &g) const
{
    g.setColor(globals::gameWallColor);
    g.fillRect(double(xi), double(yi), double(width), double(height));
}

std::vector<c_wall> wallLinesOf(const BoolGrid &maze, qint64 rows, qint64 columns)
{
    // The shared counts belong to the last parse; stay inside this grid.
    rows = std::min<qint64>(rows, maze.rows());
    columns = std::min<qint64>(columns, maze.columns());
    std::vector<c_wall> walls;

    // One pass over lines of cells; `cell(line, i)` reads the i-th cell of a line.
    auto scan = [&walls](const char *kind, qint64 lines, qint64 cells, auto cell) {
        const QString kindText = QString::fromLatin1(kind);
        for (qint64 line = 0; line < lines; ++line) {
            // n counts the cells of the current run and s is its first cell; -1 in both means no
            // run is open.
            qint64 n = -1;
            qint64 s = -1;
            for (qint64 i = 0; i < cells; ++i) {
                if (cell(line, i)) {
                    if (s < 0) {
                        s = i;
                        n = 1;
                    } else {
                        ++n;
                    }
                } else {
                    // A run of n cells spans n - 1 tiles between the grid points of its first and
                    // last cell, so a single wall cell makes no line. Cells 3, 4 and 5 give s 3, n
                    // 3 and a line of length 2 from 3 to 5.
                    if (n > 1)
                        walls.push_back(*c_wall::wallCreate(kindText, line, s, n - 1));
                    n = -1;
                    s = -1;
                }
            }
            // Closes a run that reaches the end of the line.
            if (n > 1)
                walls.push_back(*c_wall::wallCreate(kindText, line, s, n - 1));
        }
    };
    scan("R", rows, columns, [&maze](qint64 r, qint64 c) { return maze.at(r, c); });
    // The column scan swaps the lambda's arguments so that maze.at still receives (row, column).
    scan("C", columns, rows, [&maze](qint64 c, qint64 r) { return maze.at(r, c); });
    return walls;
}
