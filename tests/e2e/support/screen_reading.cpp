/*
 * Finds things in a screenshot by comparing pixels. findPicture reduces a picture to expected
 * pixels, each its colour premultiplied over black, then tests every top-left position in the area
 * against all of them. readDigits runs findPicture once per digit picture and orders the hits by
 * left edge to spell a number. findCanvas and countColour read scanlines as QRgb, so they need a
 * 32-bit screen image such as RGB32.
 */
#include "e2e/support/screen_reading.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace e2e {

namespace {

// A picture pixel that has to show, with the colour it gives over black.
struct Expected {
    int x;
    int y;
    QRgb colour;
};

QList<Expected> expectedPixels(const QImage &picture, bool opaqueOnly)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QList<Expected> pixels;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            const int alpha = qAlpha(p);
            // With opaqueOnly, pixels under alpha 250 drop out; otherwise each counts, and a fully
            // transparent one expects black.
            if (opaqueOnly && alpha < 250)
                continue;
            // Example: (200, 100, 0) at alpha 128 expects (100, 50, 0), since 200*128/255
            // truncates to 100.
            pixels.append({x, y, qRgb(qRed(p) * alpha / 255, qGreen(p) * alpha / 255, qBlue(p) * alpha / 255)});
        }
    }
    // The most colourful pixel first: most places fail on it at once.
    const auto colourfulness = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); };
    const auto first = std::max_element(pixels.begin(), pixels.end(), [&](const Expected &a, const Expected &b) {
        return colourfulness(a.colour) < colourfulness(b.colour);
    });
    // An empty list has no element to move.
    if (first != pixels.end())
        std::iter_swap(pixels.begin(), first);
    return pixels;
}

bool close(QRgb a, QRgb b)
{
    // Blending over black may round a channel differently than this does.
    constexpr int tolerance = 24;
    // Each channel may differ by up to 24 either way; alpha is not compared.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

QRect findCanvas(const QImage &screen, const QRect &window)
{
    const QRect inside = window.intersected(screen.rect());
    if (inside.isEmpty())
        return QRect();
    // The lower left corner shows the window's own background.
    const QRgb background = screen.pixel(inside.left(), inside.bottom());
    // The menu bar ends where the right edge first shows that background.
    int top = inside.top();
    // If no right-edge pixel matches, top stops at the bottom row and only that row is scanned.
    while (top < inside.bottom() && screen.pixel(inside.right(), top) != background)
        ++top;
    QRect box;
    for (int y = top; y <= inside.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The comparison takes the whole QRgb, alpha byte included.
            if (line[x] != background)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QList<QPoint> findPicture(const QImage &screen, const QImage &picture, const QRect &area, bool opaqueOnly)
{
    QList<QPoint> found;
    const QList<Expected> pixels = expectedPixels(picture, opaqueOnly);
    if (pixels.isEmpty())
        return found;
    const QRect within = area.intersected(screen.rect());
    // Positions where the picture would run past the area are skipped; a picture larger than the
    // area gets no hit.
    for (int top = within.top(); top + picture.height() - 1 <= within.bottom(); ++top) {
        for (int left = within.left(); left + picture.width() - 1 <= within.right(); ++left) {
            // all_of stops at the first mismatch, which is why the most colourful pixel was put
            // first.
            const bool matches = std::all_of(pixels.begin(), pixels.end(), [&](const Expected &p) {
                return close(screen.pixel(left + p.x, top + p.y), p.colour);
            });
            if (matches)
                found.append(QPoint(left, top));
        }
    }
    return found;
}

qint64 readDigits(const QImage &screen, const QList<QImage> &digits, const QRect &area)
{
    std::map<int, int> digitAt;  // left edge -> digit
    for (int digit = 0; digit < digits.size(); ++digit) {
        for (const QPoint &place : findPicture(screen, digits.at(digit), area, false))
            digitAt[place.x()] = digit;
    }
    // -1 tells no digit apart from a shown 0.
    if (digitAt.empty())
        return -1;
    qint64 number = 0;
    // The map runs by ascending x: a 7 at x 10 and a 1 at x 40 read as 71.
    for (const auto &[x, digit] : digitAt)
        number = number * 10 + digit;
    return number;
}

int countColour(const QImage &screen, const QRect &area, QRgb colour)
{
    int count = 0;
    const QRect within = area.intersected(screen.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = within.left(); x <= within.right(); ++x) {
            // Only the RGB bits are compared; alpha is masked off on both sides.
            if ((line[x] & 0xffffff) == (colour & 0xffffff))
                ++count;
        }
    }
    return count;
}

} // namespace e2e
