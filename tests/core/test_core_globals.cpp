/*
 * Checks the program's shared globals: startState snapshots each value into a name-keyed map, and
 * scrambleEverything assigns all of them. The first test stores the snapshot before anything
 * changes, and the second uses it to show that resetToDefaults restores all of it, so the two must
 * run in that order. Other tests cover the direction offsets, the search order of getAllDirections
 * and the fresh vector each call returns. The last shows that resetGameParameters resets only six
 * values.
 */
#include "core/globals.h"

#include <QTest>

using globals::eMazeDirection;

namespace {

// The values that must hold before anything has run, and after a reset.
QVariantMap startState()
{
    using namespace globals;
// Pairs each global's name with its value. Grids enter as cell counts, the frame list as its size
// and the optional states as presence flags, so the map compares those only by size or presence.
#define PURROW_VALUE(name) {QStringLiteral(#name), QVariant::fromValue(name)}
    return {PURROW_VALUE(gameLevel), PURROW_VALUE(gameLastLevel), PURROW_VALUE(gameLevelLimit),
            PURROW_VALUE(gameHasLevels), PURROW_VALUE(levelLoaded), PURROW_VALUE(noMoreLevels),
            PURROW_VALUE(loadFromFile), PURROW_VALUE(gameScore), PURROW_VALUE(gameScoreIncrement),
            PURROW_VALUE(gameMices), PURROW_VALUE(gameMiceSpeed), PURROW_VALUE(hunterSpeed),
            PURROW_VALUE(hunterTimerPeriod), PURROW_VALUE(difficulty), PURROW_VALUE(gamePaused),
            PURROW_VALUE(catEatedMouse), PURROW_VALUE(pauseCountdown), PURROW_VALUE(newLevelCountDown),
            PURROW_VALUE(pauseHunter), PURROW_VALUE(gameStarted), PURROW_VALUE(showPaw),
            PURROW_VALUE(activated), PURROW_VALUE(wdwGameIsOpen), PURROW_VALUE(wdwEditorIsOpen),
            PURROW_VALUE(wdwTitle), PURROW_VALUE(kUp), PURROW_VALUE(kRight), PURROW_VALUE(kDown),
            PURROW_VALUE(kLeft), PURROW_VALUE(acceptDiagonals), PURROW_VALUE(singlePlayer),
            PURROW_VALUE(gameMazeRows), PURROW_VALUE(gameMazeColumns), PURROW_VALUE(newMouseBornRow),
            PURROW_VALUE(newMouseBornColumn), PURROW_VALUE(newCatBornRow), PURROW_VALUE(newCatBornColumn),
            PURROW_VALUE(portalUp), PURROW_VALUE(portalDown), PURROW_VALUE(portalLeft),
            PURROW_VALUE(portalRight), PURROW_VALUE(gameTotalLevelSpace), PURROW_VALUE(gameStartLevelPosition),
            {QStringLiteral("aSnack cells"), aSnack.rows() * aSnack.columns()},
            {QStringLiteral("aSingleHash cells"), aSingleHash.rows() * aSingleHash.columns()},
            PURROW_VALUE(appearance), PURROW_VALUE(gameTileSize), PURROW_VALUE(gameSnackSize),
            PURROW_VALUE(gameWallWidth), PURROW_VALUE(gameCanvasWidth), PURROW_VALUE(gameCanvasHeight),
            PURROW_VALUE(mazeEditorCellSize), PURROW_VALUE(gameBackgroudColor), PURROW_VALUE(gameCatColor),
            PURROW_VALUE(gameMouseColor), PURROW_VALUE(gameWallColor), PURROW_VALUE(gameSnackColor),
            PURROW_VALUE(gameHeaderTextColor), PURROW_VALUE(useLayers),
            {QStringLiteral("magicEffectFrames"), magicEffectFrames.size()},
            PURROW_VALUE(magicEffectFrameIndex),
            {QStringLiteral("mouseState"), mouseState.has_value()},
            {QStringLiteral("catState"), catState.has_value()},
            {QStringLiteral("snackState"), snackState.has_value()},
            {QStringLiteral("highlightedCells"), highlightedCells.has_value()}};
#undef PURROW_VALUE
}

// Assigns every value the snapshot holds, so the map differs from the start and a reset that
// misses any value shows up in the comparison.
void scrambleEverything()
{
    using namespace globals;
    gameLevel = 9;
    gameLastLevel = 40;
    gameLevelLimit = 3;
    gameHasLevels = false;
    levelLoaded = noMoreLevels = loadFromFile = true;
    gameScore = 1234;
    gameScoreIncrement = 25;
    gameMices = 7;
    gameMiceSpeed = 50;
    hunterSpeed = 150;
    hunterTimerPeriod = 225;
    difficulty = QStringLiteral("hard");
    gamePaused = catEatedMouse = newLevelCountDown = pauseHunter = gameStarted = showPaw = activated = true;
    pauseCountdown = 4;
    wdwGameIsOpen = wdwEditorIsOpen = true;
    wdwTitle = QStringLiteral("searching");
    kUp = 126;
    kRight = 124;
    kDown = 125;
    kLeft = 123;
    acceptDiagonals = true;
    singlePlayer = false;
    gameMazeRows = 25;
    gameMazeColumns = 31;
    newMouseBornRow = newMouseBornColumn = newCatBornRow = newCatBornColumn = 3;
    portalUp = portalDown = portalLeft = portalRight = 5;
    gameTotalLevelSpace = 2;
    gameStartLevelPosition = 14;
    // 3×3 grids change the cell count from the empty start grids.
    aSnack = BoolGrid(3, 3);
    aSingleHash = BoolGrid(3, 3);
    appearance = QStringLiteral("modern");
    gameTileSize = 32;
    gameSnackSize = 8;
    gameWallWidth = 6;
    gameCanvasWidth = 966;
    gameCanvasHeight = 774;
    mazeEditorCellSize = 12;
    gameBackgroudColor = gameCatColor = gameMouseColor = gameWallColor = gameSnackColor =
        gameHeaderTextColor = QColor(Qt::red);
    useLayers = true;
    magicEffectFrames = {QImage(2, 2, QImage::Format_ARGB32)};
    magicEffectFrameIndex = 6;
    mouseState = QVariantMap{{QStringLiteral("row"), 1}};
    catState = QVariantMap{{QStringLiteral("row"), 2}};
    // An empty map still makes snackState present.
    snackState = QVariantMap{};
    highlightedCells = QHash<QString, QColor>{{QStringLiteral("1,2"), QColor(Qt::green)}};
}

} // namespace

