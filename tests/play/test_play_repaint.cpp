// The play window repaints only the parts of its frame that changed: after
// every event of a scripted game (mouse steps and eating, cat steps and the
// paw, a catch with its animation, a level end and its countdown, a new look
// and tile size) the canvas on screen holds the same pixels as a whole frame
// painted anew, while most of those repaints cover only part of the canvas.

#include "core/c_game.h"
#include "core/globals.h"
#include "core/surface.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "play/preferences_apply.h"
#include "play/wdwgame.h"
#include "storage/preferences.h"
#include "support/playfixture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

using playtest::PlayBench;
using Mode = platform::GameTimer::RunMode;

namespace {

// Counts the repaints of a canvas, and those that covered only part of it.
class RepaintLog : public QObject {
public:
    int repaints = 0;
    int partial = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++repaints;
            if (static_cast<QPaintEvent *>(event)->region() != QRegion(static_cast<QWidget *>(watched)->rect()))
                ++partial;
        }
        return false;
    }
};

// Wide enough for the whole header: score, level box and spare mice.
playtest::Level wideLevel()
{
    return {{
        QStringLiteral("#######################"),
        QStringLiteral("#M....................#"),
        QStringLiteral("#.###.###.#####.###.#.#"),
        QStringLiteral("#.....................#"),
        QStringLiteral("#.###.###.#####.###.#.#"),
        QStringLiteral("#...................C.#"),
        QStringLiteral("#######################"),
    }};
}

QImage onScreen(wdwGame *window)
{
    const QWidget *canvas = window->myCanvas();
    const QPoint at = canvas->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), canvas->width(), canvas->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage wholeFrame(wdwGame *window)
{
    QImage image(window->myCanvas()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xFF, 0x00, 0xFF));  // whatever the frame leaves unpainted shows
    {
        QPainter painter(&image);
        QPainterSurface surface(painter, image.width(), image.height());
        window->myCanvas_Paint(surface);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPlayRepaint : public QObject {
    Q_OBJECT
private slots:
    void screenMatchesAWholeFrameAfterEveryEvent_data();
    void screenMatchesAWholeFrameAfterEveryEvent();

private:
    // Lets the window paint what the event asked for and what the repaint
    // tick after it finds changed (a tick that holds itself idle sleeps),
    // then compares the canvas on screen with a whole frame.
    void expectWholeFrame(PlayBench &bench, const QString &when);
    // The window now open, shown, with the log on its canvas.
    wdwGame *follow(PlayBench &bench);

    RepaintLog m_log;
    wdwGame *m_followed = nullptr;
};

wdwGame *TestPlayRepaint::follow(PlayBench &bench)
{
    wdwGame *window = bench.window();
    if (window != m_followed) {
        if (!QTest::qWaitForWindowExposed(window))
            qFatal("the play window did not show");
        window->myCanvas()->installEventFilter(&m_log);
        m_followed = window;
    }
    return window;
}

void TestPlayRepaint::expectWholeFrame(PlayBench &bench, const QString &when)
{
    wdwGame *window = follow(bench);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The tick sleeps through what it holds for idle, as it does in play.
    if (!window->gameTimer().isIdle())
        window->gameTimer().fire();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QImage shown = onScreen(window);
    const QImage expected = wholeFrame(window);
    QCOMPARE(shown.size(), expected.size());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("%1: pixel %2,%3 is %4 on screen, %5 in a whole frame")
                                     .arg(when)
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.pixel(x, y), 8, 16)
                                     .arg(expected.pixel(x, y), 8, 16)));
        }
    }
}

void TestPlayRepaint::screenMatchesAWholeFrameAfterEveryEvent_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<QString>("nextLook");
    QTest::addColumn<qint64>("nextTile");
    QTest::newRow("original 16, then modern 32") << "original" << qint64(16) << "modern" << qint64(32);
    QTest::newRow("modern 24, then custom 16") << "modern" << qint64(24) << "custom" << qint64(16);
    QTest::newRow("custom 32, then original 24") << "custom" << qint64(32) << "original" << qint64(24);
}

