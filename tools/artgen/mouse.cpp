// The mouse, seen from above so that it can face all four ways: a round grey
// body, a head with a pointed snout in front, two big round pink-lined ears
// growing from behind the head, black bead eyes, a pink nose and a thin pink
// tail curling behind. It is drawn
// in a 32-unit design square (origin in the middle, facing up) and rotated to
// its facing, so the four pictures of a size are the same mouse turned.
//
// The vanish effect turns that mouse into a white ghost that shrinks and fades
// while golden, white, blue and pink four-pointed sparkles fly out and go out.
//
// The cheese wedge of the About picture is drawn here too.
#include "art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The body: an egg with the round rump at the bottom.
QRectF mouseBody()
{
    return QRectF(-7.0, -5.5, 14.0, 18.0);
}

// The head: a drop with the pointed snout at the top.
QPainterPath mouseHead()
{
    QPainterPath head;
    head.moveTo(0, -15.0);
    head.cubicTo(2.2, -15.0, 5.4, -10.0, 5.4, -5.8);
    head.cubicTo(5.4, -2.4, 3.0, -0.8, 0, -0.8);
    head.cubicTo(-3.0, -0.8, -5.4, -2.4, -5.4, -5.8);
    head.cubicTo(-5.4, -10.0, -2.2, -15.0, 0, -15.0);
    head.closeSubpath();
    return head;
}

QPainterPath mouseTail()
{
    QPainterPath tail;
    tail.moveTo(0, 12.0);
    tail.cubicTo(0.5, 15.5, 6.0, 16.0, 9.0, 13.5);
    tail.cubicTo(11.5, 11.5, 11.0, 8.5, 13.0, 6.5);
    return tail;
}

