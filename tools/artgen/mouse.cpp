// The mouse, seen from above so that it can face all four ways: a grey
// teardrop body with its pointed end forward, two big round pink-lined ears,
// black bead eyes, a pink nose and a thin pink tail curling behind. It is drawn
// in a 32-unit design square (origin in the middle, facing up) and rotated to
// its facing, so the four pictures of a size are the same mouse turned.
//
// The vanish effect turns that mouse into a white ghost that shrinks and fades
// while golden, white, blue and pink four-pointed sparkles fly out and go out.
#include "art.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>

namespace artgen {
namespace {

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The body: nose at the top, round rump at the bottom.
QPainterPath mouseBody()
{
    QPainterPath body;
    body.moveTo(0, -14.5);
    body.cubicTo(3.0, -14.5, 6.8, -8.0, 6.8, -1.0);
    body.cubicTo(6.8, 7.0, 4.6, 12.5, 0, 12.5);
    body.cubicTo(-4.6, 12.5, -6.8, 7.0, -6.8, -1.0);
    body.cubicTo(-6.8, -8.0, -3.0, -14.5, 0, -14.5);
    body.closeSubpath();
    return body;
}

QPainterPath mouseTail()
{
    QPainterPath tail;
    tail.moveTo(0, 11.5);
    tail.cubicTo(0.5, 15.5, 6.0, 16.0, 9.0, 13.5);
    tail.cubicTo(11.5, 11.5, 11.0, 8.5, 13.0, 6.5);
    return tail;
}

// A four-pointed sparkle of radius r around (x, y).
QPainterPath sparkle(qreal x, qreal y, qreal r)
{
    const qreal w = r * 0.28;
    QPainterPath star;
    star.moveTo(x, y - r);
    star.quadTo(x + w * 0.35, y - w * 0.35, x + r, y);
    star.quadTo(x + w * 0.35, y + w * 0.35, x, y + r);
    star.quadTo(x - w * 0.35, y + w * 0.35, x - r, y);
    star.quadTo(x - w * 0.35, y - w * 0.35, x, y - r);
    star.closeSubpath();
    return star;
}

// Small deterministic noise for the sparkles, so every build draws the same frames.
qreal hash01(int i, int salt)
{
    quint32 h = quint32(i) * 2654435761u ^ quint32(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffff) / 65535.0;
}

} // namespace

void paintMouse(QPainter &p, qreal size, Facing facing, qreal glow)
{
    const qreal px = 32.0 / size;  // design units per picture pixel
    const QColor ghost(225, 242, 255);
    auto tone = [&](const QColor &c) { return mix(c, ghost, glow); };

    p.save();
    p.rotate(facing);
    p.scale(size / 32.0, size / 32.0);

    const QColor outline = tone(QColor(70, 74, 92));
    const qreal outlineWidth = std::max(1.0, 0.9 * px);

    // Tail first, under the body.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tone(QColor(245, 150, 185)), std::max(1.8, 1.05 * px), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouseTail());

    // Little pink feet peeking out under the body, where there is room for them.
    if (size >= 24) {
        p.setPen(Qt::NoPen);
        p.setBrush(tone(QColor(250, 165, 195)));
        for (int side : {-1, 1}) {
            p.drawEllipse(QPointF(side * 6.6, -4.5), 1.7, 1.3);
            p.drawEllipse(QPointF(side * 6.3, 8.0), 1.8, 1.4);
        }
    }

    // Body with a soft light from the upper left.
    QRadialGradient fur(QPointF(-2.5, -5.0), 17.0);
    fur.setColorAt(0.0, tone(QColor(250, 251, 255)));
    fur.setColorAt(0.55, tone(QColor(205, 209, 222)));
    fur.setColorAt(1.0, tone(QColor(150, 155, 175)));
    p.setBrush(fur);
    p.setPen(QPen(outline, outlineWidth));
    p.drawPath(mouseBody());

    // Ears: big and round, standing out on both sides of the head.
    for (int side : {-1, 1}) {
        p.setPen(QPen(outline, outlineWidth));
        p.setBrush(tone(QColor(214, 218, 230)));
        p.drawEllipse(QPointF(side * 6.0, -5.2), 4.4, 4.4);
        p.setPen(Qt::NoPen);
        p.setBrush(tone(QColor(255, 150, 190)));
        p.drawEllipse(QPointF(side * 6.5, -5.4), 2.6, 2.6);
    }

    // Whiskers on the bigger pictures only; at 16 pixels they would just be noise.
    if (size >= 24) {
        p.setPen(QPen(tone(QColor(255, 255, 255, 170)), std::max(0.5, 0.55 * px), Qt::SolidLine, Qt::RoundCap));
        for (int side : {-1, 1}) {
            p.drawLine(QPointF(side * 1.6, -12.0), QPointF(side * 7.5, -15.0));
            p.drawLine(QPointF(side * 1.8, -11.5), QPointF(side * 8.0, -12.3));
            p.drawLine(QPointF(side * 1.8, -11.0), QPointF(side * 7.5, -9.5));
        }
    }

    // Eyes: dark beads, one picture pixel at least.
    const qreal eyeRadius = std::max(1.25, 0.62 * px);
    p.setPen(Qt::NoPen);
    p.setBrush(glow > 0.5 ? QColor(140, 190, 255) : QColor(15, 15, 25));
    for (int side : {-1, 1})
        p.drawEllipse(QPointF(side * 2.5, -8.8), eyeRadius, eyeRadius);
    if (size >= 24 && glow < 0.5) {
        p.setBrush(QColor(255, 255, 255));
        for (int side : {-1, 1})
            p.drawEllipse(QPointF(side * 2.5 - 0.45, -9.3), 0.45, 0.45);
    }

    // Nose at the very tip.
    p.setBrush(tone(QColor(255, 95, 150)));
    const qreal noseRadius = std::max(1.4, 0.6 * px);
    p.drawEllipse(QPointF(0, -14.0), noseRadius, noseRadius);

    p.restore();
}

QImage mouseSprite(int size, Facing facing)
{
    QImage image = blankImage(size, size);
    QPainter p(&image);
    prepare(p);
    p.translate(size / 2.0, size / 2.0);
    paintMouse(p, size, facing);
    return image;
}

QImage magicEffectFrame(int frame)
{
    // t runs from 0 (frame 1: the mouse is still there) to 1 (frame 14: all gone).
    const qreal t = (frame - 1) / 13.0;
    QImage image = blankImage(16, 16);
    QPainter p(&image);
    prepare(p);
    const QPointF centre(8, 8);

    // The mouse turns to a white ghost, shrinks and fades out during the first half.
    const qreal ghostOpacity = std::clamp(1.0 - t * 1.9, 0.0, 1.0);
    if (ghostOpacity > 0) {
        p.save();
        p.translate(centre);
        p.setOpacity(ghostOpacity);
        const qreal scale = 1.0 - 0.45 * t;
        paintMouse(p, 16.0 * scale, Right, std::min(1.0, 0.25 + t * 3.0));
        p.restore();
    }

    // The sparkles: each starts at its own moment, flies outwards, grows, then goes out.
    const QColor colours[] = {QColor(255, 226, 90), QColor(255, 255, 255), QColor(130, 225, 255),
                              QColor(255, 150, 215)};
    const int count = 9;
    for (int i = 0; i < count; ++i) {
        const qreal start = 0.55 * hash01(i, 1) * 0.8;
        const qreal life = 0.95 - start;
        const qreal local = (t - start) / life;  // 0..1 over this sparkle's life
        if (local <= 0.0 || local >= 1.0)
            continue;
        const qreal angle = (i + 0.35 * hash01(i, 2)) * 2.0 * M_PI / count;
        const qreal radius = 2.0 + 1.5 * hash01(i, 3) + local * 4.2;
        const qreal size = (1.6 + 1.6 * hash01(i, 4)) * qSin(M_PI * std::pow(local, 0.8));
        const QPointF at = centre + QPointF(qCos(angle), qSin(angle)) * radius;
        p.setPen(Qt::NoPen);
        p.setOpacity(std::min(1.0, 1.6 * (1.0 - local)));
        p.setBrush(colours[i % 4]);
        p.drawPath(sparkle(at.x(), at.y(), size * 1.35));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(at, size * 0.28, size * 0.28);
    }

    // What is left at the very end: a last few faint motes.
    if (frame >= 12) {
        p.setOpacity(frame == 14 ? 0.3 : 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 235, 150));
        for (int i = 0; i < 3; ++i) {
            const qreal angle = (i * 2.1 + 0.4);
            p.drawEllipse(centre + QPointF(qCos(angle), qSin(angle)) * (6.0 + i * 0.4), 0.6, 0.6);
        }
    }
    return image;
}

