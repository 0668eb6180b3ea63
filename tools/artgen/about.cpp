// The About picture: on black, inside a double blue maze wall, the name of the
// game in big glowing pixel beads, and below it the chase: the cheese on the
// left, the mouse running for it along a trail of crumbs, the cat behind.
#include "art.h"
#include "glyphs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace artgen {
namespace {

constexpr int aboutWidth = 482;
constexpr int aboutHeight = 386;

void paintWalls(QPainter &p)
{
    // Two rounded rectangles, like the walls of a corridor running all around.
    const QColor wall(50, 90, 255);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(wall, 3.0));
    p.drawRoundedRect(QRectF(8.5, 8.5, aboutWidth - 17, aboutHeight - 17), 14, 14);
    p.setPen(QPen(wall.darker(130), 2.0));
    p.drawRoundedRect(QRectF(17.5, 17.5, aboutWidth - 35, aboutHeight - 35), 8, 8);
}

void paintStars(QPainter &p)
{
    // A scatter of small twinkles in fixed places (no randomness: same picture every build).
    const struct { qreal x, y, r; QColor colour; } stars[] = {
        {40, 40, 4, QColor(255, 230, 120)},  {446, 44, 5, QColor(160, 220, 255)},
        {430, 118, 3, QColor(255, 170, 220)}, {52, 126, 3, QColor(160, 220, 255)},
        {240, 118, 2.5, QColor(255, 255, 255)}, {130, 112, 2.5, QColor(255, 230, 120)},
        {352, 114, 2.5, QColor(255, 255, 255)}, {448, 340, 3, QColor(255, 230, 120)},
        {36, 342, 3, QColor(255, 170, 220)},
    };
    p.setPen(Qt::NoPen);
    for (const auto &s : stars) {
        p.setBrush(s.colour);
        QPainterPath star;
        star.moveTo(s.x, s.y - 2.6 * s.r);
        star.quadTo(s.x, s.y, s.x + 2.6 * s.r, s.y);
        star.quadTo(s.x, s.y, s.x, s.y + 2.6 * s.r);
        star.quadTo(s.x, s.y, s.x - 2.6 * s.r, s.y);
        star.quadTo(s.x, s.y, s.x, s.y - 2.6 * s.r);
        p.drawPath(star);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPointF(s.x, s.y), s.r * 0.35, s.r * 0.35);
    }
}

void paintTitle(QPainter &p)
{
    // "Purrow" in the pixel font, every font pixel a round bead lit from the top left,
    // with a dark red drop shadow.
    const QString title = QStringLiteral("Purrow");
    const qreal cell = 10.0;
    const int gap = 1;
    const qreal width = textWidth(title, gap) * cell;
    const QPointF origin((aboutWidth - width) / 2.0, 30.0);
    const qreal bead = cell - 1.0;

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 25, 10));
    forEachDot(title, origin + QPointF(4, 4), cell, gap,
               [&](const QRectF &r, int) { p.drawRoundedRect(QRectF(r.topLeft(), QSizeF(bead, bead)), 3, 3); });

    forEachDot(title, origin, cell, gap, [&](const QRectF &r, int row) {
        // From pale yellow at the top row to deep orange at the bottom one.
        const qreal t = row / 6.0;
        const QColor base = QColor::fromRgbF(1.0f, float(0.93 - 0.42 * t), float(0.45 - 0.35 * t));
        const QRectF beadRect(r.topLeft(), QSizeF(bead, bead));
        QRadialGradient light(beadRect.topLeft() + QPointF(bead * 0.35, bead * 0.3), bead * 0.9);
        light.setColorAt(0, QColor(255, 255, 235));
        light.setColorAt(0.45, base);
        light.setColorAt(1, base.darker(135));
        p.setBrush(light);
        p.drawRoundedRect(beadRect, 3, 3);
    });
}

void paintCrumbs(QPainter &p)
{
    // The trail of cheese crumbs the mouse is following, as on the board.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 80));
    for (int x = 150; x <= 440; x += 20)
        p.drawEllipse(QPointF(x, 334), 2.6, 2.6);
}

} // namespace

QImage aboutPicture()
{
    QImage image(aboutWidth, aboutHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    prepare(p);

    paintWalls(p);
    paintStars(p);
    paintTitle(p);
    paintCrumbs(p);

    // The cheese, on the left.
    p.save();
    p.translate(30, 206);
    paintCheese(p, 130);
    p.restore();

    // The mouse, running left towards the cheese.
    p.save();
    p.translate(204, 268);
    paintMouse(p, 92, Left);
    p.restore();

    // The cat, in pursuit.
    p.save();
    p.translate(268, 132);
    paintCat(p, 196, CatLook::Modern, false);
    p.restore();
    return image;
}

} // namespace artgen
