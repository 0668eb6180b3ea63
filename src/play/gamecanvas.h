#pragma once

// A drawing canvas: the play window paints its frames on two of them, the
// About window its demonstration maze on one.

#include <QRegion>
#include <QWidget>
#include <functional>

class QPainter;

// Paints through its handler.
class GameCanvas : public QWidget {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(QPainter &painter, const QSize &size)>;
    // An opaque canvas hides what lies below it; a transparent one shows it
    // wherever its handler draws nothing.
    GameCanvas(QWidget *parent, bool opaque);
    void setPaintHandler(PaintHandler handler) { m_paint = std::move(handler); }
    // While the handler runs: the part of the canvas being painted.
    const QRegion &paintRegion() const { return m_region; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintHandler m_paint;
    QRegion m_region;
};
