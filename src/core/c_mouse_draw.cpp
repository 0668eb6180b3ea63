// How the mouse draws itself, its portal preview copy, and its vanish and
// reappear animation.

#include "core/assets.h"
#include "core/c_mouse.h"
#include "core/globals.h"
#include "core/surface.h"

void c_mouse::initMouse()
{
    switch (globals::gameTileSize) {
    case 16:
        mouseSize = 16;
        myMouseU = _x_mouseU16();
        myMouseR = _x_mouseR16();
        myMouseD = _x_mouseD16();
        myMouseL = _x_mouseL16();
        break;
    case 24:
        mouseSize = 24;
        myMouseU = _x_mouseU24();
        myMouseR = _x_mouseR24();
        myMouseD = _x_mouseD24();
        myMouseL = _x_mouseL24();
        break;
    case 32:
        mouseSize = 32;
        myMouseU = _x_mouseU32();
        myMouseR = _x_mouseR32();
        myMouseD = _x_mouseD32();
        myMouseL = _x_mouseL32();
        break;
    // Any other tile size keeps the earlier size and pictures. Before a first match, mouseSize is
    // still 0, so with a wall width of 4 the draw offset is 0/2 − 4/2 = −2.
    default:
        break;
    }
}

void c_mouse::draw(Surface &g)
{
    // Because of this call, a change of tile size takes effect on the next drawn frame.
    initMouse();
    const qint64 tile = globals::gameTileSize;
    // Centres the sprite on the wall grid. With mouseSize 24 and wall width 4, the offset is 12 −
    // 2 = 10, so column 5 on a 24 tile gives x = 120 − 10 = 110. A fractional value such as 6.5
    // truncates to 6.
    const qint64 offset =
        qint64(double(mouseSize) / 2 - double(globals::gameWallWidth) / 2);
    const qint64 x = column * tile - offset;
    const qint64 y = row * tile - offset;
    const qint64 lastRow = globals::gameMazeRows - 1;
    const qint64 lastColumn = globals::gameMazeColumns - 1;

    // The cover strip keeps the top of a sprite on the top border row out of
    // the header band; it is this size at every tile size.
    constexpr double kStripWidth = 16;
    constexpr double kStripHeight = 8;

    switch (orientation) {
    case 0:
        g.drawPicture(myMouseU, double(x), double(y));
        // Row 2 is the top border row here. The copy appears on the last row at column portalDown,
        // and the strip is painted over the sprite at its own cell.
        if (row == 2) {
            g.drawPicture(myMouseU, double(globals::portalDown * tile - offset),
                          double(lastRow * tile - offset));
            g.setColor(globals::gameBackgroudColor);
            g.fillRect(double(x), double(y), kStripWidth, kStripHeight);
        }
        break;
    case 90:
        g.drawPicture(myMouseR, double(x), double(y));
        // The copy is drawn at column 0 (x = −offset) on row portalLeft.
        if (column == lastColumn)
            g.drawPicture(myMouseR, double(0 - offset), double(globals::portalLeft * tile - offset));
        break;
    case 180:
        g.drawPicture(myMouseD, double(x), double(y));
        // The copy goes to the top border row at column portalUp, and there the strip covers the
        // copy rather than the mouse.
        if (row == lastRow) {
            const double copyX = double(globals::portalUp * tile - offset);
            const double copyY = double(2 * tile - offset);
            g.drawPicture(myMouseD, copyX, copyY);
            g.setColor(globals::gameBackgroudColor);
            g.fillRect(copyX, copyY, kStripWidth, kStripHeight);
        }
        break;
    case 270:
        g.drawPicture(myMouseL, double(x), double(y));
        // The copy is drawn at the last column on row portalRight.
        if (column == 0)
            g.drawPicture(myMouseL, double(lastColumn * tile - offset),
                          double(globals::portalRight * tile - offset));
        break;
    default:
        // Any facing other than 0, 90, 180 or 270 draws no mouse at all.
        break;
    }
}

void c_mouse::vanishEffect()
{
    magicEffect(row, column, QStringLiteral("vanish"));
}

void c_mouse::showEffect()
{
    magicEffect(row, column, QStringLiteral("show"));
}

void c_mouse::magicEffect(qint64 atRow, qint64 atColumn, const QString &mode)
{
    magicEffectRow = atRow;
    magicEffectColumn = atColumn;
    // A fixed table of 14 frame getters, built once. It is shared by both modes, which differ only
    // in the direction they walk it.
    static QImage (*const frames[])() = {
        _x_magicEffect1,  _x_magicEffect2,  _x_magicEffect3,  _x_magicEffect4,  _x_magicEffect5,
        _x_magicEffect6,  _x_magicEffect7,  _x_magicEffect8,  _x_magicEffect9,  _x_magicEffect10,
        _x_magicEffect11, _x_magicEffect12, _x_magicEffect13, _x_magicEffect14};
    QList<QImage> list;
    list.reserve(14);
    if (mode == QLatin1String("vanish")) {
        for (auto frame : frames)
            list.append(frame());
        globals::magicEffectFrames = list;
    } else if (mode == QLatin1String("show")) {
        // "show" plays the same frames backwards, from 14 down to 1.
        for (auto it = std::rbegin(frames); it != std::rend(frames); ++it)
            list.append((*it)());
        globals::magicEffectFrames = list;
    }
    // The cell and frame index are reset even for an unknown mode. In that case the previous
    // globals::magicEffectFrames list is kept. Because the list is global, only one animation runs
    // at a time.
    globals::magicEffectFrameIndex = 0;
}

void c_mouse::drawMagicEffect(Surface &g) const
{
    const qint64 tile = globals::gameTileSize;
    // Centres by the tile, not by mouseSize. With tile 32 and wall width 4, the offset is 16 − 2 =
    // 14.
    const qint64 offset = qint64(double(tile) / 2 - double(globals::gameWallWidth) / 2);
    const qint64 x = magicEffectColumn * tile - offset;
    const qint64 y = magicEffectRow * tile - offset;
    const qint64 index = globals::magicEffectFrameIndex;
    // Once the index reaches the list size, for example 14, nothing is drawn, so running past the
    // last frame simply ends the animation on screen.
    if (index < 0 || index >= globals::magicEffectFrames.size())
        return;
    const QImage &frame = globals::magicEffectFrames.at(index);
    switch (tile) {
    case 16:
        g.drawPicture(frame, double(x), double(y));
        break;
    case 24:
    case 32:
        // At 24 and 32 the frame is scaled to the tile square. At 16 it is drawn at its natural
        // size, and any other size draws nothing.
        g.drawPicture(frame, double(x), double(y), double(tile), double(tile));
        break;
    default:
        break;
    }
}
