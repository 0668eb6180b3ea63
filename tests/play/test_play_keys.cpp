// The play window: the key handler, real key events and the debug keys.

#include "core/c_game.h"
#include "core/globals.h"
#include "platform/developer.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "support/playfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

using playtest::PlayBench;
using Mode = platform::GameTimer::RunMode;

// Each test builds its own PlayBench, whose destructor closes the window the test opened and
// resets the globals, so no state carries over to the next test.
class TestPlayKeys : public QObject {
    Q_OBJECT
private slots:
    void firstKeyStartsTheCatAndPTogglesTheHold();
    void keysAreSwallowedDuringTheCountdown();
    void firstMovementKeyMovesTheMouseAndStartsTheCat();
    void realKeyPressesReachTheHandler();
    void heldKeyKeepsSteeringThroughALevelChange();
    void heldArrowIsLetGoWhenTheWindowLosesTheFocus();
    void everyKeyCountsAsHandled_data();
    void everyKeyCountsAsHandled();
    void menuShortcutsGetOnlyModifiedKeys_data();
    void menuShortcutsGetOnlyModifiedKeys();
    void debugKeysChangeLivesAndLevel();
    void debugKeysGoBackAndToTheEnd();
    void developerToolKeysDoNothingYet_data();
    void developerToolKeysDoNothingYet();
    void spaceTogglesThePauseInDeveloperBuilds();
};

void TestPlayKeys::firstKeyStartsTheCatAndPTogglesTheHold()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // The first key, even p, starts the hunter timer repeating and also sets the hunter hold.
    // Capital P leaves the hold as it is, a second lowercase p releases it, and once play runs the
    // cursor is hidden.
    QVERIFY(window->Event_KeyDown(QStringLiteral("p"), false));
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
    QVERIFY(globals::pauseHunter);
    window->Event_KeyDown(QStringLiteral("P"), false);
    QVERIFY(globals::pauseHunter);
    window->Event_KeyDown(QStringLiteral("p"), false);
    QVERIFY(!globals::pauseHunter);
    QCOMPARE(window->cursor().shape(), Qt::BlankCursor);
}

void TestPlayKeys::keysAreSwallowedDuringTheCountdown()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // While the level pause countdown runs, a key is still reported as handled, but it neither
    // starts the cat nor holds it.
    window->levelPauseTimer().setRunMode(Mode::Multiple);
    QVERIFY(window->Event_KeyDown(QStringLiteral("p"), false));
    QCOMPARE(window->hunterTimer().runMode(), Mode::Off);
    QVERIFY(!globals::pauseHunter);
    window->levelPauseTimer().setRunMode(Mode::Off);
    // With the game paused, a key likewise leaves the cat stopped and the arrow cursor showing.
    globals::gamePaused = true;
    window->Event_KeyDown(QStringLiteral("x"), false);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Off);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void TestPlayKeys::firstMovementKeyMovesTheMouseAndStartsTheCat()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // 125 is the code the bench gave to kDown.
    platform::keyState().press(125); // down arrow
    QVERIFY(window->Event_KeyDown(QString(QChar(31)), false));
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
    // The runner step reads the held down code from the key state, moves the mouse one row and
    // records direction D.
    window->runnerTimer_Action();
    QCOMPARE(window->game()->getMouseRow(), qint64(4));
    QCOMPARE(window->direction, QStringLiteral("D"));
    // No key stops the cat again.
    window->Event_KeyDown(QStringLiteral("x"), false);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
}

void TestPlayKeys::realKeyPressesReachTheHandler()
{
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    wdwGame *window = bench.open();
    // The command key alone, on its way to a shortcut: no key of the game.
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyRelease(window, Qt::Key_Control);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Off);
    // Real key events reach Event_KeyDown through the window's event handling. The plain P click
    // starts the cat and sets the hold, and the shifted click after it leaves the hold set.
    QTest::keyClick(window, Qt::Key_P);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
    QVERIFY(globals::pauseHunter);
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key_P, QStringLiteral("P"), Qt::ShiftModifier);
    QVERIFY(globals::pauseHunter);
    // The arrow keys both steer (through the key state) and read as debug keys.
    QTest::keyPress(window, Qt::Key_Down);
    window->runnerTimer_Action();
    QTest::keyRelease(window, Qt::Key_Down);
    QCOMPARE(window->game()->getMouseRow(), qint64(4));
    // Control with = raises the mouse count to 4. Control with Right jumps to level 2, which
    // closes this window as a new one opens.
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(globals::gameMices, qint64(4));
    QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(globals::gameLevel, qint64(2));
    QVERIFY(window->isClosed());
}

