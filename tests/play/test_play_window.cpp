// The play window: opening and closing, the canvases' size and place, the hidden slider and the menu bar.

#include "core/c_game.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "core/surface.h"
#include "platform/keystate.h"
#include "platform/lineend.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "storage/preferences.h"
#include "support/playfixture.h"

#include <QAction>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <limits>

using playtest::PlayBench;
using Mode = platform::GameTimer::RunMode;

// Qt Test cases that open the play window through PlayBench on small levels and check what
// opening, reopening, resizing and closing leave behind in the globals namespace and on the
// window's widgets, timers and menus. Most cases build a bench with a level list and optional
// difficulty, call open(), then read globals such as hunterTimerPeriod or gameCanvasWidth next to
// the matching widget or timer property. Reopening through wdwGame::reopen() and the
// instance()/openWindow() accessors checks that derived values are worked out afresh on each open
// rather than carried over. MazePosition is registered as a metatype so it can serve as a data
// column for the start-cell rows.
Q_DECLARE_METATYPE(MazePosition)

class TestPlayWindow : public QObject {
    Q_OBJECT
private slots:
    void openingDerivesPeriodAndPointsFromDifficulty_data();
    void openingDerivesPeriodAndPointsFromDifficulty();
    void openingStartsOnlyTheMouseStepAndRepaint();
    void openingPlacesPiecesOnTheLevelsStartCells_data();
    void openingPlacesPiecesOnTheLevelsStartCells();
    void unknownDifficultyKeepsTheLastDerivedValues();
    void canvasIsSizedToTheMazeAndCentred();
    void centringAControlWiderThanTheWindowTruncatesTowardZero();
    void hiddenSliderSetsTheTileSizes();
    void closingStopsTimersAndAccessorGivesANewWindow();
    void withoutALevelNothingStepsOrPaints();
    void lowCatPeriodRunsAtAFloor();
    void catPeriodIsOneTheTimerRuns_data();
    void catPeriodIsOneTheTimerRuns();
    void resizeCentresTheCanvasesInDeveloperBuilds();
    void menuItemsAreFoundInTheWindowsBar();
};

void TestPlayWindow::openingDerivesPeriodAndPointsFromDifficulty_data()
{
    // Each row feeds the same-named test below through QFETCH; the expected periods fit a level
    // speed of 300 cut by 0, 50, 75 and 150 for the four known difficulties.
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<qint64>("period");
    QTest::addColumn<qint64>("points");
    QTest::newRow("easy") << "easy" << qint64(300) << qint64(5);
    QTest::newRow("medium") << "medium" << qint64(250) << qint64(10);
    QTest::newRow("hard") << "hard" << qint64(225) << qint64(25);
    QTest::newRow("insane") << "insane" << qint64(150) << qint64(50);
    // Matching ignores case, so "Hard" gives the same values as "hard".
    QTest::newRow("capitalised") << "Hard" << qint64(225) << qint64(25);
    // The level's own speed is in force; the points keep their start value.
    QTest::newRow("unknown keeps earlier values") << "silly" << qint64(300) << qint64(1);
}

void TestPlayWindow::openingDerivesPeriodAndPointsFromDifficulty()
{
    QFETCH(QString, difficulty);
    QFETCH(qint64, period);
    QFETCH(qint64, points);
    PlayBench bench({playtest::corridorLevel()}, difficulty);
    bench.open();
    // Both values are globals the window writes while opening, so they are read straight after
    // open().
    QCOMPARE(globals::hunterTimerPeriod, period);
    QCOMPARE(globals::gameScoreIncrement, points);
    // Reopening on the same level derives the period afresh, not from the last one.
    wdwGame::reopen();
    QCOMPARE(globals::hunterTimerPeriod, period);
    // The guard skips the timer check for periods that are not positive; every row here has a
    // positive period.
    if (period > 0)
        QCOMPARE(qint64(bench.window()->hunterTimer().period()), period);
}

