#include "core/c_game.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "core/surface.h"
#include "platform/lineend.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "storage/preferences.h"
#include "support/playfixture.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QSlider>
#include <QPainter>
#include <QTest>

using playtest::PlayBench;
using Mode = platform::GameTimer::RunMode;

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
    void mouseStepTakesTheFirstHeldKeyInOrder();
    void mouseStaysWhileTheWindowIsInactive();
    void stepWithoutAKeyStillEatsWhereTheMouseStands();
    void catStepHuntsAndBlinksThePaw();
    void heldCatStillBlinksThePaw();
    void countdownEndsOnTheSixthTick();
    void speedBoostEndRestoresTheNormalPeriod();
    void firstKeyStartsTheCatAndPTogglesTheHold();
    void keysAreSwallowedDuringTheCountdown();
    void firstMovementKeyMovesTheMouseAndStartsTheCat();
    void realKeyPressesReachTheHandler();
    void everyKeyCountsAsHandled_data();
    void everyKeyCountsAsHandled();
    void debugKeysChangeLivesAndLevel();
    void debugKeysGoBackAndToTheEnd();
    void developerToolKeysDoNothingYet_data();
    void developerToolKeysDoNothingYet();
    void spaceTogglesThePauseInDeveloperBuilds();
    void closingStopsTimersAndAccessorGivesANewWindow();
    void levelEndsOneStepAfterTheLastSnack();
    void lastLevelClosesThePlayWindow();
    void catchSequenceLosesOneMouseAndResumes();
    void threeCatchesEndTheGame_data();
    void threeCatchesEndTheGame();
    void lastMouseEndsTheGameAndStartsAgain();
    void missingSoundsDoNotStopTheSequence();
    void withoutALevelNothingStepsOrPaints();
    void lowCatPeriodRunsAtAFloor();
    void frameIsPaintedWithTheBackgroundFirst();
    void lowerCanvasShowsTheWindowWhereNothingIsDrawn();
    void mouseIsDrawnOverTheCatAndTheEffectOverBoth();
    void levelBoxFollowsThePhaseOfTheGame_data();
    void levelBoxFollowsThePhaseOfTheGame();
    void searchOverlayShowsOnTheNextFrameOnly();
    void repaintTimerPaintsOnlyWhatChanged();
    void resizeCentresTheCanvasesInDeveloperBuilds();
    void menuItemsAreFoundInTheWindowsBar();
};

namespace {

// The operations of one piece's drawing, found in a frame: the index of the
// first operation of the frame where the piece's whole drawing starts, or -1.
qsizetype indexOfDrawing(const RecordingSurface &frame, const RecordingSurface &piece)
{
    const QList<RecordingSurface::Op> &all = frame.ops;
    const QList<RecordingSurface::Op> &part = piece.ops;
    if (part.isEmpty())
        return -1;
    const auto same = [](const RecordingSurface::Op &a, const RecordingSurface::Op &b) {
        // A picture ignores the drawing colour.
        const bool picture = a.kind == RecordingSurface::Kind::picture;
        return a.kind == b.kind && a.rect == b.rect && a.line == b.line && a.text == b.text && a.at == b.at
               && (picture || a.color == b.color) && a.pictureKey() == b.pictureKey() && a.source == b.source;
    };
    for (qsizetype start = 0; start + part.size() <= all.size(); ++start) {
        bool match = true;
        for (qsizetype i = 0; i < part.size() && match; ++i)
            match = same(all.at(start + i), part.at(i));
        if (match)
            return start;
    }
    return -1;
}

// An open cell next to the cat, for the mouse to be caught on.
MazePosition cellBesideTheCat(const c_game &board)
{
    static const qint64 steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto &step : steps) {
        const qint64 row = board.getCatRow() + step[0];
        const qint64 column = board.getCatColumn() + step[1];
        if (row > 2 && board.aMaze->contains(row, column) && !board.aMaze->at(row, column))
            return {row, column};
    }
    return {board.getCatRow(), board.getCatColumn()};
}

// Fires whichever catch-sequence timer of the window is on until both are
// off, or the window has been replaced. Returns the ticks fired.
int runCatchSequence(wdwGame *window)
{
    int ticks = 0;
    while (ticks < 200 && !window->isClosed()) {
        if (window->magicEffectFullTimer().runMode() != Mode::Off)
            window->magicEffectFullTimer().fire();
        else if (window->magicEffectTimer().runMode() != Mode::Off)
            window->magicEffectTimer().fire();
        else
            break;
        ++ticks;
    }
    return ticks;
}

} // namespace

