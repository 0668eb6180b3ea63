// The board: its two construction modes, the pieces' cells, the placement of
// mouse and cat (kept, given or drawn) and the laying out of snacks per look.

#include "core/c_game.h"
#include "core/c_snack.h"
#include "core/globals.h"
#include "platform/testing/doubles.h"
#include "support/core_fakes.h"

#include <QTest>
#include <deque>
#include <memory>

using globals::eMazeDirection;
using platform::testing::TestPlatform;

// Lets MazePosition be a QTest data column; the tests index a cell as [0] for the row and [1] for
// the column.
Q_DECLARE_METATYPE(MazePosition)

namespace {

// Play-mode maze (header rows 0 and 1): openings in every border, R = 8, C = 7.
const QStringList kMaze = coretest::withHeader({
    "###.###",  // 2: top border, opening in column 3
    "#.....#",  // 3
    "#.#.#.#",  // 4
    ".......",  // 5: openings in columns 0 and 6
    "#.....#",  // 6
    "###.###",  // 7: bottom border
});

// Every cell of kMaze that a drawn piece may start on, in reading order.
const QList<MazePosition> kInnerCells = {
    {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {4, 1}, {4, 3}, {4, 5},
    {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5},
};

// Packs the mouse's row and column into one MazePosition so a whole cell is compared in one
// QCOMPARE.
MazePosition mouseCell(const c_game &board)
{
    return {board.getMouseRow(), board.getMouseColumn()};
}

MazePosition catCell(const c_game &board)
{
    return {board.getCatRow(), board.getCatColumn()};
}

// Formats a snack as type/effect/value, so plain cheese with no effect reads "cheese//0" and the
// star "star/speedBoost/2000".
QString describe(const c_snack &snack)
{
    return QStringLiteral("%1/%2/%3").arg(snack.type, snack.effect).arg(snack.value);
}

} // namespace

class TestCoreBoard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void constructorsByMode_data();
    void constructorsByMode();
    void givenCellsAreNotTested();
    void setPieceCellKeepsFacing();
    void catStepPreviewLeavesBoardAlone();

    void hunterStartTest_data();
    void hunterStartTest();
    void runnerStartTest_data();
    void runnerStartTest();

    void keepFormKeepsCells_data();
    void keepFormKeepsCells();
    void drawsPickAmongAcceptedCells_data();
    void drawsPickAmongAcceptedCells();
    void givenPairsAreUsedAsTheyAre();
    void drawnMouseCellsBesideAKeptCat_data();
    void drawnMouseCellsBesideAKeptCat();
    void mouseAvoidsSnacksWhileItCan();
    void mouseFallsBackToSnackCellsAsOftenAsDrawingWould_data();
    void mouseFallsBackToSnackCellsAsOftenAsDrawingWould();
    void noAcceptedCellKeepsThePieces_data();
    void noAcceptedCellKeepsThePieces();
    void placedBoardSharesTheGridAndStartsBare();

    void snacksPerLook_data();
    void snacksPerLook();
    void customLookDraws_data();
    void customLookDraws();
    void snacksAreAddedNotReplaced();
    void snackOutsideTheGridMarksNothing_data();
    void snackOutsideTheGridMarksNothing();

private:
    // Recreated per test, so the random double's call count and scripts start from nothing;
    // keepFormKeepsCells relies on a count of 0.
    std::unique_ptr<TestPlatform> m_platform;
};

void TestCoreBoard::init()
{
    // wdwGameIsOpen, appearance and the snack grid are shared by every board, so they are reset
    // before and after each test to keep one test's settings out of the next.
    globals::resetToDefaults();
    m_platform = std::make_unique<TestPlatform>();
}

void TestCoreBoard::cleanup()
{
    m_platform.reset();
    globals::resetToDefaults();
}

// ---- Construction and cells -------------------------------------------------------