class TestCoreGlobals : public QObject {
    Q_OBJECT
private slots:
    // Runs first, before any test has changed the shared state.
    void programStartDefaults();
    void resetToDefaultsRestoresTheProgramStart();
    void directionOffsets_data();
    void directionOffsets();
    void allDirectionsInSearchOrder();
    void allDirectionsIsAFreshArrayEachCall();
    void resetGameParametersResetsOnlyANewGamesValues();

private:
    // Written by programStartDefaults and read by the next test, so the reset test depends on the
    // first one having run earlier in the same run.
    QVariantMap m_atStart;
};

void TestCoreGlobals::programStartDefaults()
{
    // Taken before any assertion, while the globals still hold their values from program start.
    m_atStart = startState();

    QCOMPARE(globals::gameMazeRows, 0);
    QCOMPARE(globals::gameMazeColumns, 0);
    QCOMPARE(globals::newMouseBornRow, -1);
    QCOMPARE(globals::newMouseBornColumn, -1);
    QCOMPARE(globals::newCatBornRow, -1);
    QCOMPARE(globals::newCatBornColumn, -1);
    QVERIFY(globals::aSnack.isEmpty());
    QVERIFY(globals::aSingleHash.isEmpty());

    QCOMPARE(globals::gameLevel, 1);
    QCOMPARE(globals::gameLevelLimit, 31);
    QVERIFY(globals::gameHasLevels);
    QCOMPARE(globals::gameScoreIncrement, 1);
    QCOMPARE(globals::gameMices, 3);
    QCOMPARE(globals::gameMiceSpeed, 100);
    QCOMPARE(globals::hunterSpeed, 300);
    QCOMPARE(globals::hunterTimerPeriod, 0);
    QCOMPARE(globals::gameTileSize, 20);
    QCOMPARE(globals::gameWallWidth, 4);
    QCOMPARE(globals::mazeEditorCellSize, 20);
    QVERIFY(globals::singlePlayer);
    QVERIFY(!globals::wdwGameIsOpen);
    QCOMPARE(globals::gameCatColor, QColor(0xFF, 0xD7, 0x00));
    QCOMPARE(globals::gameWallColor, QColor(0x00, 0x00, 0xFF));
    QCOMPARE(globals::gameHeaderTextColor, QColor(0xE5, 0xE5, 0xE5));
    QCOMPARE(globals::gameBackgroudColor, QColor(0x00, 0x00, 0x00));
    QVERIFY(!globals::mouseState && !globals::catState && !globals::snackState);
    QVERIFY(!globals::highlightedCells);
}

