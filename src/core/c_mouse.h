#pragma once

// The player's piece: its grid cell and the way it faces. The board (c_game)
// creates it in play mode and holds it; the play window's mouse step moves it
// by a direction word through the board's move test.

#include <QString>

class c_game;
class c_snack;

class c_mouse {
public:
    c_mouse(qint64 row, qint64 column) : row(row), column(column) {}

    // One step by a direction word ("UP", "RIGHT", "DOWN", "LEFT"), if the
    // board allows it. The new facing is kept even when the step is refused;
    // the facing is written to the debug log on every call.
    void move(const QString &direction, c_game &game);

    // Adds one mouse to globals::gameMices when the snack's effect is
    // "extraLife". The board applies snack effects itself; nothing calls this.
    void collect(const c_snack &snack);

    qint64 orientation = 90;   // degrees: 0 up, 90 right, 180 down, 270 left
    qint64 y = 400;            // not read by the game
    qint64 row = 13;
    qint64 column = 0;
    qint64 mouseSize = 0;      // sprite size as last chosen by the drawing (16, 24 or 32)
    qint64 x = 0;              // not read by the game
    qint64 speed = 0;          // not read by the game
    qint64 magicEffectRow = 0;     // cell of the running vanish/show animation
    qint64 magicEffectColumn = 0;

    // ---- Drawing and the vanish/show animation (c_mouse_draw.cpp) ----
};
