/*
 * Qt Test suite for the platform layer. It covers GameTimer run modes, dozing and boundary-aligned
 * waking; KeyState tracking of held keys, taps and auto-repeat, and its Qt key mapping; the error
 * guard; the test doubles that redirect folders and script random numbers; and the game log
 * category's filter rules. setRealTimersEnabled is static, so timer tests that drive fire() by
 * hand switch real timers off first and back on at the end, keeping later tests on real timers.
 * Tests that rely on real timers poll the event loop with QTRY timeouts, then wait a little longer
 * to show that no extra tick comes. Each data-driven test pairs a _data method that fills rows
 * with a test method that reads them through QFETCH.
 */
#include "platform/errors.h"
#include "platform/gamelog.h"
#include "platform/guard.h"
#include "platform/keystate.h"
#include "platform/lineend.h"
#include "platform/testing/doubles.h"
#include "platform/timer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using platform::GameTimer;

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void singleTimerFiresOnceThenIsOff();
    void multipleTimerKeepsRunning();
    void timerStoppedForGoodNeverRestarts();
    void realTimerFiresOnTheEventLoop();
    void dozingTimerSleepsWhileIdleAndWakesForWork();
    void wokenTimerTicksAtTheNextBoundaryOfItsLastTick_data();
    void wokenTimerTicksAtTheNextBoundaryOfItsLastTick();
    void nextBoundaryCountsFromTheLastTick_data();
    void nextBoundaryCountsFromTheLastTick();
    void heldKeyIsDownUntilReleased();
    void tapBetweenPollsCountsOnce();
    void autoRepeatIsIgnoredAndClearForgetsAll();
    void autoRepeatPressHoldsAKeyHeldThroughAClear();
    void forgottenTapsNoLongerCountButHeldKeysDo();
    void qtKeysMapToKeyCodes_data();
    void qtKeysMapToKeyCodes();
    void guardShowsErrorsAndKeepsGoing();
    void testPlatformPointsFoldersAtTemporaryOnes();
    void scriptedRandomClampsToTheRange();
    void gameDebugLinesFollowTheFlagAndTheRules_data();
    void gameDebugLinesFollowTheFlagAndTheRules();
};

void TestPlatform::singleTimerFiresOnceThenIsOff()
{
    // With real timers off, only the explicit fire() below runs the action, so the count is exact;
    // a Single timer then turns itself Off.
    GameTimer::setRealTimersEnabled(false);
    GameTimer timer;
    int fired = 0;
    timer.setAction([&] { ++fired; });
    timer.setRunMode(GameTimer::RunMode::Single);
    QVERIFY(timer.isRunning());
    timer.fire();
    QCOMPARE(fired, 1);
    QCOMPARE(timer.runMode(), GameTimer::RunMode::Off);
    GameTimer::setRealTimersEnabled(true);
}

void TestPlatform::multipleTimerKeepsRunning()
{
    GameTimer::setRealTimersEnabled(false);
    GameTimer timer;
    int fired = 0;
    timer.setAction([&] { ++fired; });
    timer.setRunMode(GameTimer::RunMode::Multiple);
    timer.fire();
    timer.fire();
    QCOMPARE(fired, 2);
    QCOMPARE(timer.runMode(), GameTimer::RunMode::Multiple);
    GameTimer::setRealTimersEnabled(true);
}

void TestPlatform::timerStoppedForGoodNeverRestarts()
{
    // Real timers stay on here with a 1 ms period, so the 20 ms wait would give many ticks if
    // stopForGood did not hold; the later setRunMode and fire() show that nothing revives it.
    GameTimer timer;
    int fired = 0;
    timer.setAction([&] { ++fired; });
    timer.setPeriod(1);
    timer.setRunMode(GameTimer::RunMode::Multiple);
    timer.stopForGood();
    timer.setRunMode(GameTimer::RunMode::Multiple);
    QVERIFY(!timer.isRunning());
    QTest::qWait(20);
    timer.fire();
    QCOMPARE(fired, 0);
}

