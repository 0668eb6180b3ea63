// Eating, catching and the end of a level, seen through the windows the board
// reaches: scoring and effects per look, the catch after a cat step, the level
// ending one mouse step after the last snack, and the next level versus the
// end of the game.

#include "core/c_game.h"
#include "core/c_snack.h"
#include "core/globals.h"
#include "core/pathsearch.h"
#include "platform/testing/doubles.h"
#include "support/core_fakes.h"

#include <QTest>
#include <memory>

using globals::eMazeDirection;
using platform::testing::TestPlatform;

namespace {

// The trailing numbers give each line's row on the board, so the open cells run from row 3 to row
// 6 and from column 1 to column 5, and row 4 is open only at columns 1, 3 and 5.
const QStringList kMaze = coretest::withHeader({
    "#######",  // 2
    "#.....#",  // 3
    "#.#.#.#",  // 4
    "#.....#",  // 5
    "#.....#",  // 6
    "#######",  // 7
});

// The play window is marked open before the board is built, because with it closed the board has
// no pieces (the editor row of catchTest). The mouse starts at (3, 1) and the cat at (6, 5), the
// order catchTest's board also uses: mouse row, mouse column, cat row, cat column.
std::shared_ptr<c_game> playBoard()
{
    globals::wdwGameIsOpen = true;
    return std::make_shared<c_game>(coretest::useMaze(kMaze), 3, 1, 6, 5, eMazeDirection::none);
}

// Appends straight to the board's list, so a test chooses exactly which snacks exist instead of
// taking what addSnacks would place.
void addSnack(c_game &board, qint64 row, qint64 column, const QString &type, const QString &effect, qint64 value)
{
    board.aSnacks.emplace_back(row, column, type, effect, value);
}

// A plain snack: no effect and a value of 0.
void addCheese(c_game &board, qint64 row, qint64 column)
{
    addSnack(board, row, column, QStringLiteral("cheese"), QString(), 0);
}

} // namespace

// Drives c_game's eating and catching through recording window doubles, so each test can compare
// the exact window calls as a list of strings.
class TestCoreEating : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void eatingPerLookAndEffect_data();
    void eatingPerLookAndEffect();
    void nothingHappensOnACellWithoutSnack();
    void allSnacksOfACellGoLaterFirst();

    void levelEndsOneMouseStepAfterTheLastSnack();
    void nextLevelOrEndOfGame_data();
    void nextLevelOrEndOfGame();
    void countdownRunsOnTheNewWindow();
    void lookWithoutSnacksEndsTheLevelAtOnce();
    void rulesRunWithoutWindows();

    void mouseCollectsOnlyExtraLives_data();
    void mouseCollectsOnlyExtraLives();

    void catchTest_data();
    void catchTest();
    void mouseOnTheCatIsCaughtAtTheCatsStep();

private:
    // Created fresh in init and dropped in cleanup, so no platform state carries from one test to
    // the next.
    std::unique_ptr<TestPlatform> m_platform;
};

void TestCoreEating::init()
{
    globals::resetToDefaults();
    m_platform = std::make_unique<TestPlatform>();
    // With 31 levels counted, a board at level 1 goes on to the next level; the "no level counted"
    // row shows that 0 ends the game instead.
    globals::gameLastLevel = 31;
}

void TestCoreEating::cleanup()
{
    // The platform goes before the globals are reset.
    m_platform.reset();
    globals::resetToDefaults();
}

// ---- Eating ----------------------------------------------------------------------------------