void TestPlayWindow::openingDerivesPeriodAndPointsFromDifficulty_data()
{
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<qint64>("period");
    QTest::addColumn<qint64>("points");
    QTest::newRow("easy") << "easy" << qint64(300) << qint64(5);
    QTest::newRow("medium") << "medium" << qint64(250) << qint64(10);
    QTest::newRow("hard") << "hard" << qint64(225) << qint64(25);
    QTest::newRow("insane") << "insane" << qint64(150) << qint64(50);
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
    QCOMPARE(globals::hunterTimerPeriod, period);
    QCOMPARE(globals::gameScoreIncrement, points);
    // Reopening on the same level derives the period afresh, not from the last one.
    wdwGame::reopen();
    QCOMPARE(globals::hunterTimerPeriod, period);
    if (period > 0)
        QCOMPARE(qint64(bench.window()->hunterTimer().period()), period);
}

void TestPlayWindow::openingStartsOnlyTheMouseStepAndRepaint()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    QVERIFY(globals::wdwGameIsOpen);
    QCOMPARE(window->runnerTimer().runMode(), Mode::Multiple);
    QCOMPARE(window->runnerTimer().period(), 100);
    QCOMPARE(window->gameTimer().runMode(), Mode::Multiple);
    QCOMPARE(window->gameTimer().period(), 20);
    for (platform::GameTimer *timer : {&window->hunterTimer(), &window->levelPauseTimer(), &window->magicEffectTimer(),
                                       &window->magicEffectFullTimer(), &window->runnerEffectTimer(), &window->quitTimer()})
        QCOMPARE(timer->runMode(), Mode::Off);
    QVERIFY(window->sdrTileSize()->isHidden());
    QCOMPARE(window->windowTitle(), QStringLiteral("Purrow"));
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
    QTest::newRow("no marks") << QStringList{"###########", "#.........#", "#.#######.#", "#.........#",
                                             "###########"}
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
    QVERIFY(!board->aSnacks.empty());
    QVERIFY(!board->aWalls.empty());
}

void TestPlayWindow::unknownDifficultyKeepsTheLastDerivedValues()
{
    PlayBench bench({playtest::corridorLevel()}, QStringLiteral("hard"));
    bench.open();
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
    QCOMPARE(window->myCanvas()->size(), QSize(324, 196));
    const QSize area = window->centralWidget()->size();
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
    canvas->resize(area.width() + 5, area.height() + 7);
    window->centerThisControl(canvas);
    QCOMPARE(canvas->pos(), QPoint(-2, -3));
}

void TestPlayWindow::hiddenSliderSetsTheTileSizes()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    window->sdrTileSize()->setValue(44);
    QCOMPARE(globals::gameTileSize, qint64(44));
    QCOMPARE(globals::gameSnackSize, qint64(11));
    QCOMPARE(globals::gameWallWidth, qint64(5));
    QVERIFY(window->sdrTileSize()->isHidden());
}

void TestPlayWindow::mouseStepTakesTheFirstHeldKeyInOrder()
{
    PlayBench bench({playtest::loopLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    board->setMouse({5, 4});  // the middle crossing of the loops
    platform::keyState().press(126);  // up
    platform::keyState().press(124);  // right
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

void TestPlayWindow::mouseStaysWhileTheWindowIsInactive()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    const qint64 snacks = qint64(board->aSnacks.size());
    globals::activated = false;
    platform::keyState().press(124);
    window->runnerTimer_Action();
    QCOMPARE(board->getMouseColumn(), qint64(1));
    QCOMPARE(qint64(board->aSnacks.size()), snacks);
    // The cat hunts all the same.
    const qint64 catColumn = board->getCatColumn();
    window->hunterTimer_Action();
    QVERIFY(board->getCatColumn() != catColumn || board->getCatRow() != 3);
}

void TestPlayWindow::stepWithoutAKeyStillEatsWhereTheMouseStands()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    const qsizetype snacks = qsizetype(board->aSnacks.size());
    const c_snack under = board->aSnacks.back();
    board->setMouse({under.row, under.column});
    window->runnerTimer_Action();
    QCOMPARE(qsizetype(board->aSnacks.size()), snacks - 1);
    QCOMPARE(globals::gameScore, qint64(5));
    QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), (MazePosition{under.row, under.column}));
    QVERIFY(window->direction.isEmpty());
}