void TestPlatform::realTimerFiresOnTheEventLoop()
{
    GameTimer timer;
    int fired = 0;
    timer.setAction([&] { ++fired; });
    timer.setPeriod(5);
    timer.setRunMode(GameTimer::RunMode::Single);
    // QTRY spins the event loop for up to 2000 ms until the first tick; the extra 30 ms, six
    // periods, shows that a Single timer ticks only once.
    QTRY_COMPARE_WITH_TIMEOUT(fired, 1, 2000);
    QTest::qWait(30);
    QCOMPARE(fired, 1);
    QVERIFY(!timer.isRunning());
}

void TestPlatform::dozingTimerSleepsWhileIdleAndWakesForWork()
{
    GameTimer timer;
    bool idle = true;
    int fired = 0;
    // After a tick, the timer asks this test whether work remains; while it returns true, a
    // Multiple timer dozes instead of ticking, yet keeps its run mode.
    timer.setIdleTest([&] { return idle; });
    // Each tick does its work; the third leaves none behind.
    timer.setAction([&] {
        ++fired;
        if (fired >= 3)
            idle = true;
    });
    timer.setPeriod(5);
    timer.setRunMode(GameTimer::RunMode::Multiple);

    // The first tick comes as always, then the timer sleeps.
    QTRY_COMPARE_WITH_TIMEOUT(fired, 1, 2000);
    QTest::qWait(50);
    QCOMPARE(fired, 1);
    QVERIFY(timer.isDozing());
    QCOMPARE(timer.runMode(), GameTimer::RunMode::Multiple);

    // A handler gives it work: it ticks again until the work is done.
    QTimer::singleShot(0, [&] { idle = false; });
    QTRY_COMPARE_WITH_TIMEOUT(fired, 3, 2000);
    QTest::qWait(50);
    QCOMPARE(fired, 3);
    QVERIFY(timer.isDozing());

    // Switched off, it neither ticks nor wakes.
    timer.setRunMode(GameTimer::RunMode::Off);
    QVERIFY(!timer.isDozing());
    idle = false;
    QTest::qWait(30);
    QCOMPARE(fired, 3);
}

void TestPlatform::wokenTimerTicksAtTheNextBoundaryOfItsLastTick_data()
{
    QTest::addColumn<bool>("coarse");
    QTest::addColumn<int>("wakeAfter"); // ms from the last tick to the work
    // A period of 400 ms; the work comes 100 ms before a boundary, so the
    // boundary is well apart from a whole period after the work.
    QTest::newRow("late in the first period") << false << 300;
    QTest::newRow("late in a later period") << false << 1100;
    QTest::newRow("coarse, late in a later period") << true << 1100;
}

void TestPlatform::wokenTimerTicksAtTheNextBoundaryOfItsLastTick()
{
    QFETCH(bool, coarse);
    QFETCH(int, wakeAfter);
    const int period = 400;
    QElapsedTimer clock;
    clock.start();
    QList<qint64> ticks;
    qint64 work = -1;
    bool idle = true;

    GameTimer timer;
    timer.setIdleTest([&] { return idle; });
    timer.setAction([&] {
        ticks.append(clock.elapsed());
        idle = true; // each tick does all the work there is
        if (ticks.size() == 1) {
            // Only the first tick schedules the work, on a precise timer so the wakeAfter delay is
            // kept closely; the second tick is the woken one the test measures.
            QTimer::singleShot(wakeAfter, Qt::PreciseTimer, &timer, [&] {
                work = clock.elapsed();
                idle = false;
            });
        }
    });
    timer.setCoarse(coarse);
    timer.setPeriod(period);
    timer.setRunMode(GameTimer::RunMode::Multiple);

    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() == 2, 10000);
    QVERIFY(work >= 0);
    const qint64 lastTick = ticks.at(0);
    const qint64 woken = ticks.at(1);
    // The boundary after the work, counted from the last tick in whole periods.
    const qint64 boundary = lastTick + ((work - lastTick) / period + 1) * period;
    const QString seen = QStringLiteral("last tick %1, work %2, woken tick %3 ms").arg(lastTick).arg(work).arg(woken);
    // Never before that boundary (a coarse timer may come 5 % early)...
    QVERIFY2(woken >= boundary - (coarse ? period / 20 : 0) - 3, qPrintable(seen));
    // ...and well under a period after the work (a whole period counted from
    // the work would be 380 ms at the least, even coarse). The margins leave
    // room for a late wake-up on a busy machine.
    QVERIFY2(woken - work < period * 3 / 4, qPrintable(seen));
    // With period 400, the woken tick must come less than 200 ms after the boundary.
    QVERIFY2(woken < boundary + period / 2, qPrintable(seen));
}

