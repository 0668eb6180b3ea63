// The cat, seen from the side with its big round head turned a little towards
// us: pointed ears, wide eyes with slit pupils looking the way it walks, a pale
// muzzle with whiskers, a striped body on four short legs and a tail held high.
// One drawing in a 48-unit design square (facing right) serves both looks:
//  - "original": a flat orange tabby with green eyes, bold outline (48 x 48);
//  - "modern": a silver-blue tabby with amber eyes, soft shading and fine
//    lines, drawn large (128 x 128).
// The left-facing pictures are the right-facing ones mirrored.
//
// The paws for the header are here too: a pink paw print for the original
// look, a furry paw with pink beans on black for the modern one.
#include "art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {
namespace {

struct CatColours {
    QColor fur, furLight, furDark, stripe, cream, earInside, iris, irisDark, nose, outline;
    qreal outlineWidth;  // design units
    bool shaded;
};

CatColours coloursFor(CatLook look)
{
    if (look == CatLook::Original)
        return {QColor(255, 150, 45), QColor(255, 190, 95), QColor(215, 105, 25), QColor(200, 85, 20),
                QColor(255, 236, 205), QColor(255, 150, 175), QColor(150, 230, 80), QColor(70, 160, 30),
                QColor(255, 110, 150), QColor(95, 40, 8), 1.5, false};
    return {QColor(190, 200, 222), QColor(238, 242, 252), QColor(120, 132, 162), QColor(92, 104, 135),
            QColor(248, 250, 255), QColor(255, 175, 200), QColor(255, 200, 60), QColor(235, 125, 20),
            QColor(255, 120, 160), QColor(40, 46, 66), 0.8, true};
}

QBrush furBrush(const CatColours &c, QPointF light, qreal radius)
{
    if (!c.shaded)
        return c.fur;
    QRadialGradient g(light, radius);
    g.setColorAt(0.0, c.furLight);
    g.setColorAt(0.5, c.fur);
    g.setColorAt(1.0, c.furDark);
    return g;
}

// An ear as a rounded triangle.
QPainterPath ear(QPointF a, QPointF tip, QPointF b)
{
    QPainterPath path;
    path.moveTo(a);
    path.quadTo(tip + (a - tip) * 0.12 + QPointF(-0.3, 0), tip);
    path.quadTo(tip + (b - tip) * 0.12 + QPointF(0.3, 0), b);
    path.closeSubpath();
    return path;
}

void paintCatRight(QPainter &p, const CatColours &c)
{
    const QPen outline(c.outline, c.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QRectF bodyRect(7.0, 23.5, 26.0, 17.0);
    const QRectF headRect(20.5, 9.5, 25.0, 22.5);

    // Tail, raised in an S behind the body: outline stroke, then fur stroke, then a dark tip.
    QPainterPath tail;
    tail.moveTo(12.0, 31.0);
    tail.cubicTo(4.0, 30.5, 2.0, 23.0, 4.5, 16.0);
    tail.cubicTo(6.0, 11.5, 9.5, 9.5, 8.0, 5.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.outline, 4.6 + 2 * c.outlineWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tail);
    p.setPen(QPen(c.fur, 4.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tail);
    p.setPen(QPen(c.stripe, 4.6, Qt::SolidLine, Qt::FlatCap));
    for (qreal at : {0.45, 0.62, 0.8})
        p.drawPoint(tail.pointAtPercent(at));
    p.setPen(QPen(c.stripe, 4.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath tip;
    tip.moveTo(tail.pointAtPercent(0.93));
    tip.lineTo(tail.pointAtPercent(1.0));
    p.drawPath(tip);

    // Legs: the far pair darker, behind the body; the near pair in front.
    auto leg = [&](qreal x, const QColor &fur) {
        p.setPen(outline);
        p.setBrush(fur);
        p.drawRoundedRect(QRectF(x, 33.0, 5.0, 11.5), 2.4, 2.4);
        p.setBrush(c.cream);
        p.drawRoundedRect(QRectF(x - 0.6, 41.5, 6.2, 3.4), 1.7, 1.7);
    };
    leg(12.5, c.furDark);
    leg(27.5, c.furDark);

    // Body.
    p.setPen(outline);
    p.setBrush(furBrush(c, QPointF(18, 25), 18));
    p.drawEllipse(bodyRect);
    {
        // Pale belly and the tabby stripes along the back, kept inside the body.
        p.save();
        QPainterPath clip;
        clip.addEllipse(bodyRect);
        p.setClipPath(clip);
        p.setPen(Qt::NoPen);
        p.setBrush(c.cream);
        p.drawEllipse(QRectF(15.0, 34.5, 16.0, 9.0));
        p.setPen(QPen(c.stripe, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (qreal x : {11.5, 16.5, 21.5}) {
            QPainterPath stripe;
            stripe.moveTo(x, 22.0);
            stripe.quadTo(x + 1.6, 26.5, x - 0.4, 30.5);
            p.drawPath(stripe);
        }
        p.restore();
    }
    leg(9.0, c.fur);
    leg(23.5, c.fur);

    // Ears behind the head.
    const QPainterPath backEar = ear(QPointF(22.0, 17.0), QPointF(23.5, 2.5), QPointF(31.5, 11.0));
    const QPainterPath frontEar = ear(QPointF(35.0, 10.5), QPointF(43.5, 2.5), QPointF(45.0, 17.5));
    p.setPen(outline);
    p.setBrush(c.shaded ? c.furDark : c.fur);
    p.drawPath(backEar);
    p.setBrush(c.fur);
    p.drawPath(frontEar);
    p.setPen(Qt::NoPen);
    p.setBrush(c.earInside);
    p.drawPath(ear(QPointF(24.2, 14.5), QPointF(24.6, 6.0), QPointF(29.5, 11.0)));
    p.drawPath(ear(QPointF(37.0, 11.0), QPointF(42.6, 6.0), QPointF(43.2, 15.5)));

    // Head.
    p.setPen(outline);
    p.setBrush(furBrush(c, QPointF(30, 13), 20));
    p.drawEllipse(headRect);
    {
        p.save();
        QPainterPath clip;
        clip.addEllipse(headRect);
        p.setClipPath(clip);
        // Forehead marks.
        p.setPen(QPen(c.stripe, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(32.0, 9.5), QPointF(32.5, 13.5));
        p.drawLine(QPointF(35.5, 9.5), QPointF(35.5, 14.0));
        p.drawLine(QPointF(39.0, 9.5), QPointF(38.5, 13.5));
        // Cheek stripes on the back of the head.
        p.drawLine(QPointF(20.0, 20.5), QPointF(24.0, 21.0));
        p.drawLine(QPointF(20.0, 24.0), QPointF(23.5, 24.0));
        // Muzzle and chin.
        p.setPen(Qt::NoPen);
        p.setBrush(c.cream);
        p.drawEllipse(QRectF(31.0, 22.5, 8.5, 8.0));
        p.drawEllipse(QRectF(36.5, 22.5, 8.5, 8.0));
        p.drawEllipse(QRectF(33.5, 27.0, 8.5, 5.5));
        p.restore();
    }

    // Eyes: round, with slit pupils looking ahead, and a glint.
    for (qreal x : {31.0, 40.5}) {
        const QRectF eye(x - 3.2, 15.5, 6.4, 7.6);
        p.setPen(QPen(c.outline, c.outlineWidth * 0.8));
        if (c.shaded) {
            QRadialGradient iris(eye.center() + QPointF(0, -1), 4.2);
            iris.setColorAt(0, c.iris.lighter(120));
            iris.setColorAt(1, c.irisDark);
            p.setBrush(iris);
        } else {
            p.setBrush(c.iris);
        }
        p.drawEllipse(eye);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(12, 12, 18));
        p.drawEllipse(QRectF(x - 0.2, 16.3, 2.6, 6.0));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPointF(x - 1.2, 17.4), 1.0, 1.0);
    }

    // Nose and mouth.
    QPainterPath nose;
    nose.moveTo(36.5, 23.6);
    nose.lineTo(40.5, 23.6);
    nose.lineTo(38.5, 26.0);
    nose.closeSubpath();
    p.setPen(QPen(c.nose.darker(130), 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c.nose);
    p.drawPath(nose);
    QPainterPath mouth;
    mouth.moveTo(38.5, 26.0);
    mouth.lineTo(38.5, 27.3);
    mouth.quadTo(37.0, 28.8, 35.6, 27.6);
    mouth.moveTo(38.5, 27.3);
    mouth.quadTo(40.0, 28.8, 41.4, 27.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.outline, std::max(0.6, c.outlineWidth * 0.6), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouth);

    // Whiskers, fanning out on both sides of the muzzle.
    p.setPen(QPen(QColor(255, 255, 255, 210), c.shaded ? 0.45 : 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(42.5, 25.5), QPointF(47.8, 23.0));
    p.drawLine(QPointF(42.8, 26.8), QPointF(48.0, 26.6));
    p.drawLine(QPointF(42.5, 28.0), QPointF(47.5, 30.0));
    p.drawLine(QPointF(33.5, 25.5), QPointF(27.5, 23.5));
    p.drawLine(QPointF(33.3, 26.8), QPointF(27.0, 26.8));
    p.drawLine(QPointF(33.5, 28.0), QPointF(28.0, 30.0));

    if (c.shaded) {
        // A soft sheen on the top of the head.
        QRadialGradient sheen(QPointF(30.0, 13.5), 7.0);
        sheen.setColorAt(0, QColor(255, 255, 255, 90));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sheen);
        p.drawEllipse(QPointF(30.0, 13.5), 7.0, 5.0);
    }
}

// A paw print in a 32-unit square: the big heel pad and four toe beans.
void paintPawPrint(QPainter &p, const QColor &fill, const QColor &light, const QColor &edge, qreal edgeWidth)
{
    QPainterPath heel;
    heel.moveTo(16.0, 15.0);
    heel.cubicTo(20.5, 15.0, 25.0, 20.0, 25.0, 24.0);
    heel.cubicTo(25.0, 27.5, 22.0, 28.5, 19.5, 27.5);
    heel.cubicTo(17.5, 26.8, 14.5, 26.8, 12.5, 27.5);
    heel.cubicTo(10.0, 28.5, 7.0, 27.5, 7.0, 24.0);
    heel.cubicTo(7.0, 20.0, 11.5, 15.0, 16.0, 15.0);
    heel.closeSubpath();

    QRadialGradient shade(QPointF(13.5, 18.0), 12.0);
    shade.setColorAt(0, light);
    shade.setColorAt(1, fill);
    p.setPen(QPen(edge, edgeWidth));
    p.setBrush(shade);
    p.drawPath(heel);

    const struct { qreal x, y, angle; } toes[] = {{6.3, 13.0, -30}, {12.0, 7.2, -10}, {20.0, 7.2, 10}, {25.7, 13.0, 30}};
    for (const auto &toe : toes) {
        p.save();
        p.translate(toe.x, toe.y);
        p.rotate(toe.angle);
        QRadialGradient bean(QPointF(-0.8, -1.2), 4.2);
        bean.setColorAt(0, light);
        bean.setColorAt(1, fill);
        p.setBrush(bean);
        p.drawEllipse(QPointF(0, 0), 3.1, 3.9);
        p.restore();
    }
}

} // namespace

void paintCat(QPainter &p, qreal size, CatLook look, bool facingRight)
{
    p.save();
    if (!facingRight) {
        p.translate(size, 0);
        p.scale(-1, 1);
    }
    p.scale(size / 48.0, size / 48.0);
    paintCatRight(p, coloursFor(look));
    p.restore();
}

QImage catSprite(CatLook look, bool facingRight)
{
    const int size = look == CatLook::Original ? 48 : 128;
    QImage image = blankImage(size, size);
    QPainter p(&image);
    prepare(p);
    paintCat(p, size, look, facingRight);
    return image;
}

QImage pawOriginal()
{
    QImage image = blankImage(32, 32);
    QPainter p(&image);
    prepare(p);
    paintPawPrint(p, QColor(255, 105, 160), QColor(255, 200, 225), QColor(150, 30, 80), 1.0);
    return image;
}

QImage pawModern()
{
    QImage image(128, 128, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    prepare(p);
    p.scale(4.0, 4.0);

    // The furry paw: a soft silver mitten with four rounded toes.
    QPainterPath paw;
    paw.setFillRule(Qt::WindingFill);
    paw.addEllipse(QPointF(16.0, 21.5), 12.0, 9.5);
    for (const QPointF toe : {QPointF(5.6, 12.5), QPointF(11.8, 6.5), QPointF(20.2, 6.5), QPointF(26.4, 12.5)})
        paw.addEllipse(toe, 5.0, 5.3);
    paw.addEllipse(QPointF(16.0, 14.0), 10.0, 8.0);
    QRadialGradient fur(QPointF(12.0, 9.0), 26.0);
    fur.setColorAt(0, QColor(250, 251, 255));
    fur.setColorAt(0.6, QColor(200, 208, 225));
    fur.setColorAt(1, QColor(130, 140, 165));
    p.setPen(QPen(QColor(80, 88, 110), 0.6));
    p.setBrush(fur);
    p.drawPath(paw.simplified());

    // Pink beans on top.
    p.save();
    p.translate(16.0, 16.6);
    p.scale(0.78, 0.78);
    p.translate(-16.0, -16.0);
    paintPawPrint(p, QColor(255, 105, 150), QColor(255, 205, 225), QColor(170, 50, 95), 0.6);
    p.restore();
    return image;
}

} // namespace artgen
