#pragma once

// The hunter's piece: its grid cell and the way it faces. The board (c_game)
// creates it in play mode and holds it; in the one-player game the board moves
// it along the path search (c_game::WithMoveCatGame), the second player's keys
// move it by a direction word.

#include <QImage>
#include <QString>

class c_game;
class Surface;

class c_cat {
public:
    c_cat(qint64 row, qint64 column) : column(column), row(row) {}

    // One step by a direction word ("UP", "RIGHT", "DOWN", "LEFT"), if the
    // board allows it. The new facing is kept even when the step is refused.
    void move(const QString &direction, c_game &game);

    qint64 orientation = 270;  // degrees: 0 up, 90 right, 180 down, 270 left
    qint64 x = 931;            // not read by the game
    qint64 y = 399;            // not read by the game
    qint64 column = 29;
    qint64 row = 13;
    qint64 catSize = 0;        // sprite size as last chosen by the drawing (24, 36 or 48)
    qint64 speed = 0;          // not read by the game

    // ---- Drawing (c_cat_draw.cpp) ----
    // Draws the cat one and a half tiles large, centred on its cell, with the
    // left or right picture of the look (up uses left, down uses right).
    void draw(Surface &g);
    // Chooses size by tile size (16, 24, 32) and pictures by look; other
    // values keep what was chosen before.
    void initCat();

    QImage myCatR;             // pictures by facing, shared with the asset accessors
    QImage myCatL;
    QImage myCatU;
    QImage myCatD;
};
