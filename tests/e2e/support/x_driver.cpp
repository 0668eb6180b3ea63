/*
 * Drives and inspects the X display by running the xdotool command once per action and parsing its
 * text output, plus a Qt screen grab. Each xdotool call waits up to 10 s and counts a crash, a
 * non-zero exit or a time-out as failure; the key and click helpers ignore that result.
 * visibleWindows makes one search and then, for each window id, a name query and a geometry query.
 */
#include "e2e/support/x_driver.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace e2e {

QString xdotool(const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // After a time-out ok is false, yet whatever was printed so far is still returned.
    const bool ran = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (ok)
        *ok = ran;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QList<XWindow> visibleWindows(qint64 pid)
{
    QList<XWindow> windows;
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                 QString::number(pid)});
    // Matches the KEY=value lines of --shell output: "WIDTH=640" gives key WIDTH and 640; negative
    // values are accepted.
    static const QRegularExpression number(QStringLiteral("^(\\w+)=(-?\\d+)$"));
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        bool ok = false;
        XWindow window;
        window.id = id.trimmed();
        // This ok is overwritten by the geometry query's, so only a failed geometry lookup drops
        // the window.
        window.name = xdotool({QStringLiteral("getwindowname"), window.id}, &ok);
        const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window.id}, &ok);
        if (!ok)
            continue;  // gone meanwhile
        // Keys missing from the output leave 0.
        int x = 0, y = 0, width = 0, height = 0;
        for (const QString &line : shell.split(QLatin1Char('\n'))) {
            const auto match = number.match(line.trimmed());
            if (!match.hasMatch())
                continue;
            const int value = match.captured(2).toInt();
            const QString key = match.captured(1);
            if (key == QLatin1String("X"))
                x = value;
            else if (key == QLatin1String("Y"))
                y = value;
            else if (key == QLatin1String("WIDTH"))
                width = value;
            else if (key == QLatin1String("HEIGHT"))
                height = value;
        }
        window.geometry = QRect(x, y, width, height);
        windows.append(window);
    }
    return windows;
}

QString focusedWindow()
{
    bool ok = false;
    const QString id = xdotool({QStringLiteral("getwindowfocus")}, &ok);
    // A failed query gives a null string, which compares equal to "".
    return ok ? id : QString();
}

void pressKey(const QString &key)
{
    xdotool({QStringLiteral("key"), key});
}

void holdKey(const QString &key, int ms)
{
    keyDown(key);
    // qWait keeps this thread's event loop running while the key is held.
    QTest::qWait(ms);
    keyUp(key);
}

void keyDown(const QString &key)
{
    xdotool({QStringLiteral("keydown"), key});
}

void keyUp(const QString &key)
{
    xdotool({QStringLiteral("keyup"), key});
}

void clickAt(const QPoint &point)
{
    // Move and click go in one call, so the click lands at the new position.
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

QImage grabScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // Window 0 grabs the whole screen; the conversion gives the 32-bit layout the screen readers
    // scan, and with no primary screen a null image is returned.
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace e2e
