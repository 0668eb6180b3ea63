#include "core/star.h"

#include "core/surface.h"

#include <QColor>
#include <QPainterPath>

namespace globals {

void drawStar(Surface &g, qint64 x, qint64 y)
{
    // Corners on the design grid, from the top point round and back to it.
    static constexpr int corners[][2] = {{10, 0}, {12, 9}, {19, 9}, {14, 12}, {16, 20}, {10, 15},
                                         {4, 20},  {6, 12}, {1, 9},  {8, 9},   {10, 0}};
    auto point = [x, y](const int corner[2]) {
        return QPointF(double(x) + 5.0 * corner[0] / 7.0, double(y) + 5.0 * corner[1] / 7.0);
    };
    QPainterPath path;
    path.moveTo(point(corners[0]));
    for (std::size_t i = 1; i < std::size(corners); ++i)
        path.lineTo(point(corners[i]));
    g.setColor(QColor(0xFF, 0x00, 0x00));
    g.setPenWidth(2);
    g.drawPath(path, false);
}

} // namespace globals