void TestCoreBoard::constructorsByMode_data()
{
    QTest::addColumn<bool>("playMode");
    QTest::addColumn<MazePosition>("mouse");
    QTest::addColumn<MazePosition>("cat");
    // With only a grid, play mode creates both pieces at fixed cells, mouse facing 90 and cat 270;
    // these cells lie outside kMaze's 8 x 7 grid, so the constructor does not test them against
    // the maze.
    QTest::newRow("play window open: pieces") << true << MazePosition{13, 0} << MazePosition{13, 29};
    // Editor mode creates no pieces and only records the editor cells.
    QTest::newRow("editor or preview: editor cells") << false << MazePosition{11, 1} << MazePosition{11, 21};
}

void TestCoreBoard::constructorsByMode()
{
    QFETCH(bool, playMode);
    QFETCH(MazePosition, mouse);
    QFETCH(MazePosition, cat);
    globals::wdwGameIsOpen = playMode;
    const auto grid = coretest::useMaze(kMaze);
    c_game board(grid);

    // The board holds the very grid it was given.
    QCOMPARE(board.getLab(), grid);
    QCOMPARE(board.myMouse != nullptr, playMode);
    QCOMPARE(board.myCat != nullptr, playMode);
    if (playMode) {
        QCOMPARE(mouseCell(board), mouse);
        QCOMPARE(catCell(board), cat);
        QCOMPARE(board.myMouse->orientation, 90);
        QCOMPARE(board.myCat->orientation, 270);
    } else {
        QCOMPARE((MazePosition{board.getMouseRowMazeEditor(), board.getMouseColumnMazeEditor()}), mouse);
        QCOMPARE((MazePosition{board.getCatRowMazeEditor(), board.getCatColumnMazeEditor()}), cat);
    }
    QVERIFY(board.aSnacks.empty());
    QCOMPARE(board.getCatDir(), eMazeDirection::none);
}

void TestCoreBoard::givenCellsAreNotTested()
{
    globals::wdwGameIsOpen = true;
    const auto grid = coretest::useMaze(kMaze);
    // (4, 2) is a wall, (0, 0) lies in the header.
    c_game board(grid, 4, 2, 0, 0, eMazeDirection::left);
    // Explicit cells are stored unchecked, and the direction given is what getCatDir returns.
    QCOMPARE(mouseCell(board), (MazePosition{4, 2}));
    QCOMPARE(catCell(board), (MazePosition{0, 0}));
    QCOMPARE(board.getCatDir(), eMazeDirection::left);

    // In editor mode the same arguments fill the editor cells instead of creating pieces.
    globals::wdwGameIsOpen = false;
    c_game editorBoard(grid, 4, 2, 0, 0, eMazeDirection::up);
    QVERIFY(!editorBoard.myMouse && !editorBoard.myCat);
    QCOMPARE(editorBoard.getMouseRowMazeEditor(), 4);
    QCOMPARE(editorBoard.getMouseColumnMazeEditor(), 2);
    QCOMPARE(editorBoard.getCatRowMazeEditor(), 0);
    QCOMPARE(editorBoard.getCatColumnMazeEditor(), 0);
}

void TestCoreBoard::setPieceCellKeepsFacing()
{
    globals::wdwGameIsOpen = true;
    c_game board(coretest::useMaze(kMaze), 3, 1, 6, 5, eMazeDirection::none);
    board.myMouse->orientation = 180;
    board.myCat->orientation = 0;
    // setMouse and setCat move a piece to any cell, here a border opening for the mouse, without
    // touching its orientation.
    board.setMouse({7, 4});
    board.setCat({5, 2});
    QCOMPARE(mouseCell(board), (MazePosition{7, 4}));
    QCOMPARE(catCell(board), (MazePosition{5, 2}));
    QCOMPARE(board.myMouse->orientation, 180);
    QCOMPARE(board.myCat->orientation, 0);
}