void TestPlayWindow::openingStartsOnlyTheMouseStepAndRepaint()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    QVERIFY(globals::wdwGameIsOpen);
    // The mouse steps every 100 ms and the game timer fires every 20 ms, both repeating.
    QCOMPARE(window->runnerTimer().runMode(), Mode::Multiple);
    QCOMPARE(window->runnerTimer().period(), 100);
    QCOMPARE(window->gameTimer().runMode(), Mode::Multiple);
    QCOMPARE(window->gameTimer().period(), 20);
    // Every other timer the window owns must still be off until play needs it.
    for (platform::GameTimer *timer :
         {&window->hunterTimer(), &window->levelPauseTimer(), &window->magicEffectTimer(),
          &window->magicEffectFullTimer(), &window->runnerEffectTimer(), &window->quitTimer()})
        QCOMPARE(timer->runMode(), Mode::Off);
    QVERIFY(window->sdrTileSize()->isHidden());
    QCOMPARE(window->windowTitle(), QStringLiteral("Purrow"));
    // Either the reported full-screen state or the requested state flag is accepted.
    QVERIFY(window->isFullScreen() || window->windowState().testFlag(Qt::WindowFullScreen));
}

void TestPlayWindow::openingPlacesPiecesOnTheLevelsStartCells_data()
{
    QTest::addColumn<QStringList>("maze");
    QTest::addColumn<MazePosition>("mouse");
    QTest::addColumn<MazePosition>("cat");
    // Two header rows sit above the maze.
    QTest::newRow("marked cells") << playtest::corridorLevel().rows << MazePosition{3, 1} << MazePosition{3, 9};
    // Without marks: the middle row (of maze and header), first and last inner column.
    QTest::newRow("no marks") << QStringList{"###########", "#.........#", "#.#######.#", "#.........#", "###########"}
                              << MazePosition{4, 1} << MazePosition{4, 9};
}

void TestPlayWindow::openingPlacesPiecesOnTheLevelsStartCells()
{
    QFETCH(QStringList, maze);
    QFETCH(MazePosition, mouse);
    QFETCH(MazePosition, cat);
    PlayBench bench({playtest::Level{maze}});
    wdwGame *window = bench.open();
    const auto board = window->game();
    QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), mouse);
    QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}), cat);
    // The start cells are used once.
    QCOMPARE((QList<qint64>{globals::newMouseBornRow, globals::newMouseBornColumn, globals::newCatBornRow,
                            globals::newCatBornColumn}),
             (QList<qint64>{-1, -1, -1, -1}));
    // Snacks and walls must both have been built from the maze text.
    QVERIFY(!board->aSnacks.empty());
    QVERIFY(!board->aWalls.empty());
}

void TestPlayWindow::unknownDifficultyKeepsTheLastDerivedValues()
{
    PlayBench bench({playtest::corridorLevel()}, QStringLiteral("hard"));
    bench.open();
    // The preference is changed between opens so that reopen() reads the new, unmatched
    // difficulty.
    PreferencesModule::Preferences->Set(QStringLiteral("difficulty"), QStringLiteral("brutal"));
    wdwGame::reopen();
    // The points stay; the period is the one the level's reader put in force.
    QCOMPARE(globals::gameScoreIncrement, qint64(25));
    QCOMPARE(globals::hunterTimerPeriod, qint64(300));
    QCOMPARE(bench.window()->hunterTimer().period(), 300);
}

void TestPlayWindow::canvasIsSizedToTheMazeAndCentred()
{
    PlayBench bench({playtest::corridorLevel()}, QStringLiteral("easy"), QStringLiteral("original"), 32);
    wdwGame *window = bench.open();
    // 11 columns, 5 maze rows + 2 header rows at tile 32, wall 4.
    QCOMPARE(globals::gameCanvasWidth, qint64(4 + 32 * 10));
    QCOMPARE(globals::gameCanvasHeight, qint64(4 + 32 * 6));
    // The canvas widget takes exactly the size the globals hold.
    QCOMPARE(window->myCanvas()->size(), QSize(324, 196));
    const QSize area = window->centralWidget()->size();
    // Centring splits the leftover space in half with integer division.
    QCOMPARE(window->myCanvas()->x(), (area.width() - 324) / 2);
    QCOMPARE(window->myCanvas()->y(), (area.height() - 196) / 2);
    // The lower canvas is centred but keeps its created size.
    QCOMPARE(window->myCanvas_layer0()->size(), QSize(482, 386));
}