void TestPlatform::nextBoundaryCountsFromTheLastTick_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("wait");
    // The expected wait is the period minus elapsed modulo the period, so sitting exactly on a
    // boundary waits a whole period.
    QTest::newRow("at the tick") << qint64(0) << 20 << 20;
    QTest::newRow("just after a boundary") << qint64(41) << 20 << 19;
    QTest::newRow("just before one") << qint64(59) << 20 << 1;
    QTest::newRow("on one") << qint64(60) << 20 << 20;
    // 100007 mod 20 = 7, so the wait is 20 - 7 = 13, however many periods have passed.
    QTest::newRow("after a long sleep") << qint64(100007) << 20 << 13;
    // A negative elapsed time, from a clock read before the last tick, waits one whole period.
    QTest::newRow("clock before the start") << qint64(-3) << 20 << 20;
    // With no period there is nothing to wait for, so the result is 0.
    QTest::newRow("no period") << qint64(7) << 0 << 0;
}

void TestPlatform::nextBoundaryCountsFromTheLastTick()
{
    QFETCH(qint64, elapsed);
    QFETCH(int, period);
    QFETCH(int, wait);
    QCOMPARE(GameTimer::untilNextBoundary(elapsed, period), wait);
}

void TestPlatform::heldKeyIsDownUntilReleased()
{
    platform::KeyState keys;
    // 126 is the code for Qt::Key_Up in the mapping table below.
    keys.press(126);
    QVERIFY(keys.isKeyDown(126));
    QVERIFY(keys.isKeyDown(126));
    QVERIFY(!keys.isKeyDown(125));
    keys.release(126);
    QVERIFY(!keys.isKeyDown(126));
}

void TestPlatform::tapBetweenPollsCountsOnce()
{
    platform::KeyState keys;
    keys.press(34);
    keys.release(34);
    // A press and release that both land between two polls still reads as down once on the next
    // poll, then as up.
    QVERIFY(keys.isKeyDown(34));
    QVERIFY(!keys.isKeyDown(34));
}

void TestPlatform::autoRepeatIsIgnoredAndClearForgetsAll()
{
    platform::KeyState keys;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // The final true marks the event as auto-repeat; KeyState ignores such a release, so Left,
    // code 123, stays down.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
    keys.keyPressed(press);
    keys.keyReleased(repeatRelease);
    QVERIFY(keys.isKeyDown(123));
    keys.press(124);
    // clear drops held keys as well as taps, so both codes read as up afterwards.
    keys.clear();
    QVERIFY(!keys.isKeyDown(123));
    QVERIFY(!keys.isKeyDown(124));
}

void TestPlatform::autoRepeatPressHoldsAKeyHeldThroughAClear()
{
    platform::KeyState keys;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    keys.keyPressed(press);
    keys.clear(); // a new play window starts while the key stays down
    // After a clear, an auto-repeat press marks Left as held again, since the key never went up.
    keys.keyPressed(repeatPress);
    QVERIFY(keys.isKeyDown(123));
    keys.keyPressed(repeatPress);
    // forgetTaps leaves a held key down; only a real release clears it.
    keys.forgetTaps();
    QVERIFY(keys.isKeyDown(123)); // held, not tapped
    keys.keyReleased(release);
    QVERIFY(!keys.isKeyDown(123));
}

void TestPlatform::forgottenTapsNoLongerCountButHeldKeysDo()
{
    platform::KeyState keys;
    keys.press(34);
    keys.release(34);
    keys.press(126);
    // The finished tap on 34 is dropped, while 126, still held, keeps reading as down.
    keys.forgetTaps();
    QVERIFY(!keys.isKeyDown(34));
    QVERIFY(keys.isKeyDown(126));
    // A new tap after the forgetting counts again, once.
    keys.press(34);
    keys.release(34);
    QVERIFY(keys.isKeyDown(34));
    QVERIFY(!keys.isKeyDown(34));
}