void TestCoreEating::eatingPerLookAndEffect_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<qint64>("value");
    // The fake window reports this period, and a star's halving starts from it.
    QTest::addColumn<qint64>("period");     // the mouse timer's period before
    QTest::addColumn<qint64>("score");      // points gained with 10 per snack
    QTest::addColumn<qint64>("mice");       // mice gained
    QTest::addColumn<QStringList>("calls");

    // An empty list: no window call is expected.
    const QStringList none;
    // The original and modern looks ignore every effect and value; only the custom look reads
    // them.
    for (const char *look : {"original", "modern"}) {
        // Every kind scores the plain increment and does nothing else.
        QTest::addRow("%s: plain", look) << look << "cheese" << "" << qint64(0) << qint64(100) << qint64(10) << qint64(0) << none;
        QTest::addRow("%s: point cheese", look) << look << "cheese" << "point" << qint64(15) << qint64(100) << qint64(10) << qint64(0) << none;
        QTest::addRow("%s: star", look) << look << "star" << "speedBoost" << qint64(2000) << qint64(100) << qint64(10) << qint64(0) << none;
        QTest::addRow("%s: extra life", look) << look << "cheese" << "extraLife" << qint64(1) << qint64(100) << qint64(10) << qint64(0) << none;
    }
    QTest::newRow("custom: plain") << "custom" << "cheese" << "" << qint64(0) << qint64(100) << qint64(10) << qint64(0) << none;
    // A point snack's value replaces the increment rather than adding to it: 15, not 10 + 15.
    QTest::newRow("custom: point 15 scores 15, not 25") << "custom" << "cheese" << "point" << qint64(15) << qint64(100) << qint64(15) << qint64(0) << none;
    QTest::newRow("custom: point 5 is worth less than plain") << "custom" << "cheese" << "point" << qint64(5) << qint64(100) << qint64(5) << qint64(0) << none;
    // The period of 100 becomes 100 / 2 = 50, and the boost timer runs for the snack's value of
    // 2000.
    QTest::newRow("custom: star halves the mouse period for its value")
        << "custom" << "star" << "speedBoost" << qint64(2000) << qint64(100) << qint64(10) << qint64(0)
        << QStringList{"setMouseTimerPeriod 50", "startSpeedBoostTimer 2000"};
    // Integer halving: 75 / 2 gives 37.
    QTest::newRow("custom: star on an odd period truncates")
        << "custom" << "star" << "speedBoost" << qint64(1500) << qint64(75) << qint64(10) << qint64(0)
        << QStringList{"setMouseTimerPeriod 37", "startSpeedBoostTimer 1500"};
    // The board adds the value itself (2 mice) and still scores the increment, unlike
    // c_mouse::collect below.
    QTest::newRow("custom: extra life adds its value in mice")
        << "custom" << "cheese" << "extraLife" << qint64(2) << qint64(100) << qint64(10) << qint64(2) << none;
    // Any look other than the three, including an empty one, scores nothing and calls nothing.
    QTest::newRow("other look: nothing") << "retro" << "cheese" << "point" << qint64(15) << qint64(100) << qint64(0) << qint64(0) << none;
    QTest::newRow("other look, star: nothing") << "" << "star" << "speedBoost" << qint64(2000) << qint64(100) << qint64(0) << qint64(0) << none;
}

void TestCoreEating::eatingPerLookAndEffect()
{
    QFETCH(QString, look);
    QFETCH(QString, type);
    QFETCH(QString, effect);
    QFETCH(qint64, value);
    QFETCH(qint64, period);
    QFETCH(qint64, score);
    QFETCH(qint64, mice);
    QFETCH(QStringList, calls);
    coretest::InstalledWindows windows;
    windows.window.period = period;
    globals::appearance = look;
    globals::gameScoreIncrement = 10;
    // The score starts at 7 and the mice at 3, so the gains are measured from those values.
    globals::gameScore = 7;
    const auto board = playBoard();
    addSnack(*board, 3, 2, type, effect, value);
    // With a snack still on the board, eating does not start the end of the level, so no level
    // pause timer shows up in the log.
    addCheese(*board, 6, 4);  // keeps the level going

    board->checkSnackCollision(3, 2);
    QCOMPARE(globals::gameScore, 7 + score);
    QCOMPARE(globals::gameMices, 3 + mice);
    QCOMPARE(windows.log, calls);
    // The eaten snack leaves both the board's list and the shared aSnack grid, and the other snack
    // stays in both.
    QCOMPARE(board->aSnacks.size(), std::size_t(1));
    QCOMPARE(board->aSnacks.front().row, 6);
    QVERIFY(!globals::aSnack.at(3, 2));
    QVERIFY(globals::aSnack.at(6, 4));
    QCOMPARE(globals::gameLevel, 1);
}

void TestCoreEating::nothingHappensOnACellWithoutSnack()
{
    coretest::InstalledWindows windows;
    globals::appearance = QStringLiteral("original");
    const auto board = playBoard();
    addCheese(*board, 3, 2);
    // Checking an empty cell (3, 3) next to the cheese at (3, 2) leaves the list, the score and
    // the log untouched.
    board->checkSnackCollision(3, 3);
    QCOMPARE(board->aSnacks.size(), std::size_t(1));
    QCOMPARE(globals::gameScore, 0);
    QVERIFY(windows.log.isEmpty());
}