// A four-pointed sparkle: a bright centre pixel and four one-pixel arms of length
// `arm` that fade towards their tips. It sits on a pixel centre so that the arms
// stay crisp at 16 pixels.
void paintSparkle(QPainter &p, QPointF at, qreal arm, const QColor &colour)
{
    const QPointF c(std::floor(at.x()) + 0.5, std::floor(at.y()) + 0.5);
    QColor tip = colour;
    tip.setAlpha(0);
    for (const QPointF direction : {QPointF(0, -1), QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0)}) {
        const QPointF end = c + direction * (arm + 0.5);
        QLinearGradient fade(c, end);
        fade.setColorAt(0, colour);
        fade.setColorAt(1, tip);
        p.setPen(QPen(QBrush(fade), 1.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + direction * 0.5, end);
    }
    p.setPen(Qt::NoPen);
    if (arm >= 2.0) {
        QColor halo = colour;
        halo.setAlpha(150);
        p.setBrush(halo);
        p.drawEllipse(c, 1.3, 1.3);
    }
    p.fillRect(QRectF(c - QPointF(0.5, 0.5), QSizeF(1, 1)), QColor(255, 255, 255));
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
    // About one picture pixel of outline; a little less at 16 pixels, where a full
    // pixel would eat the small head.
    const qreal outlineWidth = size < 24 ? 0.7 * px : std::max(1.0, 0.9 * px);

    // Tail first, under the body.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tone(QColor(245, 150, 185)), std::max(1.8, 1.05 * px), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouseTail());

    // Body with a soft light from the upper left.
    auto fur = [&](QPointF light, qreal radius) {
        QRadialGradient g(light, radius);
        g.setColorAt(0.0, tone(QColor(250, 251, 255)));
        g.setColorAt(0.55, tone(QColor(205, 209, 222)));
        g.setColorAt(1.0, tone(QColor(145, 150, 172)));
        return g;
    };
    p.setPen(QPen(outline, outlineWidth));
    p.setBrush(fur(QPointF(-2.5, 0.0), 13.0));
    p.drawEllipse(mouseBody());

    // Ears: big and round, standing out on both sides behind the head.
    for (int side : {-1, 1}) {
        p.setPen(QPen(outline, outlineWidth));
        p.setBrush(tone(QColor(220, 223, 235)));
        p.drawEllipse(QPointF(side * 6.6, -5.6), 4.5, 4.5);
        p.setPen(Qt::NoPen);
        p.setBrush(tone(QColor(255, 140, 185)));
        p.drawEllipse(QPointF(side * 7.3, -5.8), 2.7, 2.7);
    }

    // Head over the ears, so they seem to grow from behind it.
    p.setPen(QPen(outline, outlineWidth));
    p.setBrush(fur(QPointF(-1.5, -9.0), 9.0));
    p.drawPath(mouseHead());

    // Whiskers on the bigger pictures only; at 16 pixels they would just be noise.
    if (size >= 24) {
        p.setPen(QPen(tone(QColor(255, 255, 255, 235)), px, Qt::SolidLine, Qt::RoundCap));
        for (int side : {-1, 1}) {
            p.drawLine(QPointF(side * 3.2, -12.4), QPointF(side * 7.5, -15.0));
            p.drawLine(QPointF(side * 3.6, -11.6), QPointF(side * 8.4, -12.0));
        }
    }

    // Eyes: dark beads with a glint; at 16 pixels exactly one sharp pixel each.
    p.setPen(Qt::NoPen);
    const QColor eye = glow > 0.5 ? QColor(140, 190, 255) : QColor(10, 10, 20);
    if (size < 24) {
        const qreal pixel = px;
        for (int side : {-1, 1})
            p.fillRect(QRectF(side < 0 ? -2.0 * pixel : pixel, -5.0 * pixel, pixel, pixel), eye);
    } else {
        p.setBrush(eye);
        for (int side : {-1, 1})
            p.drawEllipse(QPointF(side * 2.5, -8.4), 1.9, 2.0);
        if (glow < 0.5) {
            p.setBrush(QColor(255, 255, 255));
            for (int side : {-1, 1})
                p.drawEllipse(QPointF(side * 2.5 + side * 0.5, -9.4), 0.6, 0.6);
        }
    }

    // Nose at the very tip.
    p.setBrush(tone(QColor(255, 95, 150)));
    const qreal noseRadius = std::max(1.4, 0.65 * px);
    p.drawEllipse(QPointF(0, -14.4), noseRadius, noseRadius);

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
    const qreal ghostOpacity = std::clamp(1.0 - (t - 0.1) * 2.3, 0.0, 1.0);
    if (ghostOpacity > 0) {
        p.save();
        p.translate(centre);
        p.setOpacity(ghostOpacity);
        const qreal scale = 1.0 - 0.45 * t;
        paintMouse(p, 16.0 * scale, Right, std::min(1.0, t * 3.0));
        p.restore();
    }

    // The sparkles: each lights up at its own moment near the mouse, drifts outwards,
    // grows to a full star and goes out again; the first is already there in frame 1.
    const QColor colours[] = {QColor(255, 226, 90), QColor(130, 225, 255), QColor(255, 150, 215),
                              QColor(255, 255, 255)};
    const int count = 7;
    for (int i = 0; i < count; ++i) {
        const qreal start = -0.12 + i * 0.075;
        const qreal life = 0.62;
        const qreal local = (t - start) / life;  // 0..1 over this sparkle's life
        if (local <= 0.0 || local >= 1.0)
            continue;
        const qreal angle = i * 2.4 + 0.3 * hash01(i, 2);  // spread round by the golden angle
        const qreal radius = 1.5 + 2.5 * hash01(i, 3) + local * 3.0;
        const qreal arm = 0.6 + (2.0 + 1.2 * hash01(i, 4)) * qSin(M_PI * local);
        const QPointF at = centre + QPointF(qCos(angle), qSin(angle)) * radius;
        p.setOpacity(std::min(1.0, 2.5 * (1.0 - local)));
        paintSparkle(p, at, arm, colours[i % 4]);
    }
    p.setOpacity(1.0);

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
    // A wedge lying on its side, seen from the front and a little above: the
    // triangular top with its point to the left, the long front face and the
    // cut face at the back right, both full of holes.
    p.save();
    p.scale(width / 100.0, width / 100.0);

    const QPointF tip(4, 50), frontTop(76, 60), backTop(96, 30);
    const QPointF drop(0, 30);
    const QPolygonF top({tip, frontTop, backTop});
    const QPolygonF front({tip, frontTop, frontTop + drop, tip + drop});
    const QPolygonF cut({frontTop, backTop, backTop + drop, frontTop + drop});
    const QPen edge(QColor(150, 90, 10), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    p.setPen(edge);
    p.setBrush(QColor(255, 230, 95));
    p.drawPolygon(top);
    QLinearGradient frontShade(tip, frontTop);
    frontShade.setColorAt(0, QColor(255, 205, 50));
    frontShade.setColorAt(1, QColor(255, 190, 35));
    p.setBrush(frontShade);
    p.drawPolygon(front);
    p.setBrush(QColor(235, 160, 28));
    p.drawPolygon(cut);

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
    holes(top, {QRectF(52, 42, 11, 6), QRectF(74, 38, 8, 5)}, QColor(225, 165, 35));
    holes(front, {QRectF(18, 62, 9, 10), QRectF(40, 70, 12, 13), QRectF(60, 64, 7, 8), QRectF(28, 84, 8, 7)},
          QColor(205, 130, 20));
    holes(cut, {QRectF(82, 54, 8, 10), QRectF(89, 40, 6, 7), QRectF(80, 76, 6, 7)}, QColor(185, 110, 15));

    // A bright glint along the front edge of the top.
    p.setPen(QPen(QColor(255, 250, 210), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 52.2), QPointF(58, 58.5));
    p.restore();
}

} // namespace artgen