void TestPlayWindow::catStepHuntsAndBlinksThePaw()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    const bool paw = globals::showPaw;
    window->hunterTimer_Action();
    QCOMPARE(board->getCatRow(), qint64(3));
    QCOMPARE(board->getCatColumn(), qint64(8));  // straight along the corridor
    QCOMPARE(globals::showPaw, !paw);
    globals::gamePaused = true;
    window->hunterTimer_Action();
    QCOMPARE(board->getCatColumn(), qint64(8));
    QCOMPARE(globals::showPaw, !paw);
}

void TestPlayWindow::heldCatStillBlinksThePaw()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    globals::pauseHunter = true;
    const bool paw = globals::showPaw;
    window->hunterTimer_Action();
    QCOMPARE(window->game()->getCatColumn(), qint64(9));
    QCOMPARE(globals::showPaw, !paw);
}

void TestPlayWindow::countdownEndsOnTheSixthTick()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    globals::gamePaused = true;
    globals::newLevelCountDown = true;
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

void TestPlayWindow::speedBoostEndRestoresTheNormalPeriod()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    window->runnerTimer().setPeriod(73);
    globals::gameMiceSpeed = 100;
    window->runnerEffectTimer_Action();
    QCOMPARE(window->runnerTimer().period(), 100);
}

void TestPlayWindow::firstKeyStartsTheCatAndPTogglesTheHold()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    QVERIFY(window->Event_KeyDown(QStringLiteral("p"), false));
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
    QVERIFY(globals::pauseHunter);
    window->Event_KeyDown(QStringLiteral("P"), false);
    QVERIFY(globals::pauseHunter);
    window->Event_KeyDown(QStringLiteral("p"), false);
    QVERIFY(!globals::pauseHunter);
    QCOMPARE(window->cursor().shape(), Qt::BlankCursor);
}

void TestPlayWindow::keysAreSwallowedDuringTheCountdown()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    window->levelPauseTimer().setRunMode(Mode::Multiple);
    QVERIFY(window->Event_KeyDown(QStringLiteral("p"), false));
    QCOMPARE(window->hunterTimer().runMode(), Mode::Off);
    QVERIFY(!globals::pauseHunter);
    window->levelPauseTimer().setRunMode(Mode::Off);
    globals::gamePaused = true;
    window->Event_KeyDown(QStringLiteral("x"), false);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Off);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void TestPlayWindow::firstMovementKeyMovesTheMouseAndStartsTheCat()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    platform::keyState().press(125);  // down arrow
    QVERIFY(window->Event_KeyDown(QString(QChar(31)), false));
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
    window->runnerTimer_Action();
    QCOMPARE(window->game()->getMouseRow(), qint64(4));
    QCOMPARE(window->direction, QStringLiteral("D"));
    // No key stops the cat again.
    window->Event_KeyDown(QStringLiteral("x"), false);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
}

void TestPlayWindow::realKeyPressesReachTheHandler()
{
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    wdwGame *window = bench.open();
    // The command key alone, on its way to a shortcut: no key of the game.
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyRelease(window, Qt::Key_Control);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Off);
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
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(globals::gameMices, qint64(4));
    QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(globals::gameLevel, qint64(2));
    QVERIFY(window->isClosed());
}

void TestPlayWindow::everyKeyCountsAsHandled_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("command");
    QTest::addColumn<bool>("paused");
    QTest::newRow("letter") << "a" << false << false;
    QTest::newRow("p") << "p" << false << false;
    QTest::newRow("arrow") << QString(QChar(28)) << false << false;
    QTest::newRow("unknown debug key") << "z" << true << false;
    QTest::newRow("while paused") << "p" << false << true;
}

void TestPlayWindow::everyKeyCountsAsHandled()
{
    QFETCH(QString, key);
    QFETCH(bool, command);
    QFETCH(bool, paused);
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    globals::gamePaused = paused;
    QVERIFY(window->Event_KeyDown(key, command));
    QCOMPARE(window->cursor().shape(), paused ? Qt::ArrowCursor : Qt::BlankCursor);
    QVERIFY(!window->isClosed());
}

