// The play window: the mouse and cat steps, the countdown, the speed boost, the end of a level and the catch sequence.

#include "core/c_game.h"
#include "core/globals.h"
#include "core/surface.h"
#include "core/trevio.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "support/playfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <functional>

using playtest::PlayBench;
using Mode = platform::GameTimer::RunMode;
using playtest::cellBesideTheCat;
using playtest::indexOfDrawing;
using playtest::runCatchSequence;

// Drives the play window's timers directly, either by calling their _Action handlers or by firing
// them by hand. Two cases switch the real timers on to check timing on the event loop.
class TestPlayTimers : public QObject {
    Q_OBJECT
private slots:
    void mouseStepTakesTheFirstHeldKeyInOrder();
    void mouseStaysWhileTheWindowIsInactive();
    void tapCountsAtTheNextTickOnly_data();
    void tapCountsAtTheNextTickOnly();
    void stepWithoutAKeyStillEatsWhereTheMouseStands();
    void mouseStepSleepsOnlyThroughTicksThatChangeNothing_data();
    void mouseStepSleepsOnlyThroughTicksThatChangeNothing();
    void firstMouseStepAfterAKeyFallsOnTheBoundaryOfTheLastStep();
    void catOfTheLongestPeriodStaysPut();
    void catStepHuntsAndBlinksThePaw();
    void heldCatStillBlinksThePaw();
    void countdownEndsOnTheSixthTick();
    void speedBoostEndRestoresTheNormalPeriod();
    void levelEndsOneStepAfterTheLastSnack();
    void lastLevelClosesThePlayWindow();
    void catchSequenceLosesOneMouseAndResumes();
    void threeCatchesEndTheGame_data();
    void threeCatchesEndTheGame();
    void lastMouseEndsTheGameAndStartsAgain();
    void missingSoundsDoNotStopTheSequence();
};

void TestPlayTimers::mouseStepTakesTheFirstHeldKeyInOrder()
{
    // The loop maze's middle crossing is open on all four sides, so whichever held key wins
    // decides the cell the mouse reaches.
    PlayBench bench({playtest::loopLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    board->setMouse({5, 4});         // the middle crossing of the loops
    platform::keyState().press(126); // up
    platform::keyState().press(124); // right
    // Up and right are both held; the step takes up, moving to row 4, and records "U" as its
    // direction.
    window->runnerTimer_Action();
    QCOMPARE(board->getMouseRow(), qint64(4));
    QCOMPARE(board->getMouseColumn(), qint64(4));
    QCOMPARE(window->direction, QStringLiteral("U"));
    // Up released, right and down held: right wins over down.
    board->setMouse({5, 4});
    platform::keyState().release(126);
    platform::keyState().press(125);
    window->runnerTimer_Action();
    QCOMPARE(board->getMouseRow(), qint64(5));
    QCOMPARE(board->getMouseColumn(), qint64(5));
    QCOMPARE(window->direction, QStringLiteral("R"));
}

void TestPlayTimers::mouseStaysWhileTheWindowIsInactive()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    const qint64 snacks = qint64(board->aSnacks.size());
    // With the window inactive, a held key neither moves the mouse from column 1 nor eats a snack.
    globals::activated = false;
    platform::keyState().press(124);
    window->runnerTimer_Action();
    QCOMPARE(board->getMouseColumn(), qint64(1));
    QCOMPARE(qint64(board->aSnacks.size()), snacks);
    // The cat hunts all the same.
    const qint64 catColumn = board->getCatColumn();
    window->hunterTimer_Action();
    // The cat counts as moved if either its column changed or it left row 3.
    QVERIFY(board->getCatColumn() != catColumn || board->getCatRow() != 3);
}

void TestPlayTimers::tapCountsAtTheNextTickOnly_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("moves");
    // A tap is a press and release between two ticks. Only a plain playing tick consumes it as a
    // move; every other row uses it up, or passes it over, before the final step.
    QTest::newRow("while playing") << "playing" << true;
    QTest::newRow("paused by the pause key") << "pause key" << false;
    QTest::newRow("paused, a tick between") << "paused tick" << false;
    QTest::newRow("in the level countdown") << "countdown" << false;
    QTest::newRow("in the catch sequence") << "catch" << false;
    QTest::newRow("behind a held key") << "held key" << false;
    QTest::newRow("in an inactive window") << "inactive" << false;
}

