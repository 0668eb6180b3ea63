#pragma once

// A surface that draws nothing and keeps the box around everything drawn on
// it: the pixels a piece or a header field can touch, so that the play window
// repaints just those when that piece or field changes. The box is generous
// by a pixel or two (pens, text that leans past its advance), never short.

#include "core/surface.h"

#include <QRect>

// The boxes that operations of a surface can paint into, in its geometry.
namespace footprint {
// A stroke of pen width `pen` between two points, with any cap.
QRectF ofLine(double x1, double y1, double x2, double y2, double pen);
QRectF ofPath(const QPainterPath &path, double pen);
// Text of a font size, its baseline starting at (x, y).
QRectF ofText(const QString &text, double x, double y, double fontSize);
// The whole pixels a box touches, and one more all round for edges that fall
// inside a pixel.
QRect pixelsAround(const QRectF &box);
} // namespace footprint

class FootprintSurface final : public Surface {
public:
    FootprintSurface(double width, double height) : m_width(width), m_height(height) {}

    double width() const override { return m_width; }
    double height() const override { return m_height; }

    // Whole pixels around everything drawn since the last reset; empty when
    // nothing was drawn.
    QRect bounds() const;
    void reset() { m_bounds = QRectF(); }

    void fillRect(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawPath(const QPainterPath &path, bool close) override;
    void drawPicture(const QImage &picture, double x, double y) override;
    using Surface::drawPicture;
    void drawPicture(const QImage &picture, double x, double y, double w, double h,
                     const QRectF &source) override;
    void drawText(const QString &text, double x, double y) override;

private:
    void add(const QRectF &box);

    double m_width;
    double m_height;
    QRectF m_bounds;
};
