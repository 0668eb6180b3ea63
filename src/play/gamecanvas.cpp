#include "play/gamecanvas.h"

#include <QPaintEvent>
#include <QPainter>

GameCanvas::GameCanvas(QWidget *parent, bool opaque) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // An opaque canvas covers what lies below it with the window's background
    // before its handler paints, so a frame that draws nothing (one-canvas
    // mode, no level) shows the window, not stale pixels.
    setAutoFillBackground(opaque);
}

void GameCanvas::paintEvent(QPaintEvent *event)
{
    if (!m_paint)
        return;
    m_region = event->region();
    QPainter painter(this);
    m_paint(painter, size());
}