void TestPlayWindow::debugKeysChangeLivesAndLevel()
{
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    wdwGame *window = bench.open();
    window->Event_KeyDown(QStringLiteral("="), true);
    QCOMPARE(globals::gameMices, qint64(4));
    window->Event_KeyDown(QStringLiteral("-"), true);
    window->Event_KeyDown(QStringLiteral("-"), true);
    window->Event_KeyDown(QStringLiteral("-"), true);
    QCOMPARE(globals::gameMices, qint64(1));  // never below one
    const qint64 snacks = qint64(window->game()->aSnacks.size());
    window->Event_KeyDown(QString(QChar(29)), true);  // right arrow: next level
    QCOMPARE(globals::gameLevel, qint64(2));
    QCOMPARE(globals::gameScore, 5 * snacks);
    QCOMPARE(globals::gameMices, qint64(2));
    QVERIFY(bench.window() != window);
    bench.window()->Event_KeyDown(QString(QChar(29)), true);  // at the last level: nothing
    QCOMPARE(globals::gameLevel, qint64(2));
}

void TestPlayWindow::debugKeysGoBackAndToTheEnd()
{
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    globals::gameLevel = 2;
    globals::gameScore = 500;
    wdwGame *window = bench.open();
    window->Event_KeyDown(QString(QChar(28)), true);  // left arrow: previous level
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(globals::gameMices, qint64(2));
    wdwGame *first = bench.window();
    QVERIFY(first != window);
    QCOMPARE(globals::gameScore, 500 - 5 * qint64(first->game()->aSnacks.size()));
    first->Event_KeyDown(QString(QChar(28)), true);  // at level 1: nothing
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(bench.window(), first);

    // "1": the last level, with nothing left to eat: the next step ends the game.
    first->Event_KeyDown(QStringLiteral("1"), true);
    QCOMPARE(globals::gameLevel, qint64(2));
    QVERIFY(first->game()->aSnacks.empty());
    first->runnerTimer_Action();
    QVERIFY(first->isClosed());
    QCOMPARE(wdwGame::openWindow(), nullptr);
}

void TestPlayWindow::developerToolKeysDoNothingYet_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("l") << "l";
    QTest::newRow("v") << "v";
}

void TestPlayWindow::developerToolKeysDoNothingYet()
{
    QFETCH(QString, key);
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    QVERIFY(window->Event_KeyDown(key, true));
    QVERIFY(!window->isClosed());
    QCOMPARE(wdwGame::openWindow(), window);
    QVERIFY(globals::wdwGameIsOpen);
}

void TestPlayWindow::spaceTogglesThePauseInDeveloperBuilds()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    window->Event_KeyDown(QStringLiteral(" "), false);
    QVERIFY(globals::gamePaused);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Off);  // swallowed: paused
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    window->Event_KeyDown(QStringLiteral(" "), false);
    QVERIFY(!globals::gamePaused);
    QCOMPARE(window->hunterTimer().runMode(), Mode::Multiple);
    QCOMPARE(window->cursor().shape(), Qt::BlankCursor);
}

void TestPlayWindow::closingStopsTimersAndAccessorGivesANewWindow()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *first = bench.open();
    first->close();
    QVERIFY(!globals::wdwGameIsOpen);
    QVERIFY(first->isClosed());
    QCOMPARE(first->runnerTimer().runMode(), Mode::Off);
    QCOMPARE(first->gameTimer().runMode(), Mode::Off);
    first->runnerTimer().setRunMode(Mode::Multiple);  // stopped for good
    QCOMPARE(first->runnerTimer().runMode(), Mode::Off);
    QCOMPARE(wdwGame::openWindow(), nullptr);
    // With the window closed a level parses without the header rows.
    globals::loadLevel(playtest::corridorLevel().rows.join(platform::lineEnd()));
    QCOMPARE(globals::gameMazeRows, qint64(5));
    wdwGame *second = wdwGame::instance();
    QVERIFY(second != first);
    QVERIFY(globals::wdwGameIsOpen);
}