void TestCoreBoard::catStepPreviewLeavesBoardAlone()
{
    globals::wdwGameIsOpen = true;
    c_game board(coretest::useMaze(kMaze), 3, 1, 5, 3, eMazeDirection::none);
    // The preview returns the cell one step from the cat: from (5, 3), up gives (4, 3), left gives
    // (5, 2) and none the cat's own cell; the last check shows the cat itself never moved.
    QCOMPARE(board.WithMoveCatMaze(eMazeDirection::up), (MazePosition{4, 3}));
    QCOMPARE(board.WithMoveCatMaze(eMazeDirection::left), (MazePosition{5, 2}));
    QCOMPARE(board.WithMoveCatMaze(eMazeDirection::none), (MazePosition{5, 3}));
    QCOMPARE(catCell(board), (MazePosition{5, 3}));
}

// ---- The two start tests -------------------------------------------------------------

void TestCoreBoard::hunterStartTest_data()
{
    QTest::addColumn<MazePosition>("cell");
    QTest::addColumn<bool>("accepted");
    // Only open cells strictly inside the border are accepted, rows 3 to 6 and columns 1 to 5
    // here; border openings, walls, the header rows and cells beyond the grid are refused.
    QTest::newRow("open inner cell") << MazePosition{3, 1} << true;
    QTest::newRow("open inner cell far corner") << MazePosition{6, 5} << true;
    QTest::newRow("wall") << MazePosition{4, 2} << false;
    QTest::newRow("top border opening (row 2)") << MazePosition{2, 3} << false;
    QTest::newRow("bottom border opening") << MazePosition{7, 3} << false;
    QTest::newRow("left border opening") << MazePosition{5, 0} << false;
    QTest::newRow("right border opening") << MazePosition{5, 6} << false;
    QTest::newRow("header") << MazePosition{1, 3} << false;
    QTest::newRow("outside the grid") << MazePosition{9, 3} << false;
}

void TestCoreBoard::hunterStartTest()
{
    QFETCH(MazePosition, cell);
    QFETCH(bool, accepted);
    c_game board(coretest::useMaze(kMaze));
    // A snack does not keep the cat away.
    globals::aSnack.set(cell[0], cell[1], true);
    QCOMPARE(board.canHunterBornHere(cell[0], cell[1]), accepted);
}

void TestCoreBoard::runnerStartTest_data()
{
    QTest::addColumn<MazePosition>("cell");
    QTest::addColumn<bool>("snack");
    QTest::addColumn<bool>("overSnack");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("open, no snack") << MazePosition{3, 1} << false << false << true;
    QTest::newRow("snack") << MazePosition{3, 1} << true << false << false;
    QTest::newRow("snack, overSnack") << MazePosition{3, 1} << true << true << true;
    // The cat's cell (5, 3) comes from the test's arguments: a snack cell passes only with
    // overSnack, while the cat's cell, walls and the border rows and columns are refused whatever
    // overSnack is.
    QTest::newRow("the cat's cell") << MazePosition{5, 3} << false << false << false;
    QTest::newRow("the cat's cell, overSnack") << MazePosition{5, 3} << false << true << false;
    QTest::newRow("wall") << MazePosition{4, 2} << false << true << false;
    QTest::newRow("row 2") << MazePosition{2, 3} << false << true << false;
    QTest::newRow("last row") << MazePosition{7, 3} << false << true << false;
    QTest::newRow("first column") << MazePosition{5, 0} << false << true << false;
    QTest::newRow("last column") << MazePosition{5, 6} << false << true << false;
}

void TestCoreBoard::runnerStartTest()
{
    QFETCH(MazePosition, cell);
    QFETCH(bool, snack);
    QFETCH(bool, overSnack);
    QFETCH(bool, accepted);
    c_game board(coretest::useMaze(kMaze));
    globals::aSnack.set(cell[0], cell[1], snack);
    // tileOccupied reads the same snack grid the test writes, so it reports exactly the row's
    // snack flag.
    QCOMPARE(board.tileOccupied(cell[0], cell[1]), snack);
    QCOMPARE(board.canRunnerBornHere(cell[0], cell[1], 5, 3, overSnack), accepted);
}

// ---- Placement ---------------------------------------------------------------------------