void TestCoreGlobals::resetToDefaultsRestoresTheProgramStart()
{
    scrambleEverything();
    QVERIFY(startState() != m_atStart);
    globals::resetToDefaults();
    // The whole map must match, not just the values checked one by one in the first test.
    QCOMPARE(startState(), m_atStart);
}

void TestCoreGlobals::directionOffsets_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<qint64>("column");
    // Rows from "none" through "left" list the only values with offsets; every value outside 1 to
    // 4 gives (0, 0).
    QTest::newRow("none") << qint64(eMazeDirection::none) << qint64(0) << qint64(0);
    // Rows grow downward, so up is row -1.
    QTest::newRow("up") << qint64(eMazeDirection::up) << qint64(-1) << qint64(0);
    QTest::newRow("right") << qint64(eMazeDirection::right) << qint64(0) << qint64(1);
    QTest::newRow("down") << qint64(eMazeDirection::down) << qint64(1) << qint64(0);
    QTest::newRow("left") << qint64(eMazeDirection::left) << qint64(0) << qint64(-1);
    QTest::newRow("5") << qint64(5) << qint64(0) << qint64(0);
    QTest::newRow("-1") << qint64(-1) << qint64(0) << qint64(0);
    // 2^40 + 1 keeps 1 (up) in its low 32 bits; cut down to 32 bits it would give up's offset (-1,
    // 0), but the expected offset is (0, 0).
    QTest::newRow("large") << qint64(1) + (qint64(1) << 40) << qint64(0) << qint64(0);
}

void TestCoreGlobals::directionOffsets()
{
    QFETCH(qint64, value);
    QFETCH(qint64, row);
    QFETCH(qint64, column);
    const auto direction = static_cast<eMazeDirection>(value);
    QCOMPARE(globals::directionGetRow(direction), row);
    QCOMPARE(globals::directionGetColumn(direction), column);
}

void TestCoreGlobals::allDirectionsInSearchOrder()
{
    const std::vector<eMazeDirection> expected{eMazeDirection::up, eMazeDirection::right,
                                               eMazeDirection::down, eMazeDirection::left};
    QVERIFY(globals::getAllDirections() == expected);
    // The order is the order of the values 1 to 4.
    for (std::size_t i = 0; i < expected.size(); ++i)
        QCOMPARE(qint64(expected[i]), qint64(i + 1));
}

void TestCoreGlobals::allDirectionsIsAFreshArrayEachCall()
{
    std::vector<eMazeDirection> first = globals::getAllDirections();
    const std::vector<eMazeDirection> second = globals::getAllDirections();
    // Distinct buffers show that each call returns a vector of its own.
    QVERIFY(first.data() != second.data());

    // Changing one returned vector leaves an earlier one and a later call unchanged: four
    // directions, up first and left last.
    first.clear();
    first.push_back(eMazeDirection::none);
    QCOMPARE(second.size(), std::size_t(4));
    QVERIFY(second.front() == eMazeDirection::up);
    const std::vector<eMazeDirection> third = globals::getAllDirections();
    QCOMPARE(third.size(), std::size_t(4));
    QVERIFY(third.front() == eMazeDirection::up && third.back() == eMazeDirection::left);
}

void TestCoreGlobals::resetGameParametersResetsOnlyANewGamesValues()
{
    scrambleEverything();
    // The scrambled snapshot is the base that the six reset values are compared against.
    const QVariantMap scrambled = startState();

    globals::resetGameParameters();

    QVERIFY(!globals::gamePaused);
    QVERIFY(!globals::catEatedMouse);
    QCOMPARE(globals::gameMiceSpeed, 100);
    QCOMPARE(globals::gameScore, 0);
    QCOMPARE(globals::gameLevel, 1);
    QCOMPARE(globals::gameMices, 3);

    // A missing level stays missing, a held cat stays held, the difficulty's
    // points per snack and the step period in force stay.
    QVERIFY(!globals::gameHasLevels);
    QVERIFY(globals::pauseHunter);
    QCOMPARE(globals::gameScoreIncrement, 25);
    QCOMPARE(globals::hunterTimerPeriod, 225);

    // Everything but the six values is as it was.
    QVariantMap expected = scrambled;
    expected[QStringLiteral("gamePaused")] = false;
    expected[QStringLiteral("catEatedMouse")] = false;
    expected[QStringLiteral("gameMiceSpeed")] = qint64(100);
    expected[QStringLiteral("gameScore")] = qint64(0);
    expected[QStringLiteral("gameLevel")] = qint64(1);
    expected[QStringLiteral("gameMices")] = qint64(3);
    QCOMPARE(startState(), expected);

    // Leaves the globals at their defaults instead of scrambled.
    globals::resetToDefaults();
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestCoreGlobals)
#include "test_core_globals.moc"
