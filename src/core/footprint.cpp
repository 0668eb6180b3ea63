/*
 * Computes conservative boxes for drawing operations and provides a Surface that only measures
 * them. Each drawing override turns its call into a box through the footprint helpers and hands it
 * to add, which unites it with what was drawn before. bounds rounds the union out to whole pixels.
 * reset clears it between measurements. Colours and other pen state besides the width play no
 * part.
 */
#include "core/footprint.h"

#include <QFontMetricsF>
#include <algorithm>

namespace footprint {

// A line from (0, 0) to (10, 0) with pen 4 gives the box from (-4, -4) to (18, 8).
QRectF ofLine(double x1, double y1, double x2, double y2, double pen)
{
    // The stroke hangs right of and below its points; its caps reach out by
    // up to a pen width on every side.
    return QRectF(QPointF(std::min(x1, x2) - pen, std::min(y1, y2) - pen),
                  QPointF(std::max(x1, x2) + 2 * pen, std::max(y1, y2) + 2 * pen));
}

QRectF ofPath(const QPainterPath &path, double pen)
{
    // The control points enclose the curve, so the box covers the path's stroke as well as its
    // curves.
    return path.controlPointRect().adjusted(-pen, -pen, 2 * pen, 2 * pen);
}

QRectF ofText(const QString &text, double x, double y, double fontSize)
{
    const QFontMetricsF metrics(Surface::fontForSize(fontSize));
    // The ink of a glyph may lean past its advance and below the descent.
    const double slack = metrics.height() / 2;
    return QRectF(x - slack, y - metrics.ascent() - slack, metrics.horizontalAdvance(text) + 2 * slack,
                  metrics.height() + 2 * slack);
}

QRect pixelsAround(const QRectF &box)
{
    // A box at (0.5, 0.5) of size 2 x 2 aligns to (0, 0, 3, 3) and widens to (-1, -1, 5, 5).
    return box.toAlignedRect().adjusted(-1, -1, 1, 1);
}

} // namespace footprint

void FootprintSurface::add(const QRectF &box)
{
    // Boxes with zero or negative width or height add nothing.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    // A null box means nothing has been drawn since construction or reset, so the first box is
    // taken as it is.
    m_bounds = m_bounds.isNull() ? box : m_bounds.united(box);
}

QRect FootprintSurface::bounds() const
{
    return m_bounds.isNull() ? QRect() : footprint::pixelsAround(m_bounds);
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
    // A stroke with zero pen width leaves no trace.
    if (penWidth() > 0)
        add(footprint::ofLine(x1, y1, x2, y2, penWidth()));
}

// The close flag is ignored: the control-point box covers the path whether it is closed or not.
void FootprintSurface::drawPath(const QPainterPath &path, bool)
{
    if (penWidth() > 0 && !path.isEmpty())
        add(footprint::ofPath(path, penWidth()));
}

void FootprintSurface::drawPicture(const QImage &picture, double x, double y)
{
    if (!picture.isNull())
        add(QRectF(x, y, picture.width(), picture.height()));
}

void FootprintSurface::drawPicture(const QImage &picture, double x, double y, double w, double h, const QRectF &)
{
    // Only the target rectangle counts; the source rectangle does not change the box.
    if (!picture.isNull())
        add(QRectF(x, y, w, h));
}

void FootprintSurface::drawText(const QString &text, double x, double y)
{
    if (!text.isEmpty())
        add(footprint::ofText(text, x, y, fontSize()));
}
