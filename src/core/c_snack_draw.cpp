// How a snack draws itself in each look.

#include "core/c_snack.h"
#include "core/choices.h"
#include "core/globals.h"
#include "core/star.h"
#include "core/surface.h"

#include <QColor>

// Coordinates are the pixel grid point of the snack's cell: column and row times the tile size.
// The original and modern looks fill a snack-size square shifted up and left by half the wall
// width; the custom look draws cheese or a star; any other look text draws nothing after the
// colour is set.
void c_snack::draw(Surface &g) const
{
    g.setColor(globals::gameSnackColor);
    const double x = double(column * globals::gameTileSize);
    const double y = double(row * globals::gameTileSize);
    const double wall = double(globals::gameWallWidth);
    const double size = double(globals::gameSnackSize);

    if (choices::hasPlainSnacks(globals::appearance)) {
        g.fillRect(x - wall / 2, y - wall / 2, size, size);
        return;
    }
    if (!choices::isCustom(globals::appearance))
        return;

    if (type == QLatin1String("cheese")) {
        if (effect == QLatin1String("point")) {
            // A point cheese grows with its value. With value 15 and snack size 8, grown is 13,
            // side 13 and half 6; with wall width 4 the offset is (4 + 6) / 2 = 5.
            const double grown = double(value) / 3 + size;
            const qint64 side = qint64(grown);
            const qint64 half = qint64(grown / 2);
            // Values other than 5, 10 and 15 keep the game's snack colour.
            if (value == 5)
                g.setColor(QColor(0xFF, 0xFF, 0x00));
            else if (value == 10)
                g.setColor(QColor(0xFF, 0xC8, 0x00));
            else if (value == 15)
                g.setColor(QColor(0xFF, 0x96, 0x00));
            const double offset = (wall + double(half)) / 2;
            g.fillOval(x - offset, y - offset, double(side), double(side));
        } else {
            g.fillOval(x - wall / 2, y - wall / 2, size, size);
        }
    } else if (type == QLatin1String("star")) {
        globals::drawStar(g, qint64(x - wall / 2), qint64(y - wall / 2));
    }
}

// Only in the plain looks, and only at an allowed tile size (16, 24, 32), does the snack size
// follow the tile size; with the default tile size of 20 it stays as it was.
void c_snack::initSnack()
{
    if (!choices::hasPlainSnacks(globals::appearance))
        return;
    const qint64 tile = globals::gameTileSize;
    if (choices::isTileSize(tile))
        snackSize = tile;
}
