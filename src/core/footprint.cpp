#include "core/footprint.h"

#include <QFontMetricsF>
#include <algorithm>

void FootprintSurface::add(const QRectF &box)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    m_bounds = m_bounds.isNull() ? box : m_bounds.united(box);
}

QRect FootprintSurface::bounds() const
{
    if (m_bounds.isNull())
        return QRect();
    // One pixel more all round for the rounding of edges that fall inside a pixel.
    return m_bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void FootprintSurface::fillRect(double x, double y, double w, double h)
{
    add(QRectF(x, y, w, h));
}

void FootprintSurface::fillOval(double x, double y, double w, double h)
{
    add(QRectF(x, y, w, h));
}

void FootprintSurface::drawLine(double x1, double y1, double x2, double y2)
{
    if (penWidth() <= 0)
        return;
    // The stroke hangs right of and below its points; its caps reach out by
    // up to a pen width on every side.
    const double pen = penWidth();
    add(QRectF(QPointF(std::min(x1, x2) - pen, std::min(y1, y2) - pen),
               QPointF(std::max(x1, x2) + 2 * pen, std::max(y1, y2) + 2 * pen)));
}

void FootprintSurface::drawPath(const QPainterPath &path, bool)
{
    if (penWidth() <= 0 || path.isEmpty())
        return;
    const double pen = penWidth();
    add(path.controlPointRect().adjusted(-pen, -pen, 2 * pen, 2 * pen));
}

void FootprintSurface::drawPicture(const QImage &picture, double x, double y)
{
    if (!picture.isNull())
        add(QRectF(x, y, picture.width(), picture.height()));
}

void FootprintSurface::drawPicture(const QImage &picture, double x, double y, double w, double h, const QRectF &)
{
    if (!picture.isNull())
        add(QRectF(x, y, w, h));
}

void FootprintSurface::drawText(const QString &text, double x, double y)
{
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(fontForSize(fontSize()));
    // The ink of a glyph may lean past its advance and below the descent.
    const double slack = metrics.height() / 2;
    add(QRectF(x - slack, y - metrics.ascent() - slack, metrics.horizontalAdvance(text) + 2 * slack,
               metrics.height() + 2 * slack));
}
