#pragma once

// What a player does and sees, through the X server the game runs on: real
// key presses and clicks (xdotool, through the X test extension, so they
// reach whichever window holds the focus), the windows on screen, and the
// screen's pixels.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace e2e {

struct XWindow {
    QString id;
    QString name;
    QRect geometry;  // on the screen
};

// Runs xdotool with the arguments; its output, trimmed. *ok (when given)
// tells whether it ran and succeeded.
QString xdotool(const QStringList &arguments, bool *ok = nullptr);

// The windows of the process that are on screen.
QList<XWindow> visibleWindows(qint64 pid);
// The window that holds the keyboard focus ("" when none does).
QString focusedWindow();

void pressKey(const QString &key);           // "Return", "ctrl+comma"
void holdKey(const QString &key, int ms);    // pressed, held, released
// Pressed and left down until keyUp: the X server repeats it meanwhile, as
// it does for a key a player holds.
void keyDown(const QString &key);
void keyUp(const QString &key);
void clickAt(const QPoint &point);           // left button, on the screen

// The whole screen as it shows now.
QImage grabScreen();

} // namespace e2e
