#pragma once

#include <QtGlobal>

class Surface;

namespace globals {

// Strokes the outline of a five-pointed star anchored at pixel (x, y): ten
// corners on a design grid 20 units high, one unit 5/7 pixel, in red with a
// 2-pixel pen. The colour and pen width stay set afterwards.
void drawStar(Surface &g, qint64 x, qint64 y);

} // namespace globals