// Three snacks on one cell are all eaten in a single check, the last added first. The point cheese
// sets 10, then each star adds the increment of 4, for 18. The second halving starts from the
// period the first star set: 100 → 50 → 25.
void TestCoreEating::allSnacksOfACellGoLaterFirst()
{
    coretest::InstalledWindows windows;
    globals::appearance = QStringLiteral("custom");
    globals::gameScoreIncrement = 4;
    const auto board = playBoard();
    addSnack(*board, 5, 3, "star", "speedBoost", 1000);
    addCheese(*board, 6, 4);
    addSnack(*board, 5, 3, "star", "speedBoost", 2000);
    addSnack(*board, 5, 3, "cheese", "point", 10);

    board->checkSnackCollision(5, 3);
    QCOMPARE(globals::gameScore, 10 + 4 + 4);
    QCOMPARE(windows.log, (QStringList{"setMouseTimerPeriod 50", "startSpeedBoostTimer 2000",
                                       "setMouseTimerPeriod 25", "startSpeedBoostTimer 1000"}));
    // Only the cheese at (6, 4) is left.
    QCOMPARE(board->aSnacks.size(), std::size_t(1));
    QVERIFY(!globals::aSnack.at(5, 3));
}

// ---- The end of a level ----------------------------------------------------------------------

void TestCoreEating::levelEndsOneMouseStepAfterTheLastSnack()
{
    coretest::InstalledWindows windows;
    globals::appearance = QStringLiteral("original");
    globals::gameLevel = 3;
    const auto board = playBoard();
    addCheese(*board, 3, 2);
    addCheese(*board, 3, 3);

    board->checkSnackCollision(3, 2);
    QVERIFY(windows.log.isEmpty());
    board->checkSnackCollision(3, 3);  // the last one
    QCOMPARE(windows.log, QStringList{"armLevelPauseTimer 250 Single"});
    QCOMPARE(globals::gameLevel, 3);
    QCOMPARE(globals::gameScore, 2);

    // The next mouse tick, wherever the mouse is.
    board->checkSnackCollision(3, 4);
    // The change to the next level restarts the play window and arms a repeating 100 timer through
    // it.
    QCOMPARE(globals::gameLevel, 4);
    QCOMPARE(windows.log, (QStringList{"armLevelPauseTimer 250 Single", "restartPlayWindow",
                                       "armLevelPauseTimer 100 Multiple"}));
}

// Rows with levels left go to the next level: level + 1, one more mouse (3 → 4), the countdown set
// and pauseCountdown 5. At or past the last level, and when no level is counted, the game ends:
// the level still goes up by one, but the mice, the countdown flag and pauseCountdown are not
// raised.
void TestCoreEating::nextLevelOrEndOfGame_data()
{
    QTest::addColumn<qint64>("lastLevel");
    QTest::addColumn<qint64>("level");
    QTest::addColumn<qint64>("levelAfter");
    QTest::addColumn<qint64>("miceAfter");
    QTest::addColumn<bool>("countdown");     // newLevelCountDown afterwards
    QTest::addColumn<qint64>("pauseCountdown");
    QTest::addColumn<QStringList>("calls");
    const QStringList nextLevel = {"restartPlayWindow", "armLevelPauseTimer 100 Multiple"};
    const QStringList endOfGame = {"closePlayWindow", "showEndOfGameWindow"};
    QTest::newRow("level 1 of 31") << qint64(31) << qint64(1) << qint64(2) << qint64(4) << true << qint64(5) << nextLevel;
    QTest::newRow("level 30 of 31") << qint64(31) << qint64(30) << qint64(31) << qint64(4) << true << qint64(5) << nextLevel;
    QTest::newRow("level 31 of 31: the end") << qint64(31) << qint64(31) << qint64(32) << qint64(3) << false << qint64(2) << endOfGame;
    QTest::newRow("a level past the count") << qint64(5) << qint64(9) << qint64(10) << qint64(3) << false << qint64(2) << endOfGame;
    // With lastLevel 0, even level 1 ends the game.
    QTest::newRow("no level counted") << qint64(0) << qint64(1) << qint64(2) << qint64(3) << false << qint64(2) << endOfGame;
}

