#pragma once

// The player's piece: its grid cell and the way it faces. The board (c_game)
// creates it in play mode and holds it; the play window's mouse step moves it
// by a direction word through the board's move test.

#include <QImage>
#include <QString>

class c_game;
class c_snack;
class Surface;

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
    // Draws the mouse centred on its cell with the picture of its facing and
    // the tile size; facing out across a border it also draws a copy at the
    // opposite border's opening (and a 16 x 8 background strip over the
    // sprite on the top border row, against the header).
    void draw(Surface &g);
    // Start the 14-frame vanish (or reappear) animation at the mouse's cell.
    void vanishEffect();
    void showEffect();
    // Draws the current animation frame at the animation's cell.
    void drawMagicEffect(Surface &g) const;
    // Sets the animation's cell and the frames ("vanish" or "show"), frame 0.
    void magicEffect(qint64 atRow, qint64 atColumn, const QString &mode);
    // Chooses size and pictures by tile size (16, 24, 32; others keep them).
    void initMouse();

    QImage myMouseU;           // pictures by facing, shared with the asset accessors
    QImage myMouseD;
    QImage myMouseL;
    QImage myMouseR;
};
