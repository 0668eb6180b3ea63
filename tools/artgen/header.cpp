// The header band of the original look: golden digits and light-blue
// captions in the pixel font, each font pixel a 2 x 2 block so they are crisp
// at their own size (the header scales them up for the larger tiles).
#include "art.h"
#include "glyphs.h"

#include <QLinearGradient>

namespace artgen {
namespace {

constexpr int headerHeight = 14;  // 7 font rows of 2 pixels

QImage pixelText(const QString &text, int width, const QColor &top, const QColor &bottom)
{
    QImage image = blankImage(width, headerHeight);
    QPainter p(&image);
    prepare(p);
    QLinearGradient shade(0, 0, 0, headerHeight);
    shade.setColorAt(0.0, top);
    shade.setColorAt(1.0, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(textPath(text, QPointF(0, 0), 2.0, 2));
    return image;
}

} // namespace

QImage headerDigit(int digit)
{
    return pixelText(QString::number(digit), 10, QColor(255, 250, 200), QColor(255, 170, 30));
}

QImage headerCaption(const QString &text, int width)
{
    // Left-aligned: the value follows a little to the right of the caption.
    return pixelText(text, width, QColor(215, 248, 255), QColor(70, 165, 255));
}

QImage spareMouseIcon()
{
    // The spare mice in the header stand in a row facing up, like the mouse in play.
    return mouseSprite(16, Up);
}

} // namespace artgen
