#pragma once

// One edible item on a grid cell: plain cheese, a point cheese worth extra
// points, or a star that speeds the mouse up. The board keeps its live snacks
// in c_game::aSnacks; globals::aSnack marks the cells where a snack lies.

#include <QImage>
#include <QString>

class Surface;

class c_snack {
public:
    // Stores the values and marks the cell in globals::aSnack. A cell outside
    // that grid (a stale snapshot) is stored but marks nothing.
    c_snack(qint64 row, qint64 column, const QString &type, const QString &effect, qint64 value);

    qint64 row = 0;
    qint64 column = 0;
    qint64 snackSize = 0;   // not read by the game; drawing uses globals::gameSnackSize
    QString type;           // "cheese" or "star"
    // Points of a "point" cheese (5, 10 or 15), milliseconds of a "speedBoost"
    // star (2000), mice of an "extraLife".
    qint64 value = 0;
    QString effect;         // empty for plain cheese, "point", "speedBoost" or "extraLife"

    bool isAt(qint64 atRow, qint64 atColumn) const { return row == atRow && column == atColumn; }

    // ---- Drawing (c_snack_draw.cpp) ----
    // Draws the snack in the snack colour for the look: a square in "original"
    // and "modern"; in "custom" a circle (point cheese larger and coloured by
    // its value) or a star; nothing in any other look.
    void draw(Surface &g) const;
    // In the looks "original" and "modern", sets snackSize to the tile size
    // when that is 16, 24 or 32; otherwise nothing. The game never calls it.
    void initSnack();

    QImage mySnackU;        // never set or read
};