void TestPlayTimers::tapCountsAtTheNextTickOnly()
{
    QFETCH(QString, when);
    QFETCH(bool, moves);
    PlayBench bench({playtest::loopLevel()});
    // A draw always at the midpoint of its range keeps every random choice repeatable.
    bench.platform.random.fallback = [](qint64 low, qint64 high) { return (low + high) / 2; };
    wdwGame *window = bench.open();
    const auto board = window->game();
    platform::KeyState &keys = platform::keyState();
    // The key is pressed and let go before any tick, so only its tap is recorded, never a held
    // key.
    const auto tapDown = [&keys] {
        keys.press(125);
        keys.release(125);
    };
    const MazePosition crossing{5, 4}; // row, column: the middle crossing, open on all four sides
    board->setMouse(crossing);

    if (when == QLatin1String("playing")) {
        tapDown();
    } else if (when == QLatin1String("pause key")) {
        // Two space key events pause the game and unpause it around the tap.
        window->Event_KeyDown(QStringLiteral(" "), false);
        tapDown();
        window->Event_KeyDown(QStringLiteral(" "), false);
    } else if (when == QLatin1String("paused tick")) {
        globals::gamePaused = true;
        tapDown();
        window->runnerTimer_Action();
        globals::gamePaused = false;
    } else if (when == QLatin1String("countdown")) {
        globals::gamePaused = true;
        globals::newLevelCountDown = true;
        globals::pauseCountdown = 5;
        window->levelPauseTimer().setRunMode(Mode::Multiple);
        tapDown();
        // Six ticks run out a countdown that starts at 5, ending the pause before the final step.
        PlayBench::tick(window->levelPauseTimer(), 6);
    } else if (when == QLatin1String("catch")) {
        // The mouse sits just left of the cat, so the cat's step lands on it and starts the catch.
        board->setMouse({board->getCatRow(), board->getCatColumn() - 1});
        window->hunterTimer_Action();
        QCOMPARE(window->state, QStringLiteral("vanish"));
        tapDown();
        runCatchSequence(window);
        // One catch with mice to spare keeps the same window.
        QCOMPARE(bench.window(), window);
    } else if (when == QLatin1String("held key")) {
        // The step stops at the held up arrow and never tests the down arrow.
        keys.press(126);
        tapDown();
        window->runnerTimer_Action();
        // crossing[0] is the row: the mouse went up one row, so the held key took the step.
        QCOMPARE(board->getMouseRow(), crossing[0] - 1);
        keys.release(126);
    } else if (when == QLatin1String("inactive")) {
        globals::activated = false;
        tapDown();
        window->runnerTimer_Action();
        globals::activated = true;
    }
    QVERIFY(!globals::gamePaused);

    board->setMouse(crossing);
    window->runnerTimer_Action();
    // When the tap counts, the mouse goes down from row 5 to row 6. Otherwise it stays at row 5,
    // and the column never changes.
    QCOMPARE(board->getMouseRow(), crossing[0] + (moves ? 1 : 0));
    QCOMPARE(board->getMouseColumn(), crossing[1]);
}

void TestPlayTimers::stepWithoutAKeyStillEatsWhereTheMouseStands()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    const qsizetype snacks = qsizetype(board->aSnacks.size());
    const c_snack under = board->aSnacks.back();
    board->setMouse({under.row, under.column});
    window->runnerTimer_Action();
    QCOMPARE(qsizetype(board->aSnacks.size()), snacks - 1);
    // The score starts from 0, and this one snack brings it to 5.
    QCOMPARE(globals::gameScore, qint64(5));
    QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), (MazePosition{under.row, under.column}));
    // The mouse did not move, so no direction is recorded.
    QVERIFY(window->direction.isEmpty());
}