void TestCoreBoard::keepFormKeepsCells_data()
{
    QTest::addColumn<bool>("playMode");
    QTest::newRow("play mode: the pieces' cells") << true;
    QTest::newRow("editor mode: the editor cells") << false;
}

void TestCoreBoard::keepFormKeepsCells()
{
    QFETCH(bool, playMode);
    globals::wdwGameIsOpen = playMode;
    // Both cells are given untested, the mouse on a wall and the cat on the bottom opening.
    c_game board(coretest::useMaze(kMaze), 4, 2, 7, 3, eMazeDirection::none);
    if (playMode)
        board.setMouse({6, 4});  // moved since construction

    // Four -1s keep both cells with no random draw: play mode reads the pieces' current cells, so
    // the setMouse move counts, while editor mode reads the editor cells set by the constructor.
    const auto placed = board.WithRandomMouseCatPositions(-1, -1, -1, -1);
    QCOMPARE(mouseCell(*placed), playMode ? (MazePosition{6, 4}) : (MazePosition{4, 2}));
    QCOMPARE(catCell(*placed), (MazePosition{7, 3}));
    QCOMPARE(placed->myMouse != nullptr, playMode);
    QCOMPARE(m_platform->random.calls, 0);
}

void TestCoreBoard::drawsPickAmongAcceptedCells_data()
{
    QTest::addColumn<QList<qint64>>("script");
    QTest::addColumn<MazePosition>("cat");
    QTest::addColumn<MazePosition>("mouse");
    // The cat is placed first; the mouse's choice leaves the cat's new cell out.
    QTest::newRow("first cells") << QList<qint64>{0, 0} << MazePosition{3, 1} << MazePosition{3, 2};
    QTest::newRow("cat second, mouse first") << QList<qint64>{1, 0} << MazePosition{3, 2} << MazePosition{3, 1};
    QTest::newRow("last cells") << QList<qint64>{17, 16} << MazePosition{6, 5} << MazePosition{6, 4};
    // Worked through: index 10 of kInnerCells is (5, 3) for the cat; with (5, 3) removed, index 10
    // of what is left is (5, 4) for the mouse.
    QTest::newRow("middle") << QList<qint64>{10, 10} << MazePosition{5, 3} << MazePosition{5, 4};
}

void TestCoreBoard::drawsPickAmongAcceptedCells()
{
    QFETCH(QList<qint64>, script);
    QFETCH(MazePosition, cat);
    QFETCH(MazePosition, mouse);
    globals::wdwGameIsOpen = true;
    c_game board(coretest::useMaze(kMaze));
    QList<std::pair<qint64, qint64>> ranges;
    // The fallback logs each requested range and answers from the script in order, so the number
    // of draws and their bounds are checked too.
    m_platform->random.fallback = [&](qint64 low, qint64 high) {
        ranges.append({low, high});
        return script.takeFirst();
    };

    // A pair summing to 0, as (0, 0) here, asks for a drawn cell.
    const auto placed = board.WithRandomMouseCatPositions(0, 0, 0, 0);
    QCOMPARE(catCell(*placed), cat);
    QCOMPARE(mouseCell(*placed), mouse);
    // One uniform pick among the 18 inner cells for the cat, the 17 left for the mouse.
    QCOMPARE(ranges, (QList<std::pair<qint64, qint64>>{{0, 17}, {0, 16}}));
    QVERIFY(kInnerCells.contains(catCell(*placed)));
    // An ordinary draw leaves overSnack unset on both the new and the original board.
    QVERIFY(!placed->overSnack && !board.overSnack);
}

void TestCoreBoard::givenPairsAreUsedAsTheyAre()
{
    globals::wdwGameIsOpen = true;
    c_game board(coretest::useMaze(kMaze));
    // The mouse's pair sums to 0 and is drawn; the cat goes onto a wall untested.
    auto placed = board.WithRandomMouseCatPositions(1, -1, 4, 2);
    QCOMPARE(catCell(*placed), (MazePosition{4, 2}));
    QCOMPARE(mouseCell(*placed), (MazePosition{3, 1}));

    // A sum other than 0 is taken as it is, even one number being -1.
    placed = board.WithRandomMouseCatPositions(-1, 5, 3, -3);
    QCOMPARE(mouseCell(*placed), (MazePosition{-1, 5}));
    QCOMPARE(catCell(*placed), (MazePosition{3, 1}));
}