void TestPlayKeys::heldKeyKeepsSteeringThroughALevelChange()
{
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    wdwGame *window = bench.open();
    QTest::keyPress(window, Qt::Key_Right);
    // With the snacks emptied, the next runner step finishes the level.
    window->game()->aSnacks.clear();
    window->runnerTimer_Action(); // no snack left: level 2 in a new window
    wdwGame *next = bench.window();
    QVERIFY(next != window);
    // The arrow stays down; the keyboard repeats it to the new window.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(next, &repeat);
    // Six ticks of the new window's level pause timer end its countdown, so the game is no longer
    // paused.
    PlayBench::tick(next->levelPauseTimer(), 6);
    QVERIFY(!globals::gamePaused);
    const qint64 column = next->game()->getMouseColumn();
    // Two steps with the arrow still held move two columns. After the release, a third step leaves
    // the mouse where it is.
    next->runnerTimer_Action();
    next->runnerTimer_Action();
    QCOMPARE(next->game()->getMouseColumn(), column + 2);
    QTest::keyRelease(next, Qt::Key_Right);
    next->runnerTimer_Action();
    QCOMPARE(next->game()->getMouseColumn(), column + 2);
}

void TestPlayKeys::heldArrowIsLetGoWhenTheWindowLosesTheFocus()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // The test depends on real focus changes, so the window must really be active before the arrow
    // goes down.
    QVERIFY(QTest::qWaitForWindowActive(window));
    const auto board = window->game();
    const qint64 start = board->getMouseColumn();
    QTest::keyPress(window, Qt::Key_Right); // held down, never let go here
    window->runnerTimer_Action();
    QCOMPARE(board->getMouseColumn(), start + 1);

    // Another window takes the focus while the arrow is down; its release,
    // if it comes at all, goes there.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!window->isActiveWindow());
    // Once the focus has gone, the held arrow counts as released and the step does not move the
    // mouse.
    window->runnerTimer_Action();
    QCOMPARE(board->getMouseColumn(), start + 1);

    // Back in the play window, the mouse does not run on by itself.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The press from before the focus loss is not brought back, so two steps after refocusing
    // leave the column unchanged.
    window->runnerTimer_Action();
    window->runnerTimer_Action();
    QCOMPARE(board->getMouseColumn(), start + 1);
    // A new press steers again.
    QTest::keyPress(window, Qt::Key_Right);
    window->runnerTimer_Action();
    QCOMPARE(board->getMouseColumn(), start + 2);
    // The release leaves no arrow down when the test ends, even though the bench clears the key
    // state as well.
    QTest::keyRelease(window, Qt::Key_Right);
}

void TestPlayKeys::everyKeyCountsAsHandled_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("command");
    QTest::addColumn<bool>("paused");
    // The rows cover a plain letter, p, an arrow character, an unknown key sent with command down,
    // and p while paused.
    QTest::newRow("letter") << "a" << false << false;
    QTest::newRow("p") << "p" << false << false;
    QTest::newRow("arrow") << QString(QChar(28)) << false << false;
    QTest::newRow("unknown debug key") << "z" << true << false;
    QTest::newRow("while paused") << "p" << false << true;
}

void TestPlayKeys::everyKeyCountsAsHandled()
{
    QFETCH(QString, key);
    QFETCH(bool, command);
    QFETCH(bool, paused);
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    globals::gamePaused = paused;
    // Whatever the key, the handler reports it handled and the window stays open. The cursor is
    // hidden only when the game is not paused.
    QVERIFY(window->Event_KeyDown(key, command));
    QCOMPARE(window->cursor().shape(), paused ? Qt::ArrowCursor : Qt::BlankCursor);
    QVERIFY(!window->isClosed());
}

void TestPlayKeys::menuShortcutsGetOnlyModifiedKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("claimedByTheGame");
    // Plain, shifted and keypad keys are claimed by the game. Keys with Control, Alt or Meta are
    // left to the menu shortcuts, and Control-V is claimed only in developer builds.
    QTest::newRow("arrow") << int(Qt::Key_Left) << int(Qt::NoModifier) << true;
    QTest::newRow("letter") << int(Qt::Key_P) << int(Qt::NoModifier) << true;
    QTest::newRow("shifted letter") << int(Qt::Key_W) << int(Qt::ShiftModifier) << true;
    QTest::newRow("keypad arrow") << int(Qt::Key_Up) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Close") << int(Qt::Key_W) << int(Qt::ControlModifier) << false;
    QTest::newRow("Options") << int(Qt::Key_Comma) << int(Qt::ControlModifier) << false;
    QTest::newRow("menu mnemonic") << int(Qt::Key_F) << int(Qt::AltModifier) << false;
    QTest::newRow("meta key") << int(Qt::Key_P) << int(Qt::MetaModifier) << false;
    // Paste, or the update-document builder's debug key in developer builds.
    QTest::newRow("command-V") << int(Qt::Key_V) << int(Qt::ControlModifier) << developerBuild;
}

