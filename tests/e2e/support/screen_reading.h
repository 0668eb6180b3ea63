#pragma once

// Reading the play window from a screenshot: where its canvas is, where a
// picture of the game shows, the number its digit pictures spell, and how
// many pixels of one colour an area holds.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>

namespace e2e {

// The play canvas inside a play window: the bounding box of everything that
// differs from the window's background, below its menu bar.
QRect findCanvas(const QImage &screen, const QRect &window);

// Top-left corners where `picture`, drawn over black at its own size, shows
// inside `area`. With `opaqueOnly` only the picture's opaque pixels must
// match (what lies under its transparent edge may be anything).
QList<QPoint> findPicture(const QImage &screen, const QImage &picture, const QRect &area, bool opaqueOnly);

// The number spelled by the digit pictures (0 to 9) inside `area`, read from
// left to right; -1 when no digit shows.
qint64 readDigits(const QImage &screen, const QList<QImage> &digits, const QRect &area);

// Pixels of exactly this colour inside the area.
int countColour(const QImage &screen, const QRect &area, QRgb colour);

} // namespace e2e