void TestPlayWindow::levelEndsOneStepAfterTheLastSnack()
{
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    // Leave one snack, right of the mouse.
    board->aSnacks.erase(board->aSnacks.begin() + 1, board->aSnacks.end());
    const c_snack last = board->aSnacks.front();
    board->setMouse({last.row, last.column});
    window->runnerTimer_Action();
    QVERIFY(board->aSnacks.empty());
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(window->levelPauseTimer().runMode(), Mode::Single);
    PlayBench::tick(window->levelPauseTimer());
    window->runnerTimer_Action();  // the next step finds no snack: level 2
    QCOMPARE(globals::gameLevel, qint64(2));
    QCOMPARE(globals::gameMices, qint64(4));
    QVERIFY(window->isClosed());
    wdwGame *next = bench.window();
    QVERIFY(next != window);
    QCOMPARE(next->levelPauseTimer().runMode(), Mode::Multiple);
    QCOMPARE(next->levelPauseTimer().period(), 100);
    QVERIFY(globals::gamePaused);
    QCOMPARE(globals::pauseCountdown, qint64(5));
}

void TestPlayWindow::lastLevelClosesThePlayWindow()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    window->game()->aSnacks.clear();
    window->runnerTimer_Action();
    QVERIFY(window->isClosed());
    QCOMPARE(wdwGame::openWindow(), nullptr);
    QVERIFY(!globals::wdwGameIsOpen);
}

void TestPlayWindow::catchSequenceLosesOneMouseAndResumes()
{
    PlayBench bench({playtest::loopLevel()});
    bench.platform.random.fallback = [](qint64 low, qint64 high) { return (low + high) / 2; };
    wdwGame *window = bench.open();
    const auto board = window->game();
    board->setMouse({board->getCatRow(), board->getCatColumn() - 1});
    window->hunterTimer_Action();  // the cat steps onto the mouse
    QCOMPARE(window->state, QStringLiteral("vanish"));
    QVERIFY(globals::gamePaused);
    QCOMPARE(window->magicEffectFullTimer().runMode(), Mode::Multiple);
    const qint64 catRow = board->getCatRow();
    const qint64 catColumn = board->getCatColumn();

    window->magicEffectFullTimer_Action();
    QCOMPARE(bench.platform.sound.played.size(), 1);
    QVERIFY(bench.platform.sound.played.first().endsWith(QStringLiteral("mixkit-arcade-retro-game-over-213.wav")));
    QCOMPARE(window->magicEffectFullTimer().runMode(), Mode::Off);
    QCOMPARE(window->magicEffectTimer().runMode(), Mode::Multiple);
    QCOMPARE(globals::magicEffectFrames.size(), 14);

    PlayBench::tick(window->magicEffectTimer(), 13);
    QVERIFY(window->vanishEffect);
    QCOMPARE(globals::magicEffectFrameIndex, qint64(13));
    PlayBench::tick(window->magicEffectTimer());
    QVERIFY(!window->vanishEffect);
    QCOMPARE(window->state, QStringLiteral("newLocation"));

    window->magicEffectFullTimer_Action();  // relocation
    QCOMPARE(window->state, QStringLiteral("show"));
    QCOMPARE(board->getCatRow(), catRow);  // the original look keeps the cat
    QCOMPARE(board->getCatColumn(), catColumn);
    QVERIFY(board->getMouseRow() != catRow || board->getMouseColumn() != catColumn);
    window->magicEffectFullTimer_Action();  // show
    QCOMPARE(globals::gameMices, qint64(2));
    PlayBench::tick(window->magicEffectTimer(), 14);
    QCOMPARE(window->state, QStringLiteral("unpause"));
    window->magicEffectFullTimer_Action();
    QVERIFY(!globals::gamePaused);
    QCOMPARE(window->magicEffectFullTimer().runMode(), Mode::Off);
    QVERIFY(bench.platform.messages.texts.isEmpty());
}

void TestPlayWindow::threeCatchesEndTheGame_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<bool>("catMoves");
    QTest::newRow("original") << "original" << false;
    QTest::newRow("modern") << "modern" << true;
    QTest::newRow("custom") << "custom" << false;
}