void TestPlatform::qtKeysMapToKeyCodes_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("code");
    QTest::newRow("up") << int(Qt::Key_Up) << 126;
    QTest::newRow("right") << int(Qt::Key_Right) << 124;
    QTest::newRow("down") << int(Qt::Key_Down) << 125;
    QTest::newRow("left") << int(Qt::Key_Left) << 123;
    QTest::newRow("I") << int(Qt::Key_I) << 34;
    QTest::newRow("J") << int(Qt::Key_J) << 38;
    QTest::newRow("K") << int(Qt::Key_K) << 40;
    QTest::newRow("L") << int(Qt::Key_L) << 37;
    QTest::newRow("W") << int(Qt::Key_W) << 13;
    QTest::newRow("A") << int(Qt::Key_A) << 0;
    QTest::newRow("S") << int(Qt::Key_S) << 1;
    QTest::newRow("D") << int(Qt::Key_D) << 2;
    QTest::newRow("space") << int(Qt::Key_Space) << 49;
    // A Qt key with no entry in the mapping gives -1.
    QTest::newRow("unknown") << int(Qt::Key_Launch0) << -1;
}

void TestPlatform::qtKeysMapToKeyCodes()
{
    QFETCH(int, qtKey);
    QFETCH(int, code);
    QCOMPARE(platform::KeyState::keyCodeOf(qtKey), code);
}

void TestPlatform::guardShowsErrorsAndKeepsGoing()
{
    // While this object lives, the platform calls go to fakes, and guarded reports its errors into
    // messages.texts.
    platform::testing::TestPlatform fakes;
    // guarded returns false when the callable throws a PurrowError and records the error's text; a
    // callable that returns normally gives true and adds no message.
    QVERIFY(!platform::guarded([] { throw PurrowError(QStringLiteral("c_queue is empty")); }));
    QVERIFY(platform::guarded([] {}));
    QCOMPARE(fakes.messages.texts, QStringList{QStringLiteral("c_queue is empty")});
}

void TestPlatform::testPlatformPointsFoldersAtTemporaryOnes()
{
    QString userFolder;
    {
        // The fakes live only in this inner block, so the checks after it show that their folders
        // are no longer in use.
        platform::testing::TestPlatform fakes;
        userFolder = platform::userFolder();
        QVERIFY(userFolder.startsWith(fakes.appDataFolder()));
        QVERIFY(userFolder.endsWith(QStringLiteral("/com.example.purrow")));
        QVERIFY(QDir(platform::documentsFolder()).exists());
    }
    // Once the fakes are gone, userFolder no longer points inside their temporary folder.
    QVERIFY(platform::userFolder() != userFolder);
    // lineEnd must return the same text as the kLineEnd constant.
    QCOMPARE(platform::lineEnd(), QString::fromLatin1(platform::kLineEnd));
}

void TestPlatform::scriptedRandomClampsToTheRange()
{
    platform::testing::ScriptedRandom random;
    // Scripted integers are handed out in order and clamped into the range: 7 becomes 5 and -3
    // becomes 0; once the script is used up, the test expects the range's lower bound, here 2.
    random.integers = {7, -3};
    QCOMPARE(random.inRange(0, 5), 5);
    QCOMPARE(random.inRange(0, 5), 0);
    QCOMPARE(random.inRange(2, 5), 2);
}

void TestPlatform::gameDebugLinesFollowTheFlagAndTheRules_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("on");
    // The tests link the developer flag on, as a developer build does.
    QTest::newRow("no rules: on with the developer flag") << QString() << true;
    QTest::newRow("turned off") << QStringLiteral("purrow.debug=false") << false;
}

void TestPlatform::gameDebugLinesFollowTheFlagAndTheRules()
{
    QFETCH(QString, rules);
    QFETCH(bool, on);
    // The scope guard resets the filter rules even when a failed QCOMPARE returns early, so rules
    // set by one row never reach other rows or tests.
    const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    QLoggingCategory::setFilterRules(rules);
    // An empty rule string leaves the developer flag in charge; the rule purrow.debug=false turns
    // debug lines off.
    QCOMPARE(gameLog().isDebugEnabled(), on);
    // Only the game's debug lines: its warnings always show.
    QVERIFY(gameLog().isWarningEnabled());
}

// QTEST_MAIN builds the application and runs each private slot as a test; the moc include is
// needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