void TestPlayTimers::mouseStepSleepsOnlyThroughTicksThatChangeNothing_data()
{
    // Each row names a situation and says whether the mouse step's timer should count it as idle.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("idle");
    QTest::newRow("waiting for the first key") << "waiting" << true;
    QTest::newRow("an arrow held") << "arrow" << false;
    QTest::newRow("a tap of another key unused") << "tap" << false;
    QTest::newRow("the last step's direction shown") << "direction" << false;
    QTest::newRow("a snack where the mouse stands") << "snack" << false;
    QTest::newRow("no snack left") << "no snack" << false;
    QTest::newRow("a frame not yet asked for") << "stale frame" << false;
    QTest::newRow("paused, an arrow held") << "paused arrow" << true;
    QTest::newRow("paused, a tap unused") << "paused tap" << false;
    QTest::newRow("inactive, an arrow held") << "inactive arrow" << true;
    QTest::newRow("two players, the cat's key held") << "two players" << false;
    QTest::newRow("one player, the cat's key held") << "one player" << true;
}

void TestPlayTimers::mouseStepSleepsOnlyThroughTicksThatChangeNothing()
{
    // The mouse step's timer sleeps while its idle test holds: a tick then
    // must change nothing at all, and every tick that would change something
    // must keep it awake.
    QFETCH(QString, situation);
    QFETCH(bool, idle);
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    platform::KeyState &keys = platform::keyState();
    const auto is = [&situation](const char *name) { return situation == QLatin1String(name); };

    // What the board and the globals hold, then a frame asked for, then what
    // the player did since.
    if (is("snack")) {
        const c_snack under = board->aSnacks.back();
        board->setMouse({under.row, under.column});
    }
    if (is("no snack"))
        board->aSnacks.clear();
    if (is("paused arrow") || is("paused tap"))
        globals::gamePaused = true;
    if (is("inactive arrow"))
        globals::activated = false;
    if (is("two players"))
        globals::singlePlayer = false;
    // This tick paints the current board. A cat moved by hand afterwards makes the frame stale,
    // which the next step must notice.
    window->gameTimer().fire();
    QVERIFY(window->gameTimer().isIdle());
    if (is("arrow") || is("paused arrow") || is("inactive arrow")) {
        keys.press(124);
        // Forgetting taps leaves the key only held, as if it had been pressed before an earlier
        // tick.
        keys.forgetTaps(); // held since an earlier tick
    }
    if (is("tap") || is("paused tap")) {
        keys.press(35); // the pause key's letter, pressed and let go
        keys.release(35);
    }
    if (is("direction"))
        window->direction = QStringLiteral("L");
    if (is("stale frame"))
        board->setCat({board->getCatRow(), board->getCatColumn() - 1}); // moved by hand, not yet shown
    if (is("two players") || is("one player")) {
        // The key code of "S" is looked up through getkeyCode. It keeps the mouse step awake only
        // when two players are playing.
        keys.press(int(TrevioModules::getkeyCode(QStringLiteral("S"))));
        keys.forgetTaps();
    }

    // The idle test is checked first and then set against what a real tick does below.
    QCOMPARE(window->runnerTimer().isIdle(), idle);

    // This holds everything a mouse tick could change, including the pending taps and whether the
    // shown frame is current.
    struct Seen {
        MazePosition mouse, cat;
        QString direction;
        qint64 score, level;
        std::size_t snacks;
        bool taps, frameCurrent, closed;
        bool operator==(const Seen &) const = default;
    };
    const auto seen = [&] {
        const bool closed = window->isClosed();
        return Seen{{board->getMouseRow(), board->getMouseColumn()},
                    {board->getCatRow(), board->getCatColumn()},
                    window->direction,
                    globals::gameScore,
                    globals::gameLevel,
                    board->aSnacks.size(),
                    keys.hasTaps(),
                    closed || window->gameTimer().isIdle(),
                    closed};
    };
    const Seen before = seen();
    window->runnerTimer_Action();
    // An idle tick changes nothing; each busy situation above is one a tick
    // does change.
    QCOMPARE(seen() == before, idle);
}

