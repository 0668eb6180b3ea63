/*
 * The link label applies its colour, underline and cursor once, guarded by m_opened, either when
 * its window calls Event_Opening or at its first show. A press opens url and raises MouseDown. The
 * image viewer keeps the QImage and shows a pixmap made from it.
 */
#include "windows/trevio_controls.h"

#include "platform/guard.h"
#include "platform/services.h"
#include "shell/designedwindow.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>

// ---- Link label -------------------------------------------------------------------

trevio_desktopLabel::trevio_desktopLabel(QWidget *parent) : QLabel(parent)
{
    // Without text interaction QLabel neither selects text nor follows links itself, so a press
    // reaches mousePressEvent.
    setTextInteractionFlags(Qt::NoTextInteraction);
}

QColor trevio_desktopLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void trevio_desktopLabel::setTextColor(const QColor &color)
{
    setTextColour(this, color);
}

void trevio_desktopLabel::Event_Opening()
{
    if (m_opened)
        return;
    m_opened = true;
    setTextColor(txtColor);
    QFont f = font();
    f.setUnderline(showUnderline);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    // The signal comes after the label's own settings, so the handler of the window that holds it
    // can override them.
    emit Opening(this);
}

bool trevio_desktopLabel::Event_MouseDown(int, int)
{
    // The outcome of the request is not ours to judge.
    platform::urlOpener().open(QUrl(url));
    emit MouseDown(this);
    return false;
}

void trevio_desktopLabel::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    bool claimed = false;
    platform::guarded([&] { claimed = Event_MouseDown(at.x(), at.y()); });
    // The press is accepted only when Event_MouseDown returns true. Otherwise it is ignored and
    // passes on to the parent widget.
    if (claimed)
        event->accept();
    else
        event->ignore();
}

void trevio_desktopLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    // The guard skips the call when the window has already run the opening.
    if (!m_opened)
        platform::guarded([this] { Event_Opening(); });
}

// ---- Image viewer -----------------------------------------------------------------

trevio_desktopImageViewer::trevio_desktopImageViewer(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void trevio_desktopImageViewer::setImage(const QImage &image)
{
    m_image = image;
    // A null image clears the label, so an earlier picture does not stay on screen.
    if (image.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(image));
}