void TestPlayWindow::threeCatchesEndTheGame()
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
        globals::pauseHunter = false;
        window->hunterTimer_Action();
        QCOMPARE(window->state, QStringLiteral("vanish"));
        const MazePosition caught{board->getCatRow(), board->getCatColumn()};
        QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), caught);
        globals::pauseHunter = true;  // the sequence leaves the hold alone
        // Keys during the sequence move nothing.
        platform::keyState().press(124);
        window->runnerTimer_Action();
        platform::keyState().release(124);
        QVERIFY(window->Event_KeyDown(QStringLiteral("p"), false));
        QVERIFY(globals::pauseHunter);

        window->magicEffectFullTimer().fire();  // vanish: at the cell of the catch
        QCOMPARE((MazePosition{board->myMouse->magicEffectRow, board->myMouse->magicEffectColumn}), caught);
        QCOMPARE(bench.platform.sound.played.size(), round);
        while (window->state == QLatin1String("vanish"))
            window->magicEffectTimer().fire();
        window->magicEffectFullTimer().fire();  // new location
        QVERIFY((MazePosition{board->getMouseRow(), board->getMouseColumn()}) != caught);
        QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}) != caught, catMoves);
        if (round < 3) {
            QCOMPARE(window->state, QStringLiteral("show"));
            window->magicEffectFullTimer().fire();  // show: at the new cell, one mouse fewer
            QCOMPARE((MazePosition{board->myMouse->magicEffectRow, board->myMouse->magicEffectColumn}),
                     (MazePosition{board->getMouseRow(), board->getMouseColumn()}));
            QCOMPARE(globals::gameMices, qint64(3 - round));
            runCatchSequence(window);
            QCOMPARE(window->state, QStringLiteral("unpause"));
            QVERIFY(!globals::gamePaused);
            QCOMPARE(window->magicEffectTimer().runMode(), Mode::Off);
            QCOMPARE(window->magicEffectFullTimer().runMode(), Mode::Off);
            QVERIFY(gameOver.isEmpty());
        } else {
            QCOMPARE(window->state, QStringLiteral("gameover"));
            QCOMPARE(globals::gameMices, qint64(0));
            runCatchSequence(window);
        }
    }
    QCOMPARE(gameOver, QStringList{QStringLiteral("Game Over! No more mice left.")});
    QVERIFY(window->isClosed());
    wdwGame *fresh = bench.window();
    QVERIFY(fresh != window);
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(globals::gameMices, qint64(3));
    QCOMPARE(globals::gameScore, qint64(0));
    QVERIFY(!globals::gamePaused);
    QVERIFY(globals::pauseHunter);  // a new game keeps the hold
    QVERIFY(fresh->state.isEmpty());
    QCOMPARE(fresh->hunterTimer().runMode(), Mode::Off);
    QCOMPARE(fresh->magicEffectFullTimer().runMode(), Mode::Off);
}