void TestPlayRepaint::screenMatchesAWholeFrameAfterEveryEvent()
{
    QFETCH(QString, look);
    QFETCH(qint64, tile);
    QFETCH(QString, nextLook);
    QFETCH(qint64, nextTile);
    PlayBench bench({wideLevel(), playtest::loopLevel()}, QStringLiteral("easy"), look, tile);
    bench.platform.random.fallback = [](qint64 low, qint64 high) { return (low + high) / 2; };
    m_log.repaints = 0;
    m_log.partial = 0;
    m_followed = nullptr;
    wdwGame *window = bench.open();
    expectWholeFrame(bench, QStringLiteral("opened"));

    // The first key starts the cat; the mouse runs right along the top row
    // and down, eating, while the cat comes for it and the paw blinks.
    QTest::keyPress(window, Qt::Key_Right);
    expectWholeFrame(bench, QStringLiteral("first key"));
    for (int step = 0; step < 8; ++step) {
        if (step == 6) {
            platform::keyState().release(124);
            platform::keyState().press(125);
        }
        window->runnerTimer().fire();
        expectWholeFrame(bench, QStringLiteral("mouse step %1").arg(step));
        if (step % 2 == 1) {
            window->hunterTimer().fire();
            expectWholeFrame(bench, QStringLiteral("cat step %1").arg(step));
        }
    }
    platform::keyState().clear();

    // A search overlay shows on one frame; the next tick takes it away.
    globals::highlightedCells = QHash<QString, QColor>{{QStringLiteral("2,3"), QColor(0xFF, 0xFF, 0x00)}};
    QVERIFY(!window->gameTimer().isIdle());
    window->gameTimer().fire();
    expectWholeFrame(bench, QStringLiteral("tick after the search overlay"));

    // A catch, its vanish and reappear animation, the mouse placed anew.
    const auto board = window->game();
    board->setMouse(playtest::cellBesideTheCat(*board));
    expectWholeFrame(bench, QStringLiteral("mouse beside the cat"));
    window->hunterTimer().fire();
    expectWholeFrame(bench, QStringLiteral("catch"));
    for (int tick = 0; tick < 60 && window->state != QLatin1String("unpause"); ++tick) {
        if (window->magicEffectFullTimer().runMode() != Mode::Off)
            window->magicEffectFullTimer().fire();
        else
            window->magicEffectTimer().fire();
        expectWholeFrame(bench, QStringLiteral("catch sequence, %1 (tick %2)").arg(window->state).arg(tick));
    }
    window->magicEffectFullTimer().fire();
    QVERIFY(!globals::gamePaused);
    expectWholeFrame(bench, QStringLiteral("play resumed"));

    // The last snack, the pause, and the next level in a new window with its countdown.
    board->aSnacks.erase(board->aSnacks.begin() + 1, board->aSnacks.end());
    expectWholeFrame(bench, QStringLiteral("snacks gone but one"));
    board->setMouse({board->aSnacks.front().row, board->aSnacks.front().column});
    window->runnerTimer().fire();
    expectWholeFrame(bench, QStringLiteral("last snack eaten"));
    window->levelPauseTimer().fire();
    window->runnerTimer().fire();
    QCOMPARE(globals::gameLevel, qint64(2));
    window = bench.window();
    expectWholeFrame(bench, QStringLiteral("level 2"));
    for (int tick = 0; tick < 6; ++tick) {
        window->levelPauseTimer().fire();
        expectWholeFrame(bench, QStringLiteral("countdown tick %1").arg(tick));
    }
    QVERIFY(!globals::gamePaused);

    // A new look and tile size mid-game: a new window with the game's pieces.
    window->game()->setMouse({3, 3});
    globals::recordGameSnapshot();
    PreferencesModule::Preferences->Set(QStringLiteral("appearance"), nextLook);
    PreferencesModule::Preferences->Set(QStringLiteral("tileSize"), nextTile);
    globals::setPreferences();
    window = bench.window();
    expectWholeFrame(bench, QStringLiteral("new look"));
    for (int tick = 0; tick < 6; ++tick)
        window->levelPauseTimer().fire();
    platform::keyState().press(123);
    window->Event_KeyDown(QString(QChar(28)), false);
    for (int step = 0; step < 3; ++step) {
        window->runnerTimer().fire();
        window->hunterTimer().fire();
        expectWholeFrame(bench, QStringLiteral("new look, step %1").arg(step));
    }
    platform::keyState().clear();

    // Most of those repaints were of a part of the canvas only.
    QVERIFY2(m_log.partial * 2 > m_log.repaints,
             qPrintable(QStringLiteral("%1 of %2 repaints partial").arg(m_log.partial).arg(m_log.repaints)));
    m_followed->myCanvas()->removeEventFilter(&m_log);
}

QTEST_MAIN(TestPlayRepaint)
#include "test_play_repaint.moc"