void TestPlayTimers::firstMouseStepAfterAKeyFallsOnTheBoundaryOfTheLastStep()
{
    // The mouse step really runs on the event loop here, asleep while no key
    // is held. A key wakes it at the next boundary of its period counted from
    // its last tick, not a whole period after the key.
    PlayBench bench({playtest::corridorLevel()});
    platform::GameTimer::setRealTimersEnabled(true);
    wdwGame *window = bench.open();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const auto board = window->game();
    platform::GameTimer &step = window->runnerTimer();
    // The period is set before the first step is awaited, so the boundaries are counted in 600 ms
    // steps.
    const int period = 600; // a slow mouse: room for a late wake-up on a busy machine
    step.setPeriod(period);
    QVERIFY(step.isRunning() && !step.isDozing());
    // Watched a millisecond at a time (pumping events, as the game loop does).
    QElapsedTimer clock;
    clock.start();
    // The lambda polls once a millisecond, for at most 5000 ms from the call, and returns the last
    // result of the test.
    const auto waitFor = [&clock](const std::function<bool()> &done) {
        const qint64 giveUp = clock.elapsed() + 5000;
        while (!done() && clock.elapsed() < giveUp)
            QTest::qWait(1);
        return done();
    };
    // The first step finds nothing to do and the timer falls asleep at once:
    // that tick is the last one.
    QVERIFY(waitFor([&step] { return step.isDozing(); }));
    const qint64 lastTick = clock.elapsed();
    // This is the time since the last tick, reduced modulo the period.
    const auto phase = [&] { return (clock.elapsed() - lastTick) % period; };

    // The arrow goes down late in a period (of any period: the boundaries
    // stay where they were while the timer sleeps).
    QVERIFY(waitFor([&] { return phase() >= period * 5 / 8 && phase() <= period * 13 / 16; }));
    const qint64 column = board->getMouseColumn();
    const qint64 key = clock.elapsed();
    QTest::keyPress(window, Qt::Key_Right);
    QVERIFY(waitFor([&] { return board->getMouseColumn() != column; }));
    const qint64 moved = clock.elapsed();
    QTest::keyRelease(window, Qt::Key_Right);
    QCOMPARE(board->getMouseColumn(), column + 1);

    // This is the first boundary after the key. For example, lastTick 1000 and key 2900 give
    // (1900/600 + 1) * 600 = 2400, so the boundary is 3400.
    const qint64 boundary = lastTick + ((key - lastTick) / period + 1) * period;
    const QString seen = QStringLiteral("last step %1, key %2, next boundary %3, step %4 ms")
                             .arg(lastTick)
                             .arg(key)
                             .arg(boundary)
                             .arg(moved);
    // On the boundary, not at the key (the mouse step may come 5 % early, to
    // share a wake-up with the cat's step, and the last tick was seen a little
    // after it came)...
    QVERIFY2(moved >= boundary - period / 10, qPrintable(seen));
    // ...and well under a period after the key: a whole period counted from
    // the key would be 570 ms at the least.
    QVERIFY2(moved - key < period * 3 / 4, qPrintable(seen));
}