void TestPlayKeys::menuShortcutsGetOnlyModifiedKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, claimedByTheGame);
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // What the window system asks before it looks a key up among the shortcuts.
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
    // The event starts out ignored, so it reads as accepted afterwards only if the window accepted
    // it.
    override.ignore();
    QApplication::sendEvent(window, &override);
    QCOMPARE(override.isAccepted(), claimedByTheGame);
}

void TestPlayKeys::debugKeysChangeLivesAndLevel()
{
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    wdwGame *window = bench.open();
    // Control = adds a mouse for 4 in all. The three Control - presses then stop at 1.
    window->Event_KeyDown(QStringLiteral("="), true);
    QCOMPARE(globals::gameMices, qint64(4));
    window->Event_KeyDown(QStringLiteral("-"), true);
    window->Event_KeyDown(QStringLiteral("-"), true);
    window->Event_KeyDown(QStringLiteral("-"), true);
    QCOMPARE(globals::gameMices, qint64(1)); // never below one
    // The snack count is read before the jump, because skipping a level scores five points for
    // each uneaten snack on it.
    const qint64 snacks = qint64(window->game()->aSnacks.size());
    window->Event_KeyDown(QString(QChar(29)), true); // right arrow: next level
    QCOMPARE(globals::gameLevel, qint64(2));
    QCOMPARE(globals::gameScore, 5 * snacks);
    // After the jump the mouse count is 2, up from the 1 left by the minus presses.
    QCOMPARE(globals::gameMices, qint64(2));
    QVERIFY(bench.window() != window);
    bench.window()->Event_KeyDown(QString(QChar(29)), true); // at the last level: nothing
    QCOMPARE(globals::gameLevel, qint64(2));
}

void TestPlayKeys::debugKeysGoBackAndToTheEnd()
{
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    // Setting level and score before open() makes the window start on level 2 with 500 points.
    globals::gameLevel = 2;
    globals::gameScore = 500;
    wdwGame *window = bench.open();
    window->Event_KeyDown(QString(QChar(28)), true); // left arrow: previous level
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(globals::gameMices, qint64(2));
    wdwGame *first = bench.window();
    QVERIFY(first != window);
    // Going back takes off five points for each snack of level 1, counted on the new window's
    // board.
    QCOMPARE(globals::gameScore, 500 - 5 * qint64(first->game()->aSnacks.size()));
    first->Event_KeyDown(QString(QChar(28)), true); // at level 1: nothing
    QCOMPARE(globals::gameLevel, qint64(1));
    // With no earlier level, no new window is opened.
    QCOMPARE(bench.window(), first);

    // "1": the last level, with nothing left to eat: the next step ends the game.
    first->Event_KeyDown(QStringLiteral("1"), true);
    QCOMPARE(globals::gameLevel, qint64(2));
    QVERIFY(first->game()->aSnacks.empty());
    // On the last level with nothing left to eat, this step closes the window and leaves none
    // open.
    first->runnerTimer_Action();
    QVERIFY(first->isClosed());
    QCOMPARE(wdwGame::openWindow(), nullptr);
}

void TestPlayKeys::developerToolKeysDoNothingYet_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("l") << "l";
    QTest::newRow("v") << "v";
}

void TestPlayKeys::developerToolKeysDoNothingYet()
{
    QFETCH(QString, key);
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // With command down, l and v are both reported handled, the same window stays open and the
    // open flag stays set.
    QVERIFY(window->Event_KeyDown(key, true));
    QVERIFY(!window->isClosed());
    QCOMPARE(wdwGame::openWindow(), window);
    QVERIFY(globals::wdwGameIsOpen);
}

void TestPlayKeys::spaceTogglesThePauseInDeveloperBuilds()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // The first space pauses the game, so the cat stays stopped and the arrow cursor shows. The
    // second space resumes play, starts the cat and hides the cursor.
    window->Event_KeyDown(QStringLiteral(" "), false);
    QVERIFY(globals::gamePaused);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Off); // swallowed: paused
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    window->Event_KeyDown(QStringLiteral(" "), false);
    QVERIFY(!globals::gamePaused);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
    QCOMPARE(window->cursor().shape(), Qt::BlankCursor);
}

// QTEST_MAIN creates a full QApplication, which the real key events, focus changes and window
// activation above need.
QTEST_MAIN(TestPlayKeys)
#include "test_play_keys.moc"
