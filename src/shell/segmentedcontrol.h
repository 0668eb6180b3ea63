#pragma once

// A row of segments, either exactly one selected or each one switched on and
// off by itself. The preferences window chooses the look, the tile size and
// the difficulty with it.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    enum class SelectionMode { One, Many, AtMostOne };

    explicit SegmentedControl(SelectionMode mode = SelectionMode::One, QWidget *parent = nullptr);

    SelectionMode selectionMode() const { return m_mode; }

    // Appends a segment. A width of 0 lets the caption decide the width.
    void addSegment(const QString &caption, int width = 0, bool selected = false);
    int segmentCount() const { return int(m_segments.size()); }
    QString caption(int index) const;
    // An index the control does not have is ignored.
    void setCaption(int index, const QString &caption);
    // The width given to the segment (0: none of its own).
    int segmentWidth(int index) const;
    void setSegmentWidth(int index, int width);
    // The width the segment is drawn with.
    int effectiveWidth(int index) const;

    bool isSelected(int index) const;
    // One: selecting a segment deselects the others; a segment cannot be
    // deselected by itself. Many: each segment by itself. AtMostOne: selecting
    // a segment deselects the others, and a segment can be deselected (a press
    // on a selected segment deselects it). An index the control does not have
    // is ignored.
    void setSelected(int index, bool selected);
    // The (first) selected segment, or -1.
    int selectedSegmentIndex() const;
    // Selects that segment alone; an index the control does not have changes
    // nothing.
    void setSelectedSegmentIndex(int index);

    // The control becomes as wide as its segments.
    void sizeToFit();

    // The segment under a point of the control, or -1.
    int segmentAt(const QPoint &point) const;

    QSize sizeHint() const override;

signals:
    // A segment was pressed (after its selection changed).
    void Pressed(int segmentIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Segment {
        QString caption;
        int width = 0;
        bool selected = false;
    };
    bool valid(int index) const { return index >= 0 && index < segmentCount(); }

    SelectionMode m_mode;
    std::vector<Segment> m_segments;
};