void TestCoreEating::nextLevelOrEndOfGame()
{
    QFETCH(qint64, lastLevel);
    QFETCH(qint64, level);
    QFETCH(qint64, levelAfter);
    QFETCH(qint64, miceAfter);
    QFETCH(bool, countdown);
    QFETCH(qint64, pauseCountdown);
    QFETCH(QStringList, calls);
    coretest::InstalledWindows windows;
    globals::appearance = QStringLiteral("modern");
    globals::gameLastLevel = lastLevel;
    globals::gameLevel = level;
    globals::gameScore = 420;
    // Starts as the opposite of what is expected, so the comparison shows the flag was written,
    // not left as it was.
    globals::newLevelCountDown = !countdown;
    globals::pauseCountdown = 2;
    const auto board = playBoard();  // every snack eaten

    // With no snacks, any collision check ends the level at once, whatever the cell.
    board->checkSnackCollision(3, 1);
    QCOMPARE(globals::gameLevel, levelAfter);
    QCOMPARE(globals::gameMices, miceAfter);
    // Ending a level adds no points, and both outcomes leave the game paused.
    QCOMPARE(globals::gameScore, 420);
    QVERIFY(globals::gamePaused);
    QCOMPARE(globals::newLevelCountDown, countdown);
    QCOMPARE(globals::pauseCountdown, pauseCountdown);
    QCOMPARE(windows.log, calls);
}

// The window's restart hook drops the only owner of the board and installs new hooks, as a
// replacement window would. The timer call after the restart carries the "new:" prefix, so it went
// through the hooks installed during the restart and not the old ones.
void TestCoreEating::countdownRunsOnTheNewWindow()
{
    coretest::InstalledWindows windows;
    coretest::RecordingWindows newWindow(&windows.log, QStringLiteral("new"));
    std::shared_ptr<c_game> held = playBoard();
    const std::weak_ptr<c_game> watch = held;
    c_game *board = held.get();
    bool pausedWhenOpened = true;
    qint64 miceWhenOpened = 0;
    windows.window.onRestart = [&] {
        // The old window lets go of its board; the new one installs itself.
        held.reset();
        pausedWhenOpened = globals::gamePaused;
        miceWhenOpened = globals::gameMices;
        setPlayWindowHooks(&newWindow);
    };
    board->checkSnackCollision(3, 1);
    QCOMPARE(windows.log, (QStringList{"restartPlayWindow", "new: armLevelPauseTimer 100 Multiple"}));
    // The mouse is counted before the new window opens, the pause after.
    QCOMPARE(miceWhenOpened, 4);
    QVERIFY(!pausedWhenOpened);
    QVERIFY(globals::gamePaused);
    // Nothing else kept the board alive once the hook let go of it.
    QVERIFY(watch.expired());
}

// The retro look places no snacks, so the first collision check goes straight to the next level,
// with no single 250 pause before it.
void TestCoreEating::lookWithoutSnacksEndsTheLevelAtOnce()
{
    coretest::InstalledWindows windows;
    globals::appearance = QStringLiteral("retro");
    const auto board = playBoard();
    board->addSnacks();
    QVERIFY(board->aSnacks.empty());
    board->checkSnackCollision(board->getMouseRow(), board->getMouseColumn());
    QCOMPARE(globals::gameLevel, 2);
    QCOMPARE(windows.log, (QStringList{"restartPlayWindow", "armLevelPauseTimer 100 Multiple"}));
}

// No window doubles are installed. The level still ends on the second check (level 2, 4 mice), and
// a cat put on the mouse's cell (3, 1) still leaves catEatedMouse false.
void TestCoreEating::rulesRunWithoutWindows()
{
    globals::appearance = QStringLiteral("custom");
    const auto board = playBoard();
    addSnack(*board, 3, 2, "star", "speedBoost", 2000);
    board->checkSnackCollision(3, 2);
    board->checkSnackCollision(3, 2);
    QCOMPARE(globals::gameLevel, 2);
    QCOMPARE(globals::gameMices, 4);
    board->setCat({3, 1});
    board->hasHunterEatenRunner();
    QVERIFY(globals::gamePaused);
    QVERIFY(!globals::catEatedMouse);
}

