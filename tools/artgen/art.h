// The game's pictures and sounds, drawn and synthesised in code.
//
// Every picture is painted with QPainter into a transparent QImage (the play
// field behind it is black), every sound is computed sample by sample. Nothing
// is read from disk and nothing depends on the fonts of the build machine, so
// the same source always gives the same files.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <vector>

namespace artgen {

// One file of the Resources folder: its exact name and its content.
struct Picture {
    QString fileName;
    QImage image;  // saved as PNG, or as JPEG (on black) when the name ends in ".jpg"
};

struct Sound {
    QString fileName;
    QByteArray wav;  // a complete RIFF/WAVE file
};

// Facing of the pieces, in degrees as the game counts them: 0 up, 90 right, 180 down, 270 left.
enum Facing { Up = 0, Right = 90, Down = 180, Left = 270 };

// --- mouse.cpp: the player's mouse, its vanish effect and the cheese ---------
QImage mouseSprite(int size, Facing facing);
// Paints the mouse (seen from above) into a square of `size` pixels whose centre is the
// painter's origin. `glow` 0 gives its own colours, 1 a pure white-blue ghost.
void paintMouse(QPainter &p, qreal size, Facing facing, qreal glow = 0.0);
QImage magicEffectFrame(int frame);  // frame 1 to 14, 16 x 16
// A wedge of cheese with holes, `width` pixels wide, its top-left corner at the origin.
void paintCheese(QPainter &p, qreal width);

// --- cat.cpp: the cat in its two looks, and the header paws ------------------
enum class CatLook { Original, Modern };
QImage catSprite(CatLook look, bool facingRight);  // 48 x 48 original, 128 x 128 modern
// Paints the cat into a `size` square whose top-left corner is the painter's origin.
void paintCat(QPainter &p, qreal size, CatLook look, bool facingRight);
QImage pawOriginal();  // 32 x 32, transparent
QImage pawModern();    // 128 x 128, on black

// --- header.cpp: the header digits, captions and spare-mouse icon ------------
QImage headerDigit(int digit);                       // 10 x 14
QImage headerCaption(const QString &text, int width);  // width x 14
QImage spareMouseIcon();                             // 16 x 16

// --- about.cpp ----------------------------------------------------------------
QImage aboutPicture();  // 482 x 386, on black

// --- sounds.cpp ---------------------------------------------------------------
QByteArray catchSound();
QByteArray gameOverSound();

// --- main.cpp -----------------------------------------------------------------
std::vector<Picture> allPictures();
std::vector<Sound> allSounds();

// A fresh transparent picture, ready to paint on.
QImage blankImage(int width, int height);
// A painter on `image` with antialiasing and smooth scaling switched on.
void prepare(QPainter &p);

} // namespace artgen
