#include "core/c_game.h"
#include "core/globals.h"
#include "core/surface.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "support/playfixture.h"

#include <QImage>
#include <QSlider>
#include <QPainter>
#include <QTest>

using playtest::PlayBench;
using Mode = platform::GameTimer::RunMode;

class TestPlayWindow : public QObject {
    Q_OBJECT
private slots:
    void openingDerivesPeriodAndPointsFromDifficulty_data();
    void openingDerivesPeriodAndPointsFromDifficulty();
    void openingStartsOnlyTheMouseStepAndRepaint();
    void openingPlacesPiecesOnTheLevelsStartCells();
    void canvasIsSizedToTheMazeAndCentred();
    void mouseStepTakesTheFirstHeldKeyInOrder();
    void mouseStaysWhileTheWindowIsInactive();
    void catStepHuntsAndBlinksThePaw();
    void heldCatStillBlinksThePaw();
    void countdownEndsOnTheSixthTick();
    void speedBoostEndRestoresTheNormalPeriod();
    void firstKeyStartsTheCatAndPTogglesTheHold();
    void keysAreSwallowedDuringTheCountdown();
    void debugKeysChangeLivesAndLevel();
    void closingStopsTimersAndAccessorGivesANewWindow();
    void levelEndsOneStepAfterTheLastSnack();
    void lastLevelClosesThePlayWindow();
    void catchSequenceLosesOneMouseAndResumes();
    void lastMouseEndsTheGameAndStartsAgain();
    void withoutALevelNothingStepsOrPaints();
    void lowCatPeriodRunsAtAFloor();
    void frameIsPaintedWithTheBackgroundFirst();
};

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

void TestPlayWindow::openingPlacesPiecesOnTheLevelsStartCells()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    // Two header rows sit above the maze.
    QCOMPARE(board->getMouseRow(), qint64(3));
    QCOMPARE(board->getMouseColumn(), qint64(1));
    QCOMPARE(board->getCatRow(), qint64(3));
    QCOMPARE(board->getCatColumn(), qint64(9));
    QCOMPARE(globals::newMouseBornRow, qint64(-1));
    QCOMPARE(globals::newCatBornColumn, qint64(-1));
    QVERIFY(!board->aSnacks.empty());
    QVERIFY(!board->aWalls.empty());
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
    QCOMPARE(window->myCanvas()->size(), QSize(482, 386));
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

QTEST_MAIN(TestPlayWindow)
#include "test_play_window.moc"