void TestCoreBoard::drawnMouseCellsBesideAKeptCat_data()
{
    QTest::addColumn<bool>("playMode");
    QTest::addColumn<QList<MazePosition>>("snacks");
    QTest::addColumn<QList<MazePosition>>("cells");  // every cell the mouse can be given
    // With the cat on (5, 3) and no snacks, the mouse may take any of the other 17 inner cells.
    QTest::newRow("no snacks") << true << QList<MazePosition>()
                               << QList<MazePosition>{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {4, 1}, {4, 3},
                                                      {4, 5}, {5, 1}, {5, 2}, {5, 4}, {5, 5}, {6, 1}, {6, 2},
                                                      {6, 3}, {6, 4}, {6, 5}};
    // Snacks cover 14 of those 17 cells, leaving only the three listed cells in row 6.
    QTest::newRow("snacks everywhere but three cells")
        << true
        << QList<MazePosition>{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {4, 1}, {4, 3}, {4, 5}, {5, 1},
                               {5, 2}, {5, 4}, {5, 5}, {6, 1}, {6, 5}}
        << QList<MazePosition>{{6, 2}, {6, 3}, {6, 4}};
    // In editor mode the editor cat cell (5, 3) is kept and still refused to the mouse; the five
    // row-3 snacks leave 12 cells.
    QTest::newRow("editor mode: the editor cat's cell is kept and avoided")
        << false << QList<MazePosition>{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}
        << QList<MazePosition>{{4, 1}, {4, 3}, {4, 5}, {5, 1}, {5, 2}, {5, 4}, {5, 5}, {6, 1}, {6, 2},
                               {6, 3}, {6, 4}, {6, 5}};
}

void TestCoreBoard::drawnMouseCellsBesideAKeptCat()
{
    QFETCH(bool, playMode);
    QFETCH(QList<MazePosition>, snacks);
    QFETCH(QList<MazePosition>, cells);
    globals::wdwGameIsOpen = playMode;
    c_game board(coretest::useMaze(kMaze), 3, 1, 5, 3, eMazeDirection::none);
    for (const MazePosition &cell : snacks)
        globals::aSnack.set(cell[0], cell[1], true);

    // (0, 0, -1, -1): the cat keeps (5, 3); each pick gives the mouse one of
    // the cells its test accepts, and every such cell can be given.
    QList<MazePosition> given;
    for (qint64 pick = 0; pick < cells.size(); ++pick) {
        qint64 highest = -1;
        // Each run answers with the loop's index and records the upper bound asked for, so index 0
        // must give the first listed cell, index 1 the second and so on.
        m_platform->random.fallback = [&](qint64, qint64 high) {
            highest = high;
            return pick;
        };
        const auto placed = board.WithRandomMouseCatPositions(0, 0, -1, -1);
        QCOMPARE(highest, qint64(cells.size() - 1));  // one pick among exactly these
        QCOMPARE(catCell(*placed), (MazePosition{5, 3}));
        given.append(mouseCell(*placed));
    }
    // Matching the whole list in order shows the accepted cells are indexed in reading order, with
    // none missing or extra.
    QCOMPARE(given, cells);
}