void TestPlayWindow::lastMouseEndsTheGameAndStartsAgain()
{
    PlayBench bench({playtest::loopLevel(), playtest::corridorLevel()});
    bench.platform.random.fallback = [](qint64 low, qint64 high) { return (low + high) / 2; };
    globals::gameLevel = 2;
    wdwGame *window = bench.open();
    globals::gameMices = 1;
    globals::gameScore = 120;
    window->state = QStringLiteral("newLocation");
    window->magicEffectFullTimer_Action();
    QCOMPARE(window->state, QStringLiteral("gameover"));
    QCOMPARE(globals::gameMices, qint64(0));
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

void TestPlayWindow::missingSoundsDoNotStopTheSequence()
{
    PlayBench bench({playtest::loopLevel()});
    bench.platform.random.fallback = [n = qint64(0)](qint64 low, qint64 high) mutable {
        return low + (n++ * 7) % (high - low + 1);
    };
    QDir resources(bench.platform.resourcesFolder());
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

void TestPlayWindow::withoutALevelNothingStepsOrPaints()
{
    PlayBench bench({playtest::corridorLevel()});
    globals::gameLevel = 7;  // no such row
    wdwGame *window = bench.open();
    QVERIFY(!globals::gameHasLevels);
    platform::keyState().press(124);
    window->runnerTimer_Action();
    window->hunterTimer_Action();
    RecordingSurface surface(200, 200);
    window->myCanvas_Paint(surface);
    QVERIFY(surface.ops.isEmpty());
    // Not sized: the canvases keep the size the window made them with.
    QCOMPARE(window->myCanvas()->size(), QSize(482, 386));
    QCOMPARE(window->myCanvas_layer0()->size(), QSize(482, 386));
    QVERIFY(globals::wdwGameIsOpen);
    QVERIFY(window->windowState().testFlag(Qt::WindowFullScreen));
    // Keys do not fail on a board without a grid.
    QVERIFY(window->Event_KeyDown(QStringLiteral("p"), false));
    window->hunterTimer_Action();
}

void TestPlayWindow::lowCatPeriodRunsAtAFloor()
{
    playtest::Level fast = playtest::corridorLevel();
    fast.hunterSpeed = 120;
    PlayBench bench({fast}, QStringLiteral("insane"));
    wdwGame *window = bench.open();
    QCOMPARE(globals::hunterTimerPeriod, qint64(-30));
    QVERIFY(window->hunterTimer().period() >= 20);
}

void TestPlayWindow::frameIsPaintedWithTheBackgroundFirst()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    RecordingSurface surface(window->myCanvas()->width(), window->myCanvas()->height());
    window->myCanvas_Paint(surface);
    QVERIFY(!surface.ops.isEmpty());
    const RecordingSurface::Op &first = surface.ops.first();
    QCOMPARE(first.kind, RecordingSurface::Kind::fillRect);
    QCOMPARE(first.color, QColor(0, 0, 0));
    QCOMPARE(first.rect, QRectF(0, 0, surface.width(), surface.height()));
    // A real frame into an image paints the walls over the black field.
    QImage image(window->myCanvas()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QPainterSurface real(painter, image.width(), image.height());
        window->myCanvas_Paint(real);
    }
    QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
    RecordingSurface lower(100, 100);
    window->myCanvas_layer0_Paint(lower);
    QVERIFY(lower.ops.isEmpty());
}

void TestPlayWindow::lowerCanvasShowsTheWindowWhereNothingIsDrawn()
{
    // A small maze: the play field covers only the middle of the lower canvas.
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage shown = window->centralWidget()->grab().toImage();
    const QPoint corner = window->myCanvas_layer0()->geometry().topLeft() + QPoint(3, 3);
    QVERIFY(!window->myCanvas()->geometry().contains(corner));
    QCOMPARE(shown.pixelColor(corner), QColor(0x64, 0x64, 0x64));
    const QPoint field = window->myCanvas()->geometry().topLeft() + QPoint(1, 1);
    QCOMPARE(shown.pixelColor(field).rgb(), globals::gameWallColor.rgb());
}

void TestPlayWindow::mouseIsDrawnOverTheCatAndTheEffectOverBoth()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    board->setMouse({board->getCatRow(), board->getCatColumn()});
    board->myMouse->vanishEffect();
    globals::magicEffectFrameIndex = 3;
    window->vanishEffect = true;
    RecordingSurface cat, mouse, effect, frame;
    board->myCat->draw(cat);
    board->myMouse->draw(mouse);
    board->myMouse->drawMagicEffect(effect);
    window->myCanvas_Paint(frame);
    const qsizetype catAt = indexOfDrawing(frame, cat);
    const qsizetype mouseAt = indexOfDrawing(frame, mouse);
    const qsizetype effectAt = indexOfDrawing(frame, effect);
    QVERIFY(catAt >= 0);
    QVERIFY(mouseAt > catAt);
    QVERIFY(effectAt > mouseAt);

    // Once no mouse is left only the effect is drawn over the cat.
    globals::gameMices = 0;
    frame.clear();
    window->myCanvas_Paint(frame);
    QCOMPARE(indexOfDrawing(frame, mouse), qsizetype(-1));
    QVERIFY(indexOfDrawing(frame, effect) > indexOfDrawing(frame, cat));
}

void TestPlayWindow::levelBoxFollowsThePhaseOfTheGame_data()
{
    QTest::addColumn<bool>("catRunning");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("paw");
    QTest::addColumn<QString>("shows");
    QTest::newRow("before the first key") << false << false << true << "level";
    QTest::newRow("countdown or catch") << true << true << true << "level";
    QTest::newRow("cat running, paw on") << true << false << true << "paw";
    QTest::newRow("cat running, paw off") << true << false << false << "nothing";
}

void TestPlayWindow::levelBoxFollowsThePhaseOfTheGame()
{
    QFETCH(bool, catRunning);
    QFETCH(bool, paused);
    QFETCH(bool, paw);
    QFETCH(QString, shows);
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    globals::gameLevel = 2;
    wdwGame *window = bench.open();
    window->hunterTimer().setRunMode(catRunning ? Mode::Multiple : Mode::Off);
    globals::gamePaused = paused;
    globals::showPaw = paw;
    RecordingSurface level, pawPicture, frame;
    window->game()->paintLevelText(level, 2);
    window->game()->paintPaw(pawPicture);
    window->myCanvas_Paint(frame);
    QCOMPARE(indexOfDrawing(frame, level) >= 0, shows == QLatin1String("level"));
    QCOMPARE(indexOfDrawing(frame, pawPicture) >= 0, shows == QLatin1String("paw"));
}

