/*
 * Draws a row of captioned segments side by side, left to right, and keeps which of them are
 * selected. Each segment has a caption, a width and a selected flag. The selection mode sets how a
 * selection change treats the other segments. Width, hit testing and painting all walk the
 * segments in the same order and add up effectiveWidth, so they agree on where each segment lies.
 * A left click on a segment changes the selection and emits Pressed with its index.
 */
#include "shell/segmentedcontrol.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
// Added to a caption's text width when a segment's width is 0, which means it fits its caption.
constexpr int kCaptionPadding = 24;
constexpr int kSegmentHeight = 24;
} // namespace

SegmentedControl::SegmentedControl(SelectionMode mode, QWidget *parent) : QWidget(parent), m_mode(mode)
{
    // Not a tab stop: the segments are chosen with the mouse.
    setFocusPolicy(Qt::NoFocus);
}

void SegmentedControl::addSegment(const QString &caption, int width, bool selected)
{
    // Added unselected and then passed to setSelected, so the mode's rules apply. A negative width
    // becomes 0.
    m_segments.push_back({caption, std::max(width, 0), false});
    if (selected)
        setSelected(segmentCount() - 1, true);
    updateGeometry();
    update();
}

QString SegmentedControl::caption(int index) const
{
    return valid(index) ? m_segments[std::size_t(index)].caption : QString();
}

void SegmentedControl::setCaption(int index, const QString &caption)
{
    if (!valid(index))
        return;
    m_segments[std::size_t(index)].caption = caption;
    updateGeometry();
    update();
}

int SegmentedControl::segmentWidth(int index) const
{
    return valid(index) ? m_segments[std::size_t(index)].width : 0;
}

void SegmentedControl::setSegmentWidth(int index, int width)
{
    if (!valid(index))
        return;
    m_segments[std::size_t(index)].width = std::max(width, 0);
    update();
}

int SegmentedControl::effectiveWidth(int index) const
{
    if (!valid(index))
        return 0;
    const Segment &segment = m_segments[std::size_t(index)];
    // A fixed width wins. With width 0, a caption 40 pixels wide gives 40 + 24 = 64.
    if (segment.width > 0)
        return segment.width;
    return fontMetrics().horizontalAdvance(segment.caption) + kCaptionPadding;
}

bool SegmentedControl::isSelected(int index) const
{
    return valid(index) && m_segments[std::size_t(index)].selected;
}

void SegmentedControl::setSelected(int index, bool selected)
{
    if (!valid(index))
        return;
    // In AtMostOne, selecting clears the others and deselecting touches only this segment. In any
    // other mode, segments change one by one.
    if (m_mode == SelectionMode::One) {
        // Exactly one: the only way to deselect a segment is to select another.
        if (!selected)
            return;
        for (Segment &segment : m_segments)
            segment.selected = false;
    } else if (m_mode == SelectionMode::AtMostOne && selected) {
        for (Segment &segment : m_segments)
            segment.selected = false;
    }
    m_segments[std::size_t(index)].selected = selected;
    update();
}

int SegmentedControl::selectedSegmentIndex() const
{
    for (int i = 0; i < segmentCount(); ++i)
        if (m_segments[std::size_t(i)].selected)
            return i;
    // Returns the first selected segment, or -1 when none is selected.
    return -1;
}

// Selects exactly this segment, whatever the mode, and clears all the others.
void SegmentedControl::setSelectedSegmentIndex(int index)
{
    if (!valid(index))
        return;
    for (Segment &segment : m_segments)
        segment.selected = false;
    m_segments[std::size_t(index)].selected = true;
    update();
}

void SegmentedControl::sizeToFit()
{
    int total = 0;
    for (int i = 0; i < segmentCount(); ++i)
        total += effectiveWidth(i);
    // Keeps a height already set; a control with no height gets 24.
    resize(total, height() > 0 ? height() : kSegmentHeight);
}

int SegmentedControl::segmentAt(const QPoint &point) const
{
    if (point.y() < 0 || point.y() >= height())
        return -1;
    int left = 0;
    // With widths 50 and 80, x = 60 falls in segment 1 (50 <= 60 < 130). Points past the last
    // segment give -1.
    for (int i = 0; i < segmentCount(); ++i) {
        const int w = effectiveWidth(i);
        if (point.x() >= left && point.x() < left + w)
            return i;
        left += w;
    }
    return -1;
}

QSize SegmentedControl::sizeHint() const
{
    int total = 0;
    for (int i = 0; i < segmentCount(); ++i)
        total += effectiveWidth(i);
    return QSize(total, kSegmentHeight);
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPalette pal = palette();
    const QColor border = pal.color(QPalette::Mid);
    int total = 0;
    for (int i = 0; i < segmentCount(); ++i)
        total += effectiveWidth(i);
    // The outline never reaches past the widget, even when the segments add up to more than its
    // width.
    total = std::min(total, width());
    const QRectF outline(0.5, 0.5, total - 1.0, height() - 1.0);
    QPainterPath shape;
    shape.addRoundedRect(outline, 5, 5);
    p.fillPath(shape, pal.color(QPalette::Button));

    int left = 0;
    p.save();
    // The clip keeps the square highlight fills inside the rounded corners.
    p.setClipPath(shape);
    for (int i = 0; i < segmentCount(); ++i) {
        const int w = effectiveWidth(i);
        const QRect cell(left, 0, w, height());
        const bool on = isSelected(i);
        if (on)
            p.fillRect(cell, pal.color(QPalette::Highlight));
        p.setPen(on ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::ButtonText));
        p.drawText(cell, Qt::AlignCenter, m_segments[std::size_t(i)].caption);
        // Each segment after the first gets a divider on its left edge, placed on the half pixel.
        if (i > 0) {
            p.setPen(border);
            p.drawLine(QPointF(left + 0.5, 0), QPointF(left + 0.5, height()));
        }
        left += w;
    }
    p.restore();
    // The border is drawn last so that the fills do not cover it.
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    const int index = segmentAt(event->position().toPoint());
    // Other buttons, and presses beyond the segments, go to the base class.
    if (index < 0 || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // In One mode the pressed segment is selected; other modes toggle it. Pressed is emitted even
    // when nothing changed.
    if (m_mode == SelectionMode::One)
        setSelectedSegmentIndex(index);
    else
        setSelected(index, !isSelected(index));
    emit Pressed(index);
}