void paintCheese(QPainter &p, qreal width)
{
    // A wedge seen from the front and a little above: top face, front face, cut face.
    p.save();
    p.scale(width / 100.0, width / 100.0);

    const QPolygonF top({QPointF(4, 34), QPointF(66, 6), QPointF(96, 30), QPointF(34, 58)});
    const QPolygonF front({QPointF(4, 34), QPointF(34, 58), QPointF(34, 92), QPointF(4, 68)});
    const QPolygonF side({QPointF(34, 58), QPointF(96, 30), QPointF(96, 64), QPointF(34, 92)});
    const QPen edge(QColor(150, 90, 10), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    p.setPen(edge);
    p.setBrush(QColor(255, 226, 80));
    p.drawPolygon(top);
    p.setBrush(QColor(255, 196, 40));
    p.drawPolygon(front);
    QLinearGradient sideShade(QPointF(34, 60), QPointF(96, 60));
    sideShade.setColorAt(0, QColor(250, 180, 35));
    sideShade.setColorAt(1, QColor(228, 150, 25));
    p.setBrush(sideShade);
    p.drawPolygon(side);

    // Holes, clipped to the face they are in.
    auto holes = [&p](const QPolygonF &face, std::initializer_list<QRectF> list, const QColor &colour) {
        p.save();
        QPainterPath clip;
        clip.addPolygon(face);
        p.setClipPath(clip);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (const QRectF &r : list)
            p.drawEllipse(r);
        p.restore();
    };
    holes(top, {QRectF(40, 22, 12, 7), QRectF(62, 28, 9, 5), QRectF(22, 36, 8, 4.5)}, QColor(215, 150, 30));
    holes(side, {QRectF(48, 62, 12, 14), QRectF(72, 44, 10, 11), QRectF(82, 62, 8, 9), QRectF(90, 38, 10, 9)},
          QColor(190, 115, 15));
    holes(front, {QRectF(10, 48, 9, 11), QRectF(24, 72, 7, 8)}, QColor(200, 125, 20));

    // A bright glint along the top edge.
    p.setPen(QPen(QColor(255, 248, 200), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 34), QPointF(60, 12));
    p.restore();
}

} // namespace artgen