void TestPlayWindow::searchOverlayShowsOnTheNextFrameOnly()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    globals::highlightedCells = QHash<QString, QColor>{{QStringLiteral("3,4"), QColor(Qt::red)},
                                                       {QStringLiteral("5,2"), QColor(Qt::green)}};
    RecordingSurface frame;
    window->myCanvas_Paint(frame);
    QVERIFY(!globals::highlightedCells.has_value());
    // Tile 16, wall 2, snack 4: the squares sit 6 pixels into their cells.
    QList<RecordingSurface::Op> squares;
    for (const RecordingSurface::Op &op : frame.ofKind(RecordingSurface::Kind::fillRect))
        if (op.rect.size() == QSizeF(11, 11))
            squares << op;
    QCOMPARE(squares.size(), 2);
    for (const RecordingSurface::Op &square : squares) {
        if (square.color == QColor(Qt::red))
            QCOMPARE(square.rect.topLeft(), QPointF(3 * 16 + 6, 4 * 16 + 6));
        else
            QCOMPARE(square.rect.topLeft(), QPointF(5 * 16 + 6, 2 * 16 + 6));
    }
    // They come last, over the board.
    QCOMPARE(frame.ops.last().rect.size(), QSizeF(11, 11));
    frame.clear();
    window->myCanvas_Paint(frame);
    for (const RecordingSurface::Op &op : frame.ofKind(RecordingSurface::Kind::fillRect))
        QVERIFY(op.rect.size() != QSizeF(11, 11));
}

namespace {
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

void TestPlayWindow::repaintTimerPaintsOnlyWhatChanged()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    PaintCounter counter;
    window->myCanvas()->installEventFilter(&counter);
    const auto settle = [&] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const int paints = counter.paints;
        counter.paints = 0;
        return paints;
    };
    window->myCanvas()->update();
    QVERIFY(settle() > 0);
    // Nothing changed: no paint.
    window->gameTimer().fire();
    QCOMPARE(settle(), 0);
    // The cat steps (the cat step asks for no paint of its own): painted.
    window->hunterTimer().setRunMode(Mode::Multiple);
    window->hunterTimer_Action();
    QCOMPARE(settle(), 0);
    window->gameTimer().fire();
    QVERIFY(settle() > 0);
    window->gameTimer().fire();
    QCOMPARE(settle(), 0);
    // The paw's blink alone is a change too.
    globals::showPaw = !globals::showPaw;
    window->gameTimer().fire();
    QVERIFY(settle() > 0);
    // A search overlay is always painted.
    globals::highlightedCells = QHash<QString, QColor>{{QStringLiteral("1,3"), QColor(Qt::red)}};
    window->gameTimer().fire();
    QVERIFY(settle() > 0);
    QVERIFY(!globals::highlightedCells.has_value());
    window->myCanvas()->removeEventFilter(&counter);
}

void TestPlayWindow::resizeCentresTheCanvasesInDeveloperBuilds()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    window->setWindowState(Qt::WindowNoState);
    window->resize(700, 500);
    QCoreApplication::processEvents();
    const QSize area = window->centralWidget()->size();
    QCOMPARE(window->myCanvas()->pos(),
             QPoint((area.width() - window->myCanvas()->width()) / 2,
                    (area.height() - window->myCanvas()->height()) / 2));
    QCOMPARE(window->myCanvas_layer0()->pos(), QPoint((area.width() - 482) / 2, (area.height() - 386) / 2));
}

void TestPlayWindow::menuItemsAreFoundInTheWindowsBar()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    QCOMPARE(window->HelpAppkPreferences()->text(), QStringLiteral("&Options..."));
    QCOMPARE(window->HelpAbout()->menuRole(), QAction::AboutRole);
    QCOMPARE(window->FileQuit()->menuRole(), QAction::QuitRole);
    QCOMPARE(window->FileClose()->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    QVERIFY(window->EditSeparator2()->isSeparator());
    QVERIFY(window->WindowMenu()->menu()->actions().isEmpty());
    QCOMPARE(window->FileMenu()->menu()->actions().size(), 2);
}

QTEST_MAIN(TestPlayWindow)
#include "test_play_window.moc"
