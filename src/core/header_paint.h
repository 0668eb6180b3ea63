#pragma once

// The score header: the band of the two grid rows above the board. The score
// stands at the left, the spare mice right of the middle, and the level box
// in the middle shows the level number or the blinking paw. Every position is
// a fixed pixel constant chosen by the tile size (16, 24 or 32; other tile
// sizes draw nothing but the paw). The look "original" draws captions, digits
// and spare mice as pictures; the other looks draw plain text.
//
// The board (c_game) offers these as its own operations; here they take what
// they need from the shared state and, for the paw, from the board's fields.

#include <QImage>
#include <QString>
#include <QtGlobal>

class Surface;

namespace scoreheader {

// The fixed positions and sizes of the header at one tile size.
struct Metrics {
    bool known = false;           // tile size 16, 24 or 32
    qint64 pictureY = 0;          // captions, level digits, paw
    qint64 iconY = -2;            // spare-mouse icons (pictureY - 2)
    qint64 textY = 0;             // baseline of the header texts
    qint64 fontSize = 0;          // header font size
    qint64 scoreCaptionWidth = 0; // score caption drawn size (0: its own)
    qint64 miceCaptionWidth = 0;  // mice caption drawn size (0: its own)
    qint64 captionHeight = 0;
    qint64 digitWidth = 0;        // digit drawn size (0: its own)
    qint64 digitHeight = 0;
    qint64 iconSize = 0;          // spare-mouse icon drawn size (0: its own)
    qint64 iconStep = 0;          // from one icon to the next
    qint64 timesFontSize = 0;     // " x " before the spare-mouse count
    qint64 timesBaseline = 0;     // " x " baseline below the icon row
    qint64 timesAdvance = 0;      // advance after " x "
    qint64 levelWidthSmall = 0;   // assumed width of the level digits below level 10
    qint64 levelWidthLarge = 0;   // ... from level 10 on
};
Metrics metricsFor(qint64 tileSize);

// Where the score caption's and the mice caption's parts of their pictures lie.
inline constexpr int kScoreCaptionSourceWidth = 86;
inline constexpr int kMiceCaptionSourceWidth = 70;
inline constexpr int kCaptionSourceHeight = 14;

// x of the mice caption: (columns / 2, truncated, + 2) x tile.
qint64 miceCaptionX();

void paintScore(Surface &g);
void paintMiceLifes(Surface &g);
void paintLevelText(Surface &g, qint64 level);
void generateNumbers(Surface &g, qint64 x, qint64 y, qint64 value);
// Draws globals::gameMices - 1 spare mice, none when that is below 1 (the
// mice argument is not used).
void generateMiceLifes(Surface &g, qint64 x, qint64 y, qint64 mice);
// One spare-mouse icon; x comes back advanced past it.
void drawMouseLifes(Surface &g, qint64 &x, qint64 y);

// The paw: its picture by look, its row by tile size, and its x centred on
// the board's width. Fields the board keeps between frames.
void initPaw(QImage &myPaw, qint64 &myPawX, qint64 &myPawY);
void paintPaw(Surface &g, QImage &myPaw, qint64 &myPawX, qint64 &myPawY);

// The two-layer halves: captions and values on separate canvases.
void paintScoreText(Surface &g);
void paintScoreValue(Surface &g);
void paintMiceText(Surface &g);
void paintMiceValue(Surface &g);

// A red debug text in developer builds; nothing in the release game.
void paintDebug(Surface &g, qint64 x, qint64 y, const QString &text);

// The digit picture 0 to 9.
QImage digitPicture(int digit);

} // namespace scoreheader
