// How the cat draws itself.

#include "core/assets.h"
#include "core/c_cat.h"
#include "core/choices.h"
#include "core/globals.h"
#include "core/surface.h"

void c_cat::initCat()
{
    // Only the three known tile sizes set catSize, to one and a half tiles. Any other size keeps
    // the last value, 0 on a fresh cat, and draw then paints nothing.
    switch (globals::gameTileSize) {
    case 16:
        catSize = 24;
        break;
    case 24:
        catSize = 36;
        break;
    case 32:
        catSize = 48;
        break;
    default:
        break;
    }
    // There are no up and down pictures: up faces left, down faces right.
    if (choices::isOriginal(globals::appearance)) {
        myCatU = _x_catL48();
        myCatR = _x_catR48();
        myCatD = _x_catR48();
        myCatL = _x_catL48();
    } else if (choices::hasModernPictures(globals::appearance)) {
        myCatU = _x_catL128_modern();
        myCatR = _x_catR128_modern();
        myCatD = _x_catR128_modern();
        myCatL = _x_catL128_modern();
    }
}

void c_cat::draw(Surface &g)
{
    // Pictures and size are chosen again on each draw, so a change of look or tile size shows on
    // the next frame.
    initCat();
    const qint64 offset =
        qint64(double(catSize) / 2 - double(globals::gameWallWidth) / 2);
    const qint64 x = column * globals::gameTileSize - offset;
    const qint64 y = row * globals::gameTileSize - offset;
    const QImage *picture = nullptr;
    switch (orientation) {
    case 0:
        picture = &myCatU;
        break;
    case 90:
        picture = &myCatR;
        break;
    case 180:
        picture = &myCatD;
        break;
    case 270:
        picture = &myCatL;
        break;
    // A facing other than 0, 90, 180 or 270 draws nothing.
    default:
        return;
    }
    if (catSize <= 0)
        return;
    g.drawPicture(*picture, double(x), double(y), double(catSize), double(catSize));
}
