/*
 * Draws the two header rows above the board: the score, the spare mice, the level number and the
 * paw. Each painter reads the shared game state and looks up fixed positions with metricsFor at
 * the current tile size. The original look then draws pictures through drawCaption,
 * generateNumbers and drawMouseLifes; the other looks draw plain text in the header font.
 * paintScore and paintMiceLifes draw a caption and its value together, while the Text and Value
 * pairs draw the two halves separately. The mice painters set no colour, so a score painter must
 * run before them.
 */
#include "core/header_paint.h"

#include "core/assets.h"
#include "core/choices.h"
#include "core/globals.h"
#include "core/surface.h"
#include "platform/developer.h"

#include <QColor>
#include <algorithm>

namespace scoreheader {

namespace {

bool isOriginal()
{
    return choices::isOriginal(globals::appearance);
}

bool isModernOrCustom()
{
    return choices::hasModernPictures(globals::appearance);
}

// A caption picture: at its own size at tile 16, else the caption part of the
// picture scaled to the tile's size.
void drawCaption(Surface &g, const QImage &caption, qint64 x, int sourceWidth, qint64 drawnWidth)
{
    // An unknown tile size has no caption row or height, so nothing is drawn.
    const Metrics m = metricsFor(globals::gameTileSize);
    if (!m.known)
        return;
    // A width of 0, as every caption has at tile 16, draws the whole picture at its own size.
    // Otherwise only the sourceWidth by kCaptionSourceHeight part is stretched: at tile 24 the
    // score caption goes from 86x14 to 129x21.
    if (drawnWidth == 0) {
        g.drawPicture(caption, double(x), double(m.pictureY));
        return;
    }
    g.drawPicture(caption, double(x), double(m.pictureY), double(drawnWidth),
                  double(m.captionHeight), QRectF(0, 0, sourceWidth, kCaptionSourceHeight));
}

QString decimal(qint64 value)
{
    return QString::number(value);
}

} // namespace

Metrics metricsFor(qint64 tileSize)
{
    Metrics m;
    // The braces fill Metrics in field order, so each table row must follow the struct's field
    // order. Any other tile size leaves known false and every field at its default.
    switch (tileSize) {
    case 16:
        m = {true, 11, 9, 25, 20, 0, 0, 0, 0, 0, 0, 16, 18, 14, 22, 10, 27};
        break;
    case 24:
        m = {true, 16, 14, 37, 30, 129, 105, 21, 15, 21, 24, 24, 28, 21, 30, 14, 40};
        break;
    case 32:
        m = {true, 22, 20, 50, 40, 172, 140, 28, 20, 28, 32, 32, 38, 28, 40, 20, 52};
        break;
    default:
        break;
    }
    return m;
}

qint64 miceCaptionX()
{
    // Half the columns is truncated before 2 is added: 21 columns at tile 24 give (10 + 2) x 24 =
    // 288.
    return (qint64(double(globals::gameMazeColumns) / 2) + 2) * globals::gameTileSize;
}

QImage digitPicture(int digit)
{
    // Any other value, including the -1 that QChar::digitValue gives for a non-digit, yields a
    // null image.
    switch (digit) {
    case 0: return _x_score0();
    case 1: return _x_score1();
    case 2: return _x_score2();
    case 3: return _x_score3();
    case 4: return _x_score4();
    case 5: return _x_score5();
    case 6: return _x_score6();
    case 7: return _x_score7();
    case 8: return _x_score8();
    case 9: return _x_score9();
    default: return QImage();
    }
}

void paintScore(Surface &g)
{
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    // The caption starts one tile from the left and the digits at column 7. This branch returns
    // before any colour is set.
    if (isOriginal()) {
        drawCaption(g, _x_scoretext(), tile, kScoreCaptionSourceWidth, m.scoreCaptionWidth);
        generateNumbers(g, 7 * tile, m.pictureY, globals::gameScore);
        return;
    }
    g.setColor(globals::gameHeaderTextColor);
    // The colour is set before this test, so the mice text that follows still gets it even at an
    // unknown tile size.
    if (!m.known)
        return;
    g.setFontSize(double(m.fontSize));
    g.drawText(QStringLiteral("SCORE: ") + decimal(globals::gameScore), double(tile),
               double(m.textY));
}

namespace {

// The mice left besides the one in play. At the game's end the count of mice
// reaches 0, and the header shows no spare mouse then, never a negative count.
qint64 spareMice()
{
    return std::max<qint64>(globals::gameMices - 1, 0);
}

} // namespace

void paintMiceLifes(Surface &g)
{
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    const qint64 captionX = miceCaptionX();
    if (isOriginal()) {
        drawCaption(g, _x_micetext(), captionX, kMiceCaptionSourceWidth, m.miceCaptionWidth);
        // The icons start five tiles right of the caption and two pixels above the picture row.
        generateMiceLifes(g, (qint64(double(globals::gameMazeColumns) / 2) + 7) * tile,
                          m.pictureY - 2, globals::gameMices);
        return;
    }
    // No colour of its own: the score has just set the header text colour.
    if (!m.known)
        return;
    g.setFontSize(double(m.fontSize));
    g.drawText(QStringLiteral("MICE: ") + decimal(spareMice()), double(captionX),
               double(m.textY));
}

void generateMiceLifes(Surface &g, qint64 x, qint64 y, qint64 mice)
{
    Q_UNUSED(mice);
    // The count comes from the shared state, not from the mice argument.
    const qint64 spare = spareMice();
    // Up to seven spares are drawn as one icon each, and drawMouseLifes moves x on after each one.
    // With more, for example gameMices 10, one icon is drawn, then " x ", then the digit 9.
    if (spare <= 7) {
        for (qint64 i = 0; i < spare; ++i)
            drawMouseLifes(g, x, y);
        return;
    }
    drawMouseLifes(g, x, y);
    const Metrics m = metricsFor(globals::gameTileSize);
    if (m.known) {
        // In the colour in force: the play frame leaves the wall colour here.
        g.setFontSize(double(m.timesFontSize));
        g.drawText(QStringLiteral(" x "), double(x), double(y + m.timesBaseline));
        // The digits start after a fixed advance from the table, not after the measured width of "
        // x ".
        x += m.timesAdvance;
    }
    generateNumbers(g, x, y, spare);
}

void drawMouseLifes(Surface &g, qint64 &x, qint64 y)
{
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    if (!m.known)
        return;
    const QImage icon = _x_mouseU();
    // At tile 16 iconSize is 0 and the icon keeps its own size. At tiles 24 and 32 it is scaled to
    // a square of that size.
    if (m.iconSize == 0)
        g.drawPicture(icon, double(x), double(y));
    else
        g.drawPicture(icon, double(x), double(y), double(m.iconSize), double(m.iconSize));
    // x moves on by one tile, not by iconStep, and only when the tile size is known.
    x += tile;
}

void generateNumbers(Surface &g, qint64 x, qint64 y, qint64 value)
{
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    // The sign is dropped, so only the digits of the absolute value are drawn.
    const QString digits = decimal(value < 0 ? -value : value);
    for (const QChar digit : digits) {
        if (m.known) {
            const QImage picture = digitPicture(digit.digitValue());
            if (m.digitWidth == 0)
                g.drawPicture(picture, double(x), double(y));
            else
                g.drawPicture(picture, double(x), double(y), double(m.digitWidth),
                              double(m.digitHeight));
        }
        // Every digit takes one tile of width even when nothing is drawn. Score 305 at tile 24
        // puts its digits at x, x + 24 and x + 48, each drawn 15 by 21.
        x += tile;
    }
}

void paintLevelText(Surface &g, qint64 level)
{
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    const qint64 left = globals::gameStartLevelPosition * tile;
    const qint64 space = globals::gameTotalLevelSpace * tile;
    if (isOriginal()) {
        // The digit pictures are not measured. The table gives an assumed width for levels below
        // 10 and another from level 10 on.
        const qint64 assumed = level < 10 ? m.levelWidthSmall : m.levelWidthLarge;
        // This centres the digits in the level box. For a 21-wide maze at level 7, makeHeader
        // gives a box column of 9 and a space of 2, so at tile 24 x = (48 - 14) / 2 + 216 + 2 =
        // 235.
        const qint64 x = qint64(double(space - assumed) / 2 + double(left) + 2);
        generateNumbers(g, x, m.pictureY, level);
        return;
    }
    // No colour of its own: the number takes the colour in force.
    if (!m.known)
        return;
    g.setFontSize(double(m.fontSize));
    const QString text = decimal(level);
    // The text look measures the number it draws, so any count of digits is centred exactly.
    const double width = g.textWidth(text);
    g.drawText(text, (double(space) - width) / 2 + double(left) + 2, double(m.textY));
}

void initPaw(QImage &myPaw, qint64 &myPawX, qint64 &myPawY)
{
    // In a look that is neither of these, myPaw keeps the picture it already held.
    if (isOriginal())
        myPaw = _x_pata32();
    else if (isModernOrCustom())
        myPaw = _x_paw128_cat();
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    // At an unknown tile size the paw keeps its previous row.
    if (m.known)
        myPawY = m.pictureY;
    myPawX = qint64(double(globals::gameMazeColumns - 1) / 2 * double(tile)
                    + double(globals::gameWallWidth) / 2 - double(tile) / 2);
}

void paintPaw(Surface &g, QImage &myPaw, qint64 &myPawX, qint64 &myPawY)
{
    // The paw is worked out again before every draw, so a change of look or tile size shows on the
    // next frame. It is always drawn one tile square.
    initPaw(myPaw, myPawX, myPawY);
    const double tile = double(globals::gameTileSize);
    g.drawPicture(myPaw, double(myPawX), double(myPawY), tile, tile);
}

void paintScoreText(Surface &g)
{
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    if (isOriginal()) {
        drawCaption(g, _x_scoretext(), tile, kScoreCaptionSourceWidth, m.scoreCaptionWidth);
        return;
    }
    g.setColor(globals::gameHeaderTextColor);
    if (m.known)
        g.setFontSize(double(m.fontSize));
    g.drawText(QStringLiteral("SCORE: "), double(tile), double(m.textY));
}

void paintScoreValue(Surface &g)
{
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    if (isOriginal()) {
        generateNumbers(g, 7 * tile, m.pictureY, globals::gameScore);
        return;
    }
    g.setColor(globals::gameHeaderTextColor);
    if (m.known)
        g.setFontSize(double(m.fontSize));
    // The value starts at 5.5 tiles, truncated to whole pixels: 132 at tile 24.
    g.drawText(decimal(globals::gameScore), double(qint64(5.5 * double(tile))), double(m.textY));
}

void paintMiceText(Surface &g)
{
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    const qint64 captionX = miceCaptionX();
    if (isOriginal()) {
        drawCaption(g, _x_micetext(), captionX, kMiceCaptionSourceWidth, m.miceCaptionWidth);
        return;
    }
    if (m.known)
        g.setFontSize(double(m.fontSize));
    g.drawText(QStringLiteral("MICE: "), double(captionX), double(m.textY));
}

void paintMiceValue(Surface &g)
{
    const qint64 tile = globals::gameTileSize;
    const Metrics m = metricsFor(tile);
    if (isOriginal()) {
        generateMiceLifes(g, (qint64(double(globals::gameMazeColumns) / 2) + 7) * tile,
                          m.pictureY - 2, globals::gameMices);
        return;
    }
    if (m.known)
        g.setFontSize(double(m.fontSize));
    // The value starts at 20.5 tiles (492 at tile 24). It shows the spare count, not gameMices.
    g.drawText(decimal(spareMice()), double(qint64(20.5 * double(tile))),
               double(m.textY));
}

void paintDebug(Surface &g, qint64 x, qint64 y, const QString &text)
{
    // Release builds return before the surface's font or colour is touched.
    if (!developerBuild)
        return;
    g.setFontSize(20);
    g.setColor(QColor(0xFF, 0x00, 0x00));
    g.drawText(text, double(x), double(y));
}

} // namespace scoreheader