// c_mouse::collect adds exactly one mouse for an extra life whatever its value (3 → 4, even with a
// value of 3), and adds nothing for any other effect.
void TestCoreEating::mouseCollectsOnlyExtraLives_data()
{
    QTest::addColumn<QString>("effect");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("mice");
    QTest::newRow("extra life: one mouse, whatever its value") << "extraLife" << qint64(3) << qint64(4);
    QTest::newRow("point cheese") << "point" << qint64(15) << qint64(3);
    QTest::newRow("star") << "speedBoost" << qint64(2000) << qint64(3);
    QTest::newRow("plain") << "" << qint64(0) << qint64(3);
}

void TestCoreEating::mouseCollectsOnlyExtraLives()
{
    QFETCH(QString, effect);
    QFETCH(qint64, value);
    QFETCH(qint64, mice);
    // The maze goes in first, as playBoard does for the board tests.
    coretest::useMaze(kMaze);
    c_mouse mouse(3, 1);
    mouse.collect(c_snack(3, 2, QStringLiteral("cheese"), effect, value));
    QCOMPARE(globals::gameMices, mice);
}

// ---- The catch --------------------------------------------------------------------------------

void TestCoreEating::catchTest_data()
{
    QTest::addColumn<bool>("playMode");
    QTest::addColumn<qint64>("catColumn");
    // A row with this already true expects no catch, only the flag left as it was.
    QTest::addColumn<bool>("catchInHand");  // catEatedMouse before the test
    QTest::addColumn<bool>("caught");
    // Column 1 is the mouse's own cell (3, 1), and column 2 is the cell next to it.
    QTest::newRow("cat on the mouse") << true << qint64(1) << false << true;
    QTest::newRow("cat next to the mouse") << true << qint64(2) << false << false;
    QTest::newRow("a catch already being handled") << true << qint64(1) << true << false;
    QTest::newRow("editor board: no pieces") << false << qint64(1) << false << false;
}

void TestCoreEating::catchTest()
{
    QFETCH(bool, playMode);
    QFETCH(qint64, catColumn);
    QFETCH(bool, catchInHand);
    QFETCH(bool, caught);
    coretest::InstalledWindows windows;
    globals::wdwGameIsOpen = playMode;
    globals::catEatedMouse = catchInHand;
    c_game board(coretest::useMaze(kMaze), 3, 1, 3, catColumn, eMazeDirection::none);

    board.hasHunterEatenRunner();
    QCOMPARE(globals::gamePaused, caught);
    // A catch pauses the game, sets the death state to vanish and starts the death dispatcher;
    // every other row gives no call at all.
    QCOMPARE(windows.log, (caught ? QStringList{"setDeathState vanish", "startDeathDispatcher"} : QStringList()));
    // hasHunterEatenRunner leaves catEatedMouse as it found it in every row.
    QCOMPARE(globals::catEatedMouse, catchInHand);
}

// The mouse steps onto the cat, and the catch happens only at the cat's next step.
void TestCoreEating::mouseOnTheCatIsCaughtAtTheCatsStep()
{
    coretest::InstalledWindows windows;
    const auto board = playBoard();
    board->setMouse({6, 4});
    // The move writes the debug message "90"; expecting it keeps it from being reported as
    // unexpected output.
    QTest::ignoreMessage(QtDebugMsg, "90");
    board->myMouse->move(QStringLiteral("RIGHT"), *board);  // onto the cat at (6, 5)
    // The mouse's own move onto the cat triggers nothing.
    QVERIFY(windows.log.isEmpty());

    // The orientation is set to a known value so the test can show that the cat's move leaves it
    // unchanged.
    board->myCat->orientation = 180;
    catAlgorithmFrom2020Opt().MoveCatGame(*board);
    // No step to take: the cat stays on the mouse, turned as it was.
    QCOMPARE(board->getCatRow(), 6);
    QCOMPARE(board->getCatColumn(), 5);
    QCOMPARE(board->myCat->orientation, 180);
    QCOMPARE(windows.log, (QStringList{"setDeathState vanish", "startDeathDispatcher"}));
    QVERIFY(globals::gamePaused);
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestCoreEating)
#include "test_core_eating.moc"