void TestPlayTimers::catOfTheLongestPeriodStaysPut()
{
    // A level whose cat period is 2^32 ms, played on the real timers: the cat
    // waits the longest period a timer runs, not 0 ms, so it stays where it
    // started while the mouse runs along the corridor.
    playtest::Level level = playtest::corridorLevel();
    // 2^32 does not fit in an int, and its low 32 bits are all zero.
    level.hunterSpeed = qint64(1) << 32;
    PlayBench bench({level});
    platform::GameTimer::setRealTimersEnabled(true);
    wdwGame *window = bench.open();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const auto board = window->game();
    const MazePosition catStart{board->getCatRow(), board->getCatColumn()};
    const qint64 mouseStart = board->getMouseColumn();

    QTest::keyPress(window, Qt::Key_Right);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
    // 2147483647 is the largest int, the value the cat's period is held at.
    QCOMPARE(window->hunterTimer().period(), 2147483647);
    // The test waits up to 5000 ms for the mouse to cover four cells while the right arrow stays
    // held.
    QTRY_VERIFY_WITH_TIMEOUT(board->getMouseColumn() >= mouseStart + 4, 5000);
    QTest::keyRelease(window, Qt::Key_Right);
    QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}), catStart);
    // Mice are left and no catch sequence runs.
    QVERIFY(globals::gameMices > 0 && window->state.isEmpty());
}

void TestPlayTimers::catStepHuntsAndBlinksThePaw()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    const bool paw = globals::showPaw;
    window->hunterTimer_Action();
    // The cat starts at column 9 of row 3 (see the held-cat case), so one step brings it to column
    // 8.
    QCOMPARE(board->getCatRow(), qint64(3));
    QCOMPARE(board->getCatColumn(), qint64(8)); // straight along the corridor
    QCOMPARE(globals::showPaw, !paw);
    // Pausing the game stops both the cat's step and the paw's blink.
    globals::gamePaused = true;
    window->hunterTimer_Action();
    QCOMPARE(board->getCatColumn(), qint64(8));
    QCOMPARE(globals::showPaw, !paw);
}

void TestPlayTimers::heldCatStillBlinksThePaw()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // pauseHunter holds the cat on its start cell but, unlike a pause, still lets the paw blink.
    globals::pauseHunter = true;
    const bool paw = globals::showPaw;
    window->hunterTimer_Action();
    QCOMPARE(window->game()->getCatColumn(), qint64(9));
    QCOMPARE(globals::showPaw, !paw);
}

void TestPlayTimers::countdownEndsOnTheSixthTick()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    globals::gamePaused = true;
    globals::newLevelCountDown = true;
    // A countdown of 5 reaches 0 after five ticks and is still paused. The tick that finds 0 ends
    // the pause and stops the timer.
    globals::pauseCountdown = 5;
    window->levelPauseTimer().setPeriod(100);
    window->levelPauseTimer().setRunMode(Mode::Multiple);
    PlayBench::tick(window->levelPauseTimer(), 5);
    QVERIFY(globals::gamePaused);
    QCOMPARE(globals::pauseCountdown, qint64(0));
    PlayBench::tick(window->levelPauseTimer());
    QVERIFY(!globals::gamePaused);
    QVERIFY(!globals::newLevelCountDown);
    QCOMPARE(window->levelPauseTimer().runMode(), Mode::Off);
}

void TestPlayTimers::speedBoostEndRestoresTheNormalPeriod()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // 73 stands for a boosted period. The effect timer's action puts back the period from
    // globals::gameMiceSpeed.
    window->runnerTimer().setPeriod(73);
    globals::gameMiceSpeed = 100;
    window->runnerEffectTimer_Action();
    QCOMPARE(window->runnerTimer().period(), 100);
}

void TestPlayTimers::levelEndsOneStepAfterTheLastSnack()
{
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    // Leave one snack, right of the mouse.
    board->aSnacks.erase(board->aSnacks.begin() + 1, board->aSnacks.end());
    const c_snack last = board->aSnacks.front();
    board->setMouse({last.row, last.column});
    // Eating the last snack does not change the level yet; it starts the single-shot level pause.
    window->runnerTimer_Action();
    QVERIFY(board->aSnacks.empty());
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(window->levelPauseTimer().runMode(), Mode::Single);
    PlayBench::tick(window->levelPauseTimer());
    // After the pause, this step finds no snack left and moves on to level 2 in a new window,
    // closing this one.
    window->runnerTimer_Action(); // the next step finds no snack: level 2
    QCOMPARE(globals::gameLevel, qint64(2));
    QCOMPARE(globals::gameMices, qint64(4));
    QVERIFY(window->isClosed());
    wdwGame *next = bench.window();
    QVERIFY(next != window);
    // The new level opens paused, with a countdown of 5 ticked every 100 ms, as in the countdown
    // case.
    QCOMPARE(next->levelPauseTimer().runMode(), Mode::Multiple);
    QCOMPARE(next->levelPauseTimer().period(), 100);
    QVERIFY(globals::gamePaused);
    QCOMPARE(globals::pauseCountdown, qint64(5));
}