void TestCoreBoard::mouseAvoidsSnacksWhileItCan()
{
    globals::wdwGameIsOpen = true;
    c_game board(coretest::useMaze(kMaze));
    for (const MazePosition &cell : kInnerCells)
        globals::aSnack.set(cell[0], cell[1], true);
    globals::aSnack.set(5, 4, false);  // the one eaten cell

    // Whatever the pick index, the mouse goes to the one free cell (a draw over
    // this small maze would find it long before 999 misses).
    m_platform->random.fallback = [](qint64 low, qint64 high) { return high; };
    // The cat is given (3, 1); the only inner cell without a snack, (5, 4), is away from it.
    auto placed = board.WithRandomMouseCatPositions(0, 0, 3, 1);
    QCOMPARE(mouseCell(*placed), (MazePosition{5, 4}));

    // No free cell at all: the mouse may start on a snack, never on the cat.
    globals::aSnack.set(5, 4, true);
    m_platform->random.fallback = nullptr;
    placed = board.WithRandomMouseCatPositions(0, 0, 3, 1);
    // Every inner cell now has a snack, so the mouse goes onto one; (3, 2) is the first inner cell
    // in reading order other than the cat's (3, 1).
    QCOMPARE(mouseCell(*placed), (MazePosition{3, 2}));
    // Allowing a snack cell for this one placement leaves the board's overSnack unset.
    QVERIFY(!board.overSnack);
}

void TestCoreBoard::mouseFallsBackToSnackCellsAsOftenAsDrawingWould_data()
{
    QTest::addColumn<double>("roll");
    QTest::addColumn<MazePosition>("mouse");
    // 1 free cell among 38 x 39 drawable ones: 999 draws all miss it with a
    // chance of (1 - 1/1482)^999 = 0.5096.
    QTest::newRow("roll below 1 - 0.5096: the free cell") << 0.48 << MazePosition{20, 20};
    QTest::newRow("roll above: any open cell") << 0.50 << MazePosition{10, 10};
}

void TestCoreBoard::mouseFallsBackToSnackCellsAsOftenAsDrawingWould()
{
    QFETCH(double, roll);
    QFETCH(MazePosition, mouse);
    globals::wdwGameIsOpen = true;
    // A 40 x 40 grid of walls with two open cells, (10, 10) carrying a snack and (20, 20) free; no
    // header rows are added here.
    QStringList rows(40, QString(40, QLatin1Char('#')));
    rows[10][10] = QLatin1Char('.');
    rows[20][20] = QLatin1Char('.');
    c_game board(coretest::useMaze(rows));
    globals::aSnack.set(10, 10, true);

    // One roll stands in for the 999 draws: 1 - 0.5096 = 0.4904, so 0.48 lies below and yields the
    // free cell, while 0.50 lies above and sends the mouse to (10, 10), the only other open cell,
    // snack and all.
    m_platform->random.numbers = {roll};
    // The cat is given (30, 30), a wall, and is put there untested.
    const auto placed = board.WithRandomMouseCatPositions(0, 0, 30, 30);
    QCOMPARE(mouseCell(*placed), mouse);
    // Exactly the one scripted number is used.
    QVERIFY(m_platform->random.numbers.empty());
}

void TestCoreBoard::noAcceptedCellKeepsThePieces_data()
{
    QTest::addColumn<bool>("playMode");
    QTest::newRow("play mode") << true;
    QTest::newRow("editor mode") << false;
}

void TestCoreBoard::noAcceptedCellKeepsThePieces()
{
    QFETCH(bool, playMode);
    globals::wdwGameIsOpen = playMode;
    // Only border openings and walls: no cell for either piece.
    c_game board(coretest::useMaze(coretest::withHeader({"###.###", ".#####.", "#######", "###.###"})), 2, 3, 3, 0,
                 eMazeDirection::none);
    // Draws are asked for both pieces, but with no accepted cell each stays where the board put
    // it, in either mode.
    const auto placed = board.WithRandomMouseCatPositions(0, 0, 0, 0);
    QCOMPARE(mouseCell(*placed), (MazePosition{2, 3}));
    QCOMPARE(catCell(*placed), (MazePosition{3, 0}));
}

