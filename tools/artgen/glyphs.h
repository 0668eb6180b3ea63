// A tiny pixel font of our own, so the generated pictures never depend on the
// fonts of the machine that builds them.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>

namespace artgen {

// Every glyph is 7 rows high; most are 5 columns wide, a few are narrower.
constexpr int glyphRows = 7;

// Width in font pixels of one character (0 for a character the font lacks).
int glyphWidth(QChar c);

// Width in font pixels of a whole text, with `gap` font pixels between characters.
int textWidth(const QString &text, int gap = 1);

// Calls `dot` once for every lit font pixel of `text`, with the rectangle that pixel
// covers when one font pixel is `cell` picture pixels wide and the text starts at `origin`
// (top-left corner). `row` is the font row (0 at the top), for effects that vary by row.
void forEachDot(const QString &text, QPointF origin, qreal cell, int gap,
                const std::function<void(const QRectF &rect, int row)> &dot);

// The whole text as one filled outline (the union of its font pixels).
QPainterPath textPath(const QString &text, QPointF origin, qreal cell, int gap = 1);

} // namespace artgen