void TestPlayTimers::lastLevelClosesThePlayWindow()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // There is only one level, so finishing it closes the play window and opens no other.
    window->game()->aSnacks.clear();
    window->runnerTimer_Action();
    QVERIFY(window->isClosed());
    QCOMPARE(wdwGame::openWindow(), nullptr);
    QVERIFY(!globals::wdwGameIsOpen);
}

void TestPlayTimers::catchSequenceLosesOneMouseAndResumes()
{
    PlayBench bench({playtest::loopLevel()});
    bench.platform.random.fallback = [](qint64 low, qint64 high) { return (low + high) / 2; };
    wdwGame *window = bench.open();
    const auto board = window->game();
    board->setMouse({board->getCatRow(), board->getCatColumn() - 1});
    // The catch sets the state to "vanish", pauses the game and starts the full effect timer,
    // which steps the sequence from state to state.
    window->hunterTimer_Action(); // the cat steps onto the mouse
    QCOMPARE(window->state, QStringLiteral("vanish"));
    QVERIFY(globals::gamePaused);
    QCOMPARE(window->magicEffectFullTimer().runMode(), Mode::Multiple);
    const qint64 catRow = board->getCatRow();
    const qint64 catColumn = board->getCatColumn();

    // The first full step plays the catch sound and hands the animation over to the frame timer,
    // which runs over 14 frames.
    window->magicEffectFullTimer_Action();
    QCOMPARE(bench.platform.sound.played.size(), 1);
    QVERIFY(bench.platform.sound.played.first().endsWith(QStringLiteral("mixkit-arcade-retro-game-over-213.wav")));
    QCOMPARE(window->magicEffectFullTimer().runMode(), Mode::Off);
    QCOMPARE(window->magicEffectTimer().runMode(), Mode::Multiple);
    QCOMPARE(globals::magicEffectFrames.size(), 14);

    // Thirteen ticks reach frame index 13 while the mouse is still vanishing. The fourteenth ends
    // the vanish and moves on to "newLocation".
    PlayBench::tick(window->magicEffectTimer(), 13);
    QVERIFY(window->vanishEffect);
    QCOMPARE(globals::magicEffectFrameIndex, qint64(13));
    PlayBench::tick(window->magicEffectTimer());
    QVERIFY(!window->vanishEffect);
    QCOMPARE(window->state, QStringLiteral("newLocation"));

    // Relocating moves only the mouse off the catch cell, because the original look leaves the cat
    // where it is.
    window->magicEffectFullTimer_Action(); // relocation
    QCOMPARE(window->state, QStringLiteral("show"));
    QCOMPARE(board->getCatRow(), catRow); // the original look keeps the cat
    QCOMPARE(board->getCatColumn(), catColumn);
    QVERIFY(board->getMouseRow() != catRow || board->getMouseColumn() != catColumn);
    window->magicEffectFullTimer_Action(); // show
    // The count drops from 3 to 2 once the mouse is shown again.
    QCOMPARE(globals::gameMices, qint64(2));
    // Fourteen more frame ticks finish the appearing animation and reach "unpause", and the next
    // full step resumes play.
    PlayBench::tick(window->magicEffectTimer(), 14);
    QCOMPARE(window->state, QStringLiteral("unpause"));
    window->magicEffectFullTimer_Action();
    QVERIFY(!globals::gamePaused);
    QCOMPARE(window->magicEffectFullTimer().runMode(), Mode::Off);
    QVERIFY(bench.platform.messages.texts.isEmpty());
}