void TestCoreBoard::placedBoardSharesTheGridAndStartsBare()
{
    globals::wdwGameIsOpen = true;
    globals::appearance = QStringLiteral("original");
    const auto grid = coretest::useMaze(kMaze);
    c_game board(grid);
    // The original board gets line walls and snacks first, so the checks below show the placed
    // board does not inherit them.
    board.addLineWalls();
    board.addSnacks();
    QVERIFY(board.totalSnacks > 0);
    QVERIFY(!board.aWalls.empty());

    const auto placed = board.WithRandomMouseCatPositions(3, 1, 6, 5);
    // The placed board shares the original's grid object: a change made through one is seen
    // through the other, as the last two lines show.
    QCOMPARE(placed->getLab(), board.getLab());
    QVERIFY(placed->aSnacks.empty());
    QVERIFY(placed->aWalls.empty());
    QCOMPARE(placed->totalSnacks, 0);
    QCOMPARE(placed->getCatDir(), eMazeDirection::none);
    QVERIFY(!board.aSnacks.empty());  // the old board keeps its own

    placed->getLab()->set(3, 3, true);
    QVERIFY(board.getLab()->at(3, 3));
}

// ---- Snacks ---------------------------------------------------------------------------------

void TestCoreBoard::snacksPerLook_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<int>("snacks");
    // The maze's 25 inner cells minus the mouse's (5, 3) give 24 snacks for each of the three
    // known looks.
    QTest::newRow("original") << "original" << 24;
    QTest::newRow("modern") << "modern" << 24;
    QTest::newRow("custom") << "custom" << 24;
    // Any other look, or none, lays no snack objects and marks no cell, yet totalSnacks still
    // counts 24.
    QTest::newRow("other look") << "retro" << 0;
    QTest::newRow("no look") << "" << 0;
}

void TestCoreBoard::snacksPerLook()
{
    QFETCH(QString, look);
    QFETCH(int, snacks);
    globals::wdwGameIsOpen = true;
    globals::appearance = look;
    // 5 x 5 open inner cells inside a border with openings.
    c_game board(coretest::useMaze(coretest::withHeader({
                     "###.###",
                     "#.....#",
                     "#.....#",
                     "......#",
                     "#.....#",
                     "#.....#",
                     "###.###",
                 })),
                 5, 3, 4, 4, eMazeDirection::none);
    // Custom: neither a multiple of 5 nor the star's 50, so plain cheese.
    m_platform->random.fallback = [](qint64 low, qint64) { return low == 5 ? 6 : 1; };
    board.addSnacks();

    QCOMPARE(int(board.aSnacks.size()), snacks);
    QCOMPARE(board.totalSnacks, 24);  // counted whatever the look
    // The snack grid must mark exactly the cells of the laid snacks, so for looks without snacks
    // it stays all false.
    BoolGrid expected(globals::aSnack.rows(), globals::aSnack.columns());
    for (const c_snack &snack : board.aSnacks) {
        QCOMPARE(describe(snack), QStringLiteral("cheese//0"));
        expected.set(snack.row, snack.column, true);
    }
    QCOMPARE(globals::aSnack, expected);
    if (snacks > 0) {
        QVERIFY(globals::aSnack.at(4, 4));   // the cat's cell gets one
        QVERIFY(!globals::aSnack.at(5, 3));  // the mouse's does not
        QVERIFY(!globals::aSnack.at(5, 0) && !globals::aSnack.at(2, 3));  // nor the openings
    }
}

void TestCoreBoard::customLookDraws_data()
{
    QTest::addColumn<QList<qint64>>("draws");
    QTest::addColumn<QStringList>("snacks");
    // Per cell a number from 5 to 15 is drawn; a multiple of 5 makes point cheese of that value,
    // otherwise a number from 1 to 100 is drawn, 50 giving the star and anything else plain
    // cheese. Here 5, 10 and 15 give point cheese, 6 then 1 and 14 then 100 plain cheese, 11 then
    // 50 the star: nine draws for six cells.
    QTest::newRow("multiples of 5 are point cheese")
        << QList<qint64>{5, 10, 15, 6, 1, 14, 100, 11, 50}
        << QStringList{"cheese/point/5", "cheese/point/10", "cheese/point/15", "cheese//0", "cheese//0", "star/speedBoost/2000"};
    // After 7 then 50 makes the star, the later 50s (after 8 and after 12) give plain cheese, as
    // do 49 and 51, and the last cell's 10 gives point cheese: eleven draws in all.
    QTest::newRow("one star per board")
        << QList<qint64>{7, 50, 8, 50, 9, 49, 12, 50, 13, 51, 10}
        << QStringList{"star/speedBoost/2000", "cheese//0", "cheese//0", "cheese//0", "cheese//0", "cheese/point/10"};
}

