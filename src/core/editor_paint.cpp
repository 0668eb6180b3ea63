/*
 * Draws boards for the editor and checks them for isolated walls. Every scan uses the shared grid
 * size clamped into the grid. Line drawing reuses wallLinesOf. checkSingleHash writes its marks
 * into globals::aSingleHash; mazeIsValid and the red squares of square drawing only read those
 * marks. checkSingleHash must therefore run on the current maze before either of them.
 */
#include "core/editor_paint.h"

#include "core/globals.h"
#include "core/surface.h"
#include "platform/services.h"

#include <QColor>
#include <algorithm>

namespace editorpaint {

namespace {

// The shared grid size, cut to what this grid holds.
qint64 rowsOf(const BoolGrid &grid)
{
    // The clamp turns a negative shared count into 0 and a count larger than the grid into the
    // grid's own size.
    return std::clamp<qint64>(globals::gameMazeRows, 0, grid.rows());
}

qint64 columnsOf(const BoolGrid &grid)
{
    return std::clamp<qint64>(globals::gameMazeColumns, 0, grid.columns());
}

} // namespace

void PrintLineLabMazeEditor(Surface &g, const BoolGrid &maze, std::vector<c_wall> &walls)
{
    // The assignment replaces whatever the vector held before.
    walls = wallLinesOf(maze, globals::gameMazeRows, globals::gameMazeColumns);
    for (const c_wall &wall : walls)
        wall.drawLine(g);
}

void PrintSquareLabMazeEditor(Surface &g, const BoolGrid &maze, qint64 catRow, qint64 catColumn,
                              qint64 mouseRow, qint64 mouseColumn)
{
    const QColor red(0xFF, 0x00, 0x00);
    const QColor blue(0x00, 0x00, 0xFF);
    const QColor black(0x00, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);
    const qint64 side = globals::mazeEditorCellSize;
    const qint64 rows = rowsOf(maze);
    const qint64 columns = columnsOf(maze);
    for (qint64 r = 0; r < rows; ++r) {
        for (qint64 c = 0; c < columns; ++c) {
            QString letter;
            // The cat is tested before the mouse, so if both start on one cell it shows as the
            // cat; either start hides a wall beneath it.
            if (r == catRow && c == catColumn) {
                g.setColor(red);
                letter = QStringLiteral("C");
            } else if (r == mouseRow && c == mouseColumn) {
                g.setColor(blue);
                letter = QStringLiteral("M");
            } else if (maze.at(r, c)) {
                g.setColor(globals::aSingleHash.at(r, c) ? red : black);
            } else {
                g.setColor(white);
            }
            g.fillRect(double(c * side), double(r * side), double(side), double(side));
            if (!letter.isEmpty()) {
                // In the font size the surface holds.
                g.setColor(white);
                // The letter's baseline sits 4 px right of and 15 px below the cell's top-left
                // corner, drawn in white over the fill.
                g.drawText(letter, double(c * side + 4), double(r * side + 15));
            }
        }
    }
}

void checkSingleHash(const BoolGrid &maze)
{
    const qint64 rows = rowsOf(maze);
    const qint64 columns = columnsOf(maze);
    for (qint64 r = 0; r < rows; ++r) {
        for (qint64 c = 0; c < columns; ++c) {
            bool isolated = false;
            if (maze.at(r, c)) {
                // Neighbours are bounds-checked against the clamped size, so cells beyond it count
                // as open. A wall at (0, 0) with a wall at (0, 1) is not isolated.
                const bool neighbour = (r > 0 && maze.at(r - 1, c))
                    || (r < rows - 1 && maze.at(r + 1, c)) || (c > 0 && maze.at(r, c - 1))
                    || (c < columns - 1 && maze.at(r, c + 1));
                isolated = !neighbour;
            }
            // Every scanned cell is written, which clears stale marks; cells outside the scanned
            // area keep their previous marks.
            globals::aSingleHash.set(r, c, isolated);
        }
    }
}

bool mazeIsValid()
{
    const qint64 rows = rowsOf(globals::aSingleHash);
    const qint64 columns = columnsOf(globals::aSingleHash);
    for (qint64 r = 0; r < rows; ++r) {
        for (qint64 c = 0; c < columns; ++c) {
            if (globals::aSingleHash.at(r, c)) {
                // Stops at the first marked cell, so one message appears however many cells are
                // marked.
                platform::messages().show(QStringLiteral("labirinto com erro"));
                return false;
            }
        }
    }
    return true;
}

} // namespace editorpaint