void TestPlayTimers::threeCatchesEndTheGame_data()
{
    QTest::addColumn<QString>("look");
    // Only the modern look moves the cat when the mouse is relocated.
    QTest::addColumn<bool>("catMoves");
    QTest::newRow("original") << "original" << false;
    QTest::newRow("modern") << "modern" << true;
    QTest::newRow("custom") << "custom" << false;
}

void TestPlayTimers::threeCatchesEndTheGame()
{
    QFETCH(QString, look);
    QFETCH(bool, catMoves);
    PlayBench bench({playtest::loopLevel(), playtest::corridorLevel()}, QStringLiteral("easy"), look);
    // Random draws that walk through their ranges.
    bench.platform.random.fallback = [n = qint64(0)](qint64 low, qint64 high) mutable {
        return low + (n++ * 7) % (high - low + 1);
    };
    globals::gameLevel = 2;
    globals::gameScore = 70;
    wdwGame *window = bench.open();
    QStringList gameOver;
    // This runs when the game-over message shows. It paints a frame then, and at that moment no
    // mouse may be drawn.
    bench.platform.messages.onShow = [&](const QString &text) {
        gameOver << text;
        // The frame behind the message: no mouse is left to draw.
        RecordingSurface frame;
        window->myCanvas_Paint(frame);
        RecordingSurface mouse;
        window->game()->myMouse->draw(mouse);
        QCOMPARE(indexOfDrawing(frame, mouse), qsizetype(-1));
    };
    window->hunterTimer().setRunMode(Mode::Multiple);
    const auto board = window->game();
    for (int round = 1; round <= 3; ++round) {
        board->setMouse(cellBesideTheCat(*board));
        // The hold is lifted before each catch step, so the cat can step onto the mouse.
        globals::pauseHunter = false;
        window->hunterTimer_Action();
        QCOMPARE(window->state, QStringLiteral("vanish"));
        const MazePosition caught{board->getCatRow(), board->getCatColumn()};
        QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), caught);
        globals::pauseHunter = true; // the sequence leaves the hold alone
        // Keys during the sequence move nothing.
        platform::keyState().press(124);
        window->runnerTimer_Action();
        platform::keyState().release(124);
        // The "p" key is reported as handled, yet during the sequence it leaves the hold set.
        QVERIFY(window->Event_KeyDown(QStringLiteral("p"), false));
        QVERIFY(globals::pauseHunter);

        window->magicEffectFullTimer().fire(); // vanish: at the cell of the catch
        QCOMPARE((MazePosition{board->myMouse->magicEffectRow, board->myMouse->magicEffectColumn}), caught);
        // One catch sound is played per round.
        QCOMPARE(bench.platform.sound.played.size(), round);
        // Frame ticks run until the vanish animation hands over to the next state.
        while (window->state == QLatin1String("vanish"))
            window->magicEffectTimer().fire();
        window->magicEffectFullTimer().fire(); // new location
        QVERIFY((MazePosition{board->getMouseRow(), board->getMouseColumn()}) != caught);
        QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}) != caught, catMoves);
        if (round < 3) {
            QCOMPARE(window->state, QStringLiteral("show"));
            window->magicEffectFullTimer().fire(); // show: at the new cell, one mouse fewer
            QCOMPARE((MazePosition{board->myMouse->magicEffectRow, board->myMouse->magicEffectColumn}),
                     (MazePosition{board->getMouseRow(), board->getMouseColumn()}));
            // The first two rounds leave 2 and then 1 mice.
            QCOMPARE(globals::gameMices, qint64(3 - round));
            runCatchSequence(window);
            QCOMPARE(window->state, QStringLiteral("unpause"));
            QVERIFY(!globals::gamePaused);
            QCOMPARE(window->magicEffectTimer().runMode(), Mode::Off);
            QCOMPARE(window->magicEffectFullTimer().runMode(), Mode::Off);
            QVERIFY(gameOver.isEmpty());
        } else {
            // The third catch goes straight to "gameover" with no mice left, and the rest of the
            // sequence shows the message and starts a new game.
            QCOMPARE(window->state, QStringLiteral("gameover"));
            QCOMPARE(globals::gameMices, qint64(0));
            runCatchSequence(window);
        }
    }
    // The message shows exactly once, on the third round.
    QCOMPARE(gameOver, QStringList{QStringLiteral("Game Over! No more mice left.")});
    QVERIFY(window->isClosed());
    wdwGame *fresh = bench.window();
    QVERIFY(fresh != window);
    // A new game starts at level 1 with 3 mice and a score of 0, in a new window with the cat's
    // timer Off.
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(globals::gameMices, qint64(3));
    QCOMPARE(globals::gameScore, qint64(0));
    QVERIFY(!globals::gamePaused);
    QVERIFY(globals::pauseHunter); // a new game keeps the hold
    QVERIFY(fresh->state.isEmpty());
    QCOMPARE(fresh->hunterTimer().runMode(), Mode::Off);
    QCOMPARE(fresh->magicEffectFullTimer().runMode(), Mode::Off);
}