void TestPlayWindow::centringAControlWiderThanTheWindowTruncatesTowardZero()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const QSize area = window->centralWidget()->size();
    QWidget *canvas = window->myCanvas_layer0();
    // The control is made 5 pixels wider and 7 taller than the central area.
    canvas->resize(area.width() + 5, area.height() + 7);
    window->centerThisControl(canvas);
    // Halving -5 and -7 with C++ integer division gives -2 and -3, not the floored -3 and -4.
    QCOMPARE(canvas->pos(), QPoint(-2, -3));
}

void TestPlayWindow::hiddenSliderSetsTheTileSizes()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // The slider stays hidden but setting its value in code still rewrites the tile, snack and
    // wall sizes.
    window->sdrTileSize()->setValue(44);
    QCOMPARE(globals::gameTileSize, qint64(44));
    QCOMPARE(globals::gameSnackSize, qint64(11));
    QCOMPARE(globals::gameWallWidth, qint64(5));
    QVERIFY(window->sdrTileSize()->isHidden());
}

void TestPlayWindow::closingStopsTimersAndAccessorGivesANewWindow()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *first = bench.open();
    first->close();
    QVERIFY(!globals::wdwGameIsOpen);
    // The window object survives close() and reports itself closed.
    QVERIFY(first->isClosed());
    QCOMPARE(first->runnerTimer().runMode(), Mode::Off);
    QCOMPARE(first->gameTimer().runMode(), Mode::Off);
    // After closing, turning the timer back on leaves it off.
    first->runnerTimer().setRunMode(Mode::Multiple); // stopped for good
    QCOMPARE(first->runnerTimer().runMode(), Mode::Off);
    // Once closed, the open-window accessor gives no window, while instance() below builds a new
    // one.
    QCOMPARE(wdwGame::openWindow(), nullptr);
    // With the window closed a level parses without the header rows.
    globals::loadLevel(playtest::corridorLevel().rows.join(platform::lineEnd()));
    // Five rows here counts only the maze text, without the two header rows added while the window
    // is open.
    QCOMPARE(globals::gameMazeRows, qint64(5));
    wdwGame *second = wdwGame::instance();
    QVERIFY(second != first);
    QVERIFY(globals::wdwGameIsOpen);
}

void TestPlayWindow::withoutALevelNothingStepsOrPaints()
{
    PlayBench bench({playtest::corridorLevel()});
    // Level 7 is past the single level given to the bench, so the window opens with gameHasLevels
    // false.
    globals::gameLevel = 7; // no such row
    wdwGame *window = bench.open();
    QVERIFY(!globals::gameHasLevels);
    platform::keyState().press(124);
    // Both step handlers run once with a key held; they must return without touching a board.
    window->runnerTimer_Action();
    window->hunterTimer_Action();
    RecordingSurface surface(200, 200);
    // A recording surface captures every drawing call, so an empty op list proves nothing was
    // painted.
    window->myCanvas_Paint(surface);
    QVERIFY(surface.ops.isEmpty());
    // Not sized: the canvases keep the size the window made them with.
    QCOMPARE(window->myCanvas()->size(), QSize(482, 386));
    QCOMPARE(window->myCanvas_layer0()->size(), QSize(482, 386));
    QVERIFY(globals::wdwGameIsOpen);
    QVERIFY(window->windowState().testFlag(Qt::WindowFullScreen));
    // Keys do not fail on a board without a grid.
    QVERIFY(window->Event_KeyDown(QStringLiteral("p"), false));
    // The cat step runs again after the key, on the same board without a grid.
    window->hunterTimer_Action();
}

void TestPlayWindow::lowCatPeriodRunsAtAFloor()
{
    playtest::Level fast = playtest::corridorLevel();
    fast.hunterSpeed = 120;
    PlayBench bench({fast}, QStringLiteral("insane"));
    wdwGame *window = bench.open();
    // 120 cut by the insane 150 leaves -30 in force, yet the timer must get a period of at least
    // 20.
    QCOMPARE(globals::hunterTimerPeriod, qint64(-30));
    QVERIFY(window->hunterTimer().period() >= 20);
}