void TestCoreBoard::customLookDraws()
{
    QFETCH(QList<qint64>, draws);
    QFETCH(QStringList, snacks);
    globals::wdwGameIsOpen = true;
    globals::appearance = QStringLiteral("custom");
    // Only row 3 has open cells, six of them; both pieces sit in the header, so each of the six
    // gets a snack.
    c_game board(coretest::useMaze(coretest::withHeader({"########", "#......#", "########"})), 0, 0, 0, 1,
                 eMazeDirection::none);
    QList<std::pair<qint64, qint64>> ranges;
    m_platform->random.fallback = [&](qint64 low, qint64 high) {
        ranges.append({low, high});
        return draws.takeFirst();
    };
    board.addSnacks();

    QStringList laid;
    for (const c_snack &snack : board.aSnacks) {
        laid.append(describe(snack));
        QCOMPARE(snack.row, 3);
    }
    QCOMPARE(laid, snacks);
    // Every scripted draw must be used, so the draws happen in the traced order and number.
    QVERIFY(draws.isEmpty());
    for (const auto &range : ranges)
        QVERIFY(range == std::make_pair(qint64(5), qint64(15)) || range == std::make_pair(qint64(1), qint64(100)));
}

void TestCoreBoard::snacksAreAddedNotReplaced()
{
    globals::wdwGameIsOpen = true;
    globals::appearance = QStringLiteral("modern");
    c_game board(coretest::useMaze(kMaze), 3, 1, 6, 5, eMazeDirection::none);
    // The mouse's cell (3, 1) gets none, leaving 17 snacks.
    board.addSnacks();
    const std::size_t once = board.aSnacks.size();
    QCOMPARE(once, std::size_t(kInnerCells.size() - 1));
    // A second call appends another 17 to both the list and totalSnacks rather than clearing them
    // first.
    board.addSnacks();
    QCOMPARE(board.aSnacks.size(), 2 * once);
    QCOMPARE(board.totalSnacks, qint64(2 * once));
}

void TestCoreBoard::snackOutsideTheGridMarksNothing_data()
{
    QTest::addColumn<MazePosition>("cell");
    QTest::newRow("negative row") << MazePosition{-1, 3};
    QTest::newRow("negative column") << MazePosition{3, -1};
    QTest::newRow("below the last row") << MazePosition{8, 3};
    QTest::newRow("right of the last column") << MazePosition{3, 7};
    QTest::newRow("far away (an older, bigger maze)") << MazePosition{40, 60};
}

void TestCoreBoard::snackOutsideTheGridMarksNothing()
{
    QFETCH(MazePosition, cell);
    coretest::useMaze(kMaze);
    const BoolGrid before = globals::aSnack;
    // Constructing a snack marks its cell in the global snack grid only when the cell lies inside
    // it; outside, the grid is unchanged though the snack keeps the row and column given.
    const c_snack snack(cell[0], cell[1], QStringLiteral("cheese"), QString(), 0);
    QCOMPARE(snack.row, cell[0]);
    QCOMPARE(snack.column, cell[1]);
    QCOMPARE(globals::aSnack, before);

    // Inside the grid the same constructor does mark the cell, here (3, 2).
    const c_snack inside(3, 2, QStringLiteral("star"), QStringLiteral("speedBoost"), 2000);
    QVERIFY(globals::aSnack.at(3, 2));
}

QTEST_GUILESS_MAIN(TestCoreBoard)
#include "test_core_board.moc"