void TestPlayTimers::lastMouseEndsTheGameAndStartsAgain()
{
    PlayBench bench({playtest::loopLevel(), playtest::corridorLevel()});
    bench.platform.random.fallback = [](qint64 low, qint64 high) { return (low + high) / 2; };
    globals::gameLevel = 2;
    wdwGame *window = bench.open();
    globals::gameMices = 1;
    globals::gameScore = 120;
    // Starting at "newLocation" with one mouse skips the vanish: the first step takes the last
    // mouse and sets "gameover".
    window->state = QStringLiteral("newLocation");
    window->magicEffectFullTimer_Action();
    QCOMPARE(window->state, QStringLiteral("gameover"));
    QCOMPARE(globals::gameMices, qint64(0));
    // The "gameover" step shows the message, plays the losing sound, closes the window and resets
    // the game.
    window->magicEffectFullTimer_Action();
    QCOMPARE(bench.platform.messages.texts, QStringList{QStringLiteral("Game Over! No more mice left.")});
    QVERIFY(bench.platform.sound.played.last().endsWith(QStringLiteral("mixkit-player-losing-or-failing-2042.wav")));
    QVERIFY(window->isClosed());
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(globals::gameMices, qint64(3));
    QCOMPARE(globals::gameScore, qint64(0));
    QVERIFY(!globals::gamePaused);
    QVERIFY(bench.window() != window);
}

void TestPlayTimers::missingSoundsDoNotStopTheSequence()
{
    PlayBench bench({playtest::loopLevel()});
    bench.platform.random.fallback = [n = qint64(0)](qint64 low, qint64 high) mutable {
        return low + (n++ * 7) % (high - low + 1);
    };
    QDir resources(bench.platform.resourcesFolder());
    // Every .wav file is removed from the resources folder before the window opens.
    for (const QString &sound : resources.entryList({QStringLiteral("*.wav")}, QDir::Files))
        QVERIFY(resources.remove(sound));
    wdwGame *window = bench.open();
    const auto board = window->game();
    board->setMouse(cellBesideTheCat(*board));
    window->hunterTimer_Action();
    runCatchSequence(window);
    QCOMPARE(window->state, QStringLiteral("unpause"));
    QVERIFY(!globals::gamePaused);
    QCOMPARE(globals::gameMices, qint64(2));
    // With the sound files gone, the sequence still runs to "unpause" and nothing is recorded as
    // played.
    QVERIFY(bench.platform.sound.played.isEmpty());
    // The last mouse: the game still ends and starts again.
    globals::gameMices = 1;
    board->setMouse(cellBesideTheCat(*board));
    window->hunterTimer_Action();
    runCatchSequence(window);
    QVERIFY(window->isClosed());
    QCOMPARE(bench.platform.messages.texts, QStringList{QStringLiteral("Game Over! No more mice left.")});
    QCOMPARE(globals::gameMices, qint64(3));
}

QTEST_MAIN(TestPlayTimers)
#include "test_play_timers.moc"