// Whatever period the working copy holds for a level, the cat's timer gets
// one it can run: at least the shortest cat step, at most the longest period
// an int holds, never one that wrapped around on the way.
void TestPlayWindow::catPeriodIsOneTheTimerRuns_data()
{
    QTest::addColumn<qint64>("hunterSpeed");
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<qint64>("periodInForce"); // globals::hunterTimerPeriod
    QTest::addColumn<int>("timerPeriod");

    // 2147483647 is the largest value an int holds, the ceiling for the timer's period.
    constexpr qint64 longest = 2147483647;
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    QTest::newRow("250") << qint64(250) << "easy" << qint64(250) << 250;
    // Hard takes 75 off the level's speed, here 250 down to 175.
    QTest::newRow("250, hard") << qint64(250) << "hard" << qint64(175) << 175;
    QTest::newRow("0 keeps the period in force") << qint64(0) << "easy" << qint64(300) << 300;
    QTest::newRow("2147483647") << longest << "easy" << longest << int(longest);
    // One past the int range would wrap to a negative int if cast directly; the timer must get the
    // ceiling instead.
    QTest::newRow("2147483648") << longest + 1 << "easy" << longest + 1 << int(longest);
    // 4294967296 is 2 to the 32nd, which a plain cast to int would turn into 0.
    QTest::newRow("4294967296") << qint64(4294967296) << "easy" << qint64(4294967296) << int(longest);
    // The insane cut of 150 brings 4294967446 down to 4294967296 before the clamp.
    QTest::newRow("4294967296 after the insane cut")
        << qint64(4294967446) << "insane" << qint64(4294967296) << int(longest);
    // Subtracting 150 from the largest qint64 cannot overflow, so the full difference is kept in
    // force.
    QTest::newRow("largest number") << largest << "insane" << largest - 150 << int(longest);
    // Any period below the floor, including negatives, runs the timer at 20.
    QTest::newRow("-1") << qint64(-1) << "easy" << qint64(-1) << 20;
    QTest::newRow("-4294967296") << qint64(-4294967296) << "easy" << qint64(-4294967296) << 20;
    // The cut does not wrap the smallest number round to a long period.
    QTest::newRow("smallest number, insane") << smallest << "insane" << smallest << 20;
}

void TestPlayWindow::catPeriodIsOneTheTimerRuns()
{
    QFETCH(qint64, hunterSpeed);
    QFETCH(QString, difficulty);
    QFETCH(qint64, periodInForce);
    QFETCH(int, timerPeriod);
    playtest::Level level = playtest::corridorLevel();
    level.hunterSpeed = hunterSpeed;
    PlayBench bench({level}, difficulty);
    bench.open();
    QCOMPARE(globals::hunterTimerPeriod, periodInForce);
    // The global keeps the unclamped 64-bit value while the timer holds the clamped int.
    QCOMPARE(bench.window()->hunterTimer().period(), timerPeriod);
    // A window reopened on the level derives the same period again.
    wdwGame::reopen();
    QCOMPARE(bench.window()->hunterTimer().period(), timerPeriod);
}

void TestPlayWindow::resizeCentresTheCanvasesInDeveloperBuilds()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // Leaving full screen first lets the resize take effect on the window.
    window->setWindowState(Qt::WindowNoState);
    window->resize(700, 500);
    // Pending resize events are delivered so the centring has run before positions are read.
    QCoreApplication::processEvents();
    const QSize area = window->centralWidget()->size();
    QCOMPARE(window->myCanvas()->pos(), QPoint((area.width() - window->myCanvas()->width()) / 2,
                                               (area.height() - window->myCanvas()->height()) / 2));
    // The lower canvas keeps its created 482 by 386 size and is only moved.
    QCOMPARE(window->myCanvas_layer0()->pos(), QPoint((area.width() - 482) / 2, (area.height() - 386) / 2));
}

void TestPlayWindow::menuItemsAreFoundInTheWindowsBar()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // The accessors return the actions placed in the window's own menu bar.
    QCOMPARE(window->HelpAppkPreferences()->text(), QStringLiteral("&Options..."));
    QCOMPARE(window->HelpAbout()->menuRole(), QAction::AboutRole);
    QCOMPARE(window->FileQuit()->menuRole(), QAction::QuitRole);
    QCOMPARE(window->FileClose()->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    QVERIFY(window->EditSeparator2()->isSeparator());
    // The window menu starts with no actions, while the file menu holds exactly two.
    QVERIFY(window->WindowMenu()->menu()->actions().isEmpty());
    QCOMPARE(window->FileMenu()->menu()->actions().size(), 2);
}

// The test class is declared in this file, so its generated meta-object code is included at the
// end.
QTEST_MAIN(TestPlayWindow)
#include "test_play_window.moc"
