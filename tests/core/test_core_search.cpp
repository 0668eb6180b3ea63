// The cat's breadth-first search: its queue, the first step it finds and how
// ties are broken, the editor's marked cells and its "No path found", and the
// editor's and the game's cat steps.

#include "core/c_game.h"
#include "core/globals.h"
#include "core/pathsearch.h"
#include "platform/testing/doubles.h"
#include "support/core_fakes.h"

#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using globals::eMazeDirection;
using platform::testing::TestPlatform;

Q_DECLARE_METATYPE(MazePosition)

namespace {

const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// Six by six open cells inside a wall.
const QStringList kField = {
    "########",
    "#......#",
    "#......#",
    "#......#",
    "#......#",
    "#......#",
    "#......#",
    "########",
};

// Open cells walled off from each other: (1, 1) and (1, 3) meet only through
// the openings at both ends of the row, that is through the portals.
const QStringList kSplit = {
    "#####",
    "..#..",
    "#####",
};

QHash<QString, QColor> marks()
{
    return globals::highlightedCells.value_or(QHash<QString, QColor>());
}

// The first step worked out another way: the distance of every cell from the
// target, then the first neighbour of the start, in the order up, right, down,
// left, that is one step nearer. Open means inside rows x columns and no wall;
// the start counts as open even on a wall, as the cat stands there.
std::optional<eMazeDirection> plainFirstStep(const BoolGrid &maze, int rows, int columns, MazePosition start,
                                             MazePosition target)
{
    const auto inside = [&](qint64 row, qint64 column) {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    };
    const auto open = [&](qint64 row, qint64 column) {
        return inside(row, column) && (!maze.at(row, column) || MazePosition{row, column} == start);
    };
    if (!inside(start[0], start[1]) || !open(target[0], target[1]) || start == target)
        return std::nullopt;
    const qint64 steps[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    std::vector<int> distance(std::size_t(rows * columns), -1);
    const auto at = [&](qint64 row, qint64 column) -> int & { return distance[std::size_t(row * columns + column)]; };
    std::deque<MazePosition> pending{target};
    at(target[0], target[1]) = 0;
    while (!pending.empty()) {
        const MazePosition cell = pending.front();
        pending.pop_front();
        for (const auto &step : steps) {
            const qint64 row = cell[0] + step[0];
            const qint64 column = cell[1] + step[1];
            if (open(row, column) && at(row, column) < 0) {
                at(row, column) = at(cell[0], cell[1]) + 1;
                pending.push_back({row, column});
            }
        }
    }
    const int here = at(start[0], start[1]);
    if (here < 0)
        return std::nullopt;
    for (int d = 0; d < 4; ++d) {
        const qint64 row = start[0] + steps[d][0];
        const qint64 column = start[1] + steps[d][1];
        if (open(row, column) && at(row, column) == here - 1)
            return eMazeDirection(d + 1);
    }
    return std::nullopt;
}

// A maze of one-cell passages: every cell of odd row and column opens to the
// cell above it or to the one on its left, so that all of them join at the
// top left; then `loops` cells anywhere inside are opened as well.
BoolGrid passageMaze(int rows, int columns, int loops, const std::function<int(int)> &below)
{
    BoolGrid grid(rows, columns, true);
    for (int row = 1; row < rows - 1; row += 2) {
        for (int column = 1; column < columns - 1; column += 2) {
            grid.set(row, column, false);
            if (row > 1 && (column == 1 || below(2) == 0))
                grid.set(row - 1, column, false);
            else if (column > 1)
                grid.set(row, column - 1, false);
        }
    }
    for (int opened = 0; opened < loops; ++opened)
        grid.set(1 + below(rows - 2), 1 + below(columns - 2), false);
    return grid;
}

} // namespace

class TestCoreSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void queueIsFirstInFirstOut();
    void emptyQueueRaises();

    void firstStep_data();
    void firstStep();
    void searchesDoNotShareNodes();
    void searchSeesTheMazeChangeBetweenSearches();
    void firstStepMatchesAPlainSearchOnRandomMazes();

    void highlightCellKeysAndReplaces();
    void editorMarksDiscoveredCellsAndPausesAfterEach();
    void editorMarksTheFoundPathRed();
    void editorRaisesNoPathFound_data();
    void editorRaisesNoPathFound();
    void gameSearchNeverRaises();

    void editorStepMovesTheEditorCat();
    void editorStepWithPathShownReturnsSameBoard();
    void editorStepWithoutEditorOpenAndNoPath();
    void editorStepKeepsTheBoardItWasGiven_data();
    void editorStepKeepsTheBoardItWasGiven();
    void editorCatStep_data();
    void editorCatStep();

    void gameStepsChaseTheMouseDownToTheCatch();

private:
    std::unique_ptr<TestPlatform> m_platform;
};

void TestCoreSearch::init()
{
    globals::resetToDefaults();
    m_platform = std::make_unique<TestPlatform>();
    catAlgorithmFrom2020Opt::resetSearchStorage();
}

void TestCoreSearch::cleanup()
{
    m_platform.reset();
    globals::resetToDefaults();
}

// ---- The queue ------------------------------------------------------------------------------

void TestCoreSearch::queueIsFirstInFirstOut()
{
    c_queue queue;
    c_queue other;
    QVERIFY(queue.isEmpty());
    queue.enqueue(c_node(1, 2, eMazeDirection::up));
    queue.enqueue(c_node(3, 4, eMazeDirection::left));
    other.enqueue(c_node(9, 9, eMazeDirection::down));
    QCOMPARE(queue.count(), 2);
    QCOMPARE(queue.Peek().row, 1);
    QCOMPARE(queue.count(), 2);

    const c_node first = queue.dequeue();
    QCOMPARE(first.row, 1);
    QCOMPARE(first.column, 2);
    QCOMPARE(first.initialDir, eMazeDirection::up);
    queue.enqueue(c_node(5, 6, eMazeDirection::none));
    QCOMPARE(queue.dequeue().row, 3);
    QCOMPARE(queue.dequeue().row, 5);
    QVERIFY(queue.isEmpty());
    // Every queue has its own nodes.
    QCOMPARE(other.count(), 1);
    QCOMPARE(other.dequeue().row, 9);
}

void TestCoreSearch::emptyQueueRaises()
{
    c_queue queue;
    for (int round = 0; round < 2; ++round) {
        try {
            queue.dequeue();
            QFAIL("dequeue of an empty queue returned");
        } catch (const OutOfBoundsError &error) {
            QCOMPARE(error.message(), QStringLiteral("c_queue is empty"));
        }
        try {
            queue.Peek();
            QFAIL("Peek of an empty queue returned");
        } catch (const OutOfBoundsError &error) {
            QCOMPARE(error.message(), QStringLiteral("c_queue is empty"));
        }
        // Emptied by use, it is just as empty.
        queue.enqueue(c_node(1, 1, eMazeDirection::none));
        queue.dequeue();
    }
}

// ---- The first step ---------------------------------------------------------------------------

void TestCoreSearch::firstStep_data()
{
    QTest::addColumn<QStringList>("maze");
    QTest::addColumn<MazePosition>("cat");
    QTest::addColumn<MazePosition>("mouse");
    QTest::addColumn<int>("step");  // eMazeDirection, 0 for no way

    QTest::newRow("tie: right before down") << kField << MazePosition{5, 5} << MazePosition{6, 6} << 2;
    QTest::newRow("tie: up before right") << kField << MazePosition{5, 5} << MazePosition{4, 6} << 1;
    QTest::newRow("tie: up before left") << kField << MazePosition{5, 5} << MazePosition{3, 3} << 1;
    QTest::newRow("tie: down before left") << kField << MazePosition{3, 3} << MazePosition{5, 1} << 3;
    QTest::newRow("straight left") << kField << MazePosition{5, 5} << MazePosition{5, 4} << 4;
    QTest::newRow("straight down, far") << kField << MazePosition{1, 2} << MazePosition{6, 2} << 3;
    QTest::newRow("shortest way, though up is open")
        << QStringList{"#######", "#.....#", "#.#.#.#", "#.#.#.#", "#.....#", "#######"}
        << MazePosition{3, 3} << MazePosition{4, 1} << 3;
    QTest::newRow("the long way round when it is the only one")
        << QStringList{"#######", "#.....#", "#.###.#", "#.#...#", "#######"}
        << MazePosition{3, 3} << MazePosition{3, 1} << 2;
    QTest::newRow("through open header cells") << QStringList{"#####", "#...#", "#.#.#", "#.#.#", "#####"}
                                               << MazePosition{3, 1} << MazePosition{3, 3} << 1;
    QTest::newRow("walled off") << QStringList{"#####", "#.#.#", "#####"} << MazePosition{1, 1}
                                << MazePosition{1, 3} << 0;
    QTest::newRow("only through the portals") << kSplit << MazePosition{1, 1} << MazePosition{1, 3} << 0;
    QTest::newRow("cat on the mouse") << kField << MazePosition{4, 4} << MazePosition{4, 4} << 0;
    QTest::newRow("cat outside the grid") << kField << MazePosition{-1, 4} << MazePosition{4, 4} << 0;
}

void TestCoreSearch::firstStep()
{
    QFETCH(QStringList, maze);
    QFETCH(MazePosition, cat);
    QFETCH(MazePosition, mouse);
    QFETCH(int, step);
    const auto grid = coretest::useMaze(maze);
    catAlgorithmFrom2020Opt search;
    const auto found = search.FindShortestPathToMouse(*grid, cat[0], cat[1], mouse[0], mouse[1]);
    QCOMPARE(int(found.value_or(eMazeDirection::none)), step);
    QCOMPARE(found.has_value(), step != 0);
    // The game's search marks nothing.
    QVERIFY(!globals::highlightedCells);
}

void TestCoreSearch::searchesDoNotShareNodes()
{
    // The editor's pauses let events run; a search started from one of them
    // (the play window's cat step) runs beside the editor's unfinished one.
    const auto grid = coretest::useMaze(kField);
    globals::wdwEditorIsOpen = true;
    m_platform->clock.processRealEvents = true;
    std::optional<eMazeDirection> inner;
    int innerRuns = 0;
    QTimer::singleShot(0, [&] {
        ++innerRuns;
        catAlgorithmFrom2020Opt innerSearch;
        inner = innerSearch.FindShortestPathToMouse(*grid, 6, 1, 6, 3);
    });
    catAlgorithmFrom2020Opt search;
    const auto outer = search.FindShortestPathToMouse(*grid, 1, 6, 6, 6);
    QCOMPARE(innerRuns, 1);
    QCOMPARE(inner, std::optional(eMazeDirection::right));
    QCOMPARE(outer, std::optional(eMazeDirection::down));
}

void TestCoreSearch::searchSeesTheMazeChangeBetweenSearches()
{
    // The editor draws on the board's own grid, and the searched size can
    // change while the grid stays: the next search sees the maze as it is.
    const auto grid = coretest::useMaze(kField);
    catAlgorithmFrom2020Opt search;
    const auto step = [&] { return search.FindShortestPathToMouse(*grid, 1, 1, 1, 6); };
    QCOMPARE(step(), std::optional(eMazeDirection::right));
    grid->set(1, 2, true);
    QCOMPARE(step(), std::optional(eMazeDirection::down));
    globals::gameMazeColumns = 6;  // the mouse's column is no longer searched
    QCOMPARE(step(), std::nullopt);
    globals::gameMazeColumns = 8;
    grid->set(1, 2, false);
    QCOMPARE(step(), std::optional(eMazeDirection::right));
}

void TestCoreSearch::firstStepMatchesAPlainSearchOnRandomMazes()
{
    // Mazes of every density from open fields to nearly solid walls, and
    // mazes of long passages with a few loops, where the two ends of the
    // game's search meet far from both; some searched inside a smaller size
    // than the grid's, cat and mouse anywhere (on walls, on one cell, just
    // outside the grid).
    std::mt19937 random(17);
    const std::function<int(int)> below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int reached = 0;
    for (int maze = 0; maze < 4000; ++maze) {
        BoolGrid grid;
        if (maze % 4 == 3) {
            grid = passageMaze(5 + below(29), 5 + below(23), below(30), below);
        } else {
            grid = BoolGrid(1 + below(33), 1 + below(27));
            const int wallsInTen = below(8);
            for (int row = 0; row < grid.rows(); ++row)
                for (int column = 0; column < grid.columns(); ++column)
                    grid.set(row, column, below(10) < wallsInTen);
        }
        globals::gameMazeRows = maze % 5 == 0 ? below(grid.rows() + 2) : grid.rows();
        globals::gameMazeColumns = maze % 7 == 0 ? below(grid.columns() + 2) : grid.columns();
        const int rows = std::min<int>(globals::gameMazeRows, grid.rows());
        const int columns = std::min<int>(globals::gameMazeColumns, grid.columns());
        for (int pair = 0; pair < 8; ++pair) {
            const MazePosition cat{below(grid.rows() + 2) - 1, below(grid.columns() + 2) - 1};
            const MazePosition mouse = pair == 0 ? cat : MazePosition{below(grid.rows() + 2) - 1,
                                                                       below(grid.columns() + 2) - 1};
            const auto expected = plainFirstStep(grid, rows, columns, cat, mouse);
            const auto found = catAlgorithmFrom2020Opt().FindShortestPathToMouse(grid, cat[0], cat[1], mouse[0],
                                                                                  mouse[1]);
            if (found != expected)
                QFAIL(qPrintable(QStringLiteral("maze %1 (%2 x %3 searched as %4 x %5), cat %6,%7, mouse %8,%9")
                                     .arg(maze)
                                     .arg(grid.rows())
                                     .arg(grid.columns())
                                     .arg(rows)
                                     .arg(columns)
                                     .arg(cat[0])
                                     .arg(cat[1])
                                     .arg(mouse[0])
                                     .arg(mouse[1])));
            reached += expected.has_value();
        }
    }
    // Enough of the pairs meet for the comparison to say something.
    QVERIFY2(reached > 4000, qPrintable(QString::number(reached)));
}

// ---- The editor's display ---------------------------------------------------------------------

void TestCoreSearch::highlightCellKeysAndReplaces()
{
    QVERIFY(!globals::highlightedCells);
    catAlgorithmFrom2020Opt::HighlightCell(11, 21, kYellow);
    QCOMPARE(marks(), (QHash<QString, QColor>{{"21,11", kYellow}}));
    catAlgorithmFrom2020Opt::HighlightCell(11, 21, kRed);
    catAlgorithmFrom2020Opt::HighlightCell(2, 3, kYellow);
    QCOMPARE(marks(), (QHash<QString, QColor>{{"21,11", kRed}, {"3,2", kYellow}}));
}

void TestCoreSearch::editorMarksDiscoveredCellsAndPausesAfterEach()
{
    const auto grid = coretest::useMaze(kField);
    globals::wdwEditorIsOpen = true;
    catAlgorithmFrom2020Opt search;
    // The mouse just left of the cat: up, right and down are found first.
    QCOMPARE(search.FindShortestPathToMouse(*grid, 3, 3, 3, 2), std::optional(eMazeDirection::left));
    QCOMPARE(marks(), (QHash<QString, QColor>{{"3,2", kYellow}, {"4,3", kYellow}, {"3,4", kYellow}, {"2,3", kRed}}));
    // One 1 ms pause per discovered cell, with the event loop running.
    QCOMPARE(m_platform->clock.pumps, 4);
    QCOMPARE(m_platform->clock.now, 4);
    // Developer builds note the queue's size after the last node queued.
    QCOMPARE(globals::wdwTitle, QStringLiteral("Nodes: 3"));
}

void TestCoreSearch::editorMarksTheFoundPathRed()
{
    const auto grid = coretest::useMaze({"#######", "#.....#", "#.###.#", "#######"});
    globals::wdwEditorIsOpen = true;
    catAlgorithmFrom2020Opt search;
    QCOMPARE(search.FindShortestPathToMouse(*grid, 2, 1, 2, 5), std::optional(eMazeDirection::up));
    // From the target back to the cell after the start; the start keeps no mark.
    const QHash<QString, QColor> expected = {
        {"1,1", kRed}, {"2,1", kRed}, {"3,1", kRed}, {"4,1", kRed}, {"5,1", kRed}, {"5,2", kRed},
    };
    QCOMPARE(marks(), expected);
    QCOMPARE(m_platform->clock.pumps, 6);
}

void TestCoreSearch::editorRaisesNoPathFound_data()
{
    QTest::addColumn<QStringList>("maze");
    QTest::addColumn<MazePosition>("cat");
    QTest::addColumn<MazePosition>("mouse");
    QTest::newRow("walled off") << QStringList{"#####", "#.#.#", "#####"} << MazePosition{1, 1} << MazePosition{1, 3};
    QTest::newRow("only through the portals") << kSplit << MazePosition{1, 1} << MazePosition{1, 3};
    QTest::newRow("cat on the mouse") << kField << MazePosition{2, 2} << MazePosition{2, 2};
}

void TestCoreSearch::editorRaisesNoPathFound()
{
    QFETCH(QStringList, maze);
    QFETCH(MazePosition, cat);
    QFETCH(MazePosition, mouse);
    globals::wdwEditorIsOpen = true;
    const auto board = std::make_shared<c_game>(coretest::useMaze(maze), mouse[0], mouse[1], cat[0], cat[1],
                                                eMazeDirection::none);
    catAlgorithmFrom2020Opt search;
    catAlgorithm &cat_ = search;
    try {
        cat_.MoveCatMazeEditor(board);
        QFAIL("no error for an unreachable mouse");
    } catch (const NoPathFoundError &error) {
        QCOMPARE(error.message(), QStringLiteral("No path found"));
    }
    // It is a game error like any other for the handler guard.
    QVERIFY_THROWS_EXCEPTION(PurrowError, cat_.MoveCatMazeEditor(board));
    QVERIFY(!board->pathFoundMazeEditor);
    QCOMPARE(board->getCatRowMazeEditor(), cat[0]);
    QCOMPARE(board->getCatColumnMazeEditor(), cat[1]);
}

void TestCoreSearch::gameSearchNeverRaises()
{
    coretest::InstalledWindows windows;
    globals::wdwEditorIsOpen = true;  // even with the editor open
    globals::wdwGameIsOpen = true;
    c_game board(coretest::useMaze(kSplit), 1, 3, 1, 1, eMazeDirection::none);
    board.myCat->orientation = 90;
    catAlgorithmFrom2020Opt search;
    search.MoveCatGame(board);
    QCOMPARE(board.getCatRow(), 1);
    QCOMPARE(board.getCatColumn(), 1);
    QCOMPARE(board.myCat->orientation, 90);
    QVERIFY(windows.log.isEmpty());
}

// ---- The editor's cat step ----------------------------------------------------------------------

void TestCoreSearch::editorStepMovesTheEditorCat()
{
    const auto grid = coretest::useMaze(kField);
    const auto board = std::make_shared<c_game>(grid, 6, 6, 5, 5, eMazeDirection::none);
    catAlgorithmFrom2020Opt search;
    const auto next = search.MoveCatMazeEditor(board);
    QVERIFY(next != board);
    QCOMPARE(next->getCatRowMazeEditor(), 5);
    QCOMPARE(next->getCatColumnMazeEditor(), 6);
    QCOMPARE(next->getCatDir(), eMazeDirection::right);
    QCOMPARE(next->getMouseRowMazeEditor(), 6);
    QCOMPARE(next->getMouseColumnMazeEditor(), 6);
    QCOMPARE(next->getLab(), grid);
    QVERIFY(!next->pathFoundMazeEditor);
    QVERIFY(board->pathFoundMazeEditor);
    QCOMPARE(board->getCatColumnMazeEditor(), 5);
}

void TestCoreSearch::editorStepWithPathShownReturnsSameBoard()
{
    globals::wdwEditorIsOpen = true;
    const auto board = std::make_shared<c_game>(coretest::useMaze(kField), 6, 6, 1, 1, eMazeDirection::none);
    board->pathFoundMazeEditor = true;
    catAlgorithmFrom2020Opt search;
    QCOMPARE(search.MoveCatMazeEditor(board), board);
    QVERIFY(!globals::highlightedCells);  // nothing searched
    QCOMPARE(m_platform->clock.pumps, 0);
}

void TestCoreSearch::editorStepWithoutEditorOpenAndNoPath()
{
    // A preview's board: no editor, so no error and no marks; the cat stays.
    const auto board = std::make_shared<c_game>(coretest::useMaze(kSplit), 1, 3, 1, 1, eMazeDirection::up);
    catAlgorithmFrom2020Opt search;
    const auto next = search.MoveCatMazeEditor(board);
    QCOMPARE(next->getCatRowMazeEditor(), 1);
    QCOMPARE(next->getCatColumnMazeEditor(), 1);
    QCOMPARE(next->getCatDir(), eMazeDirection::none);
    QVERIFY(board->pathFoundMazeEditor);
    QVERIFY(!globals::highlightedCells);
}

void TestCoreSearch::editorStepKeepsTheBoardItWasGiven_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("the editor shows another board meanwhile") << false;
    QTest::newRow("the editor lets go of its board meanwhile") << true;
}

void TestCoreSearch::editorStepKeepsTheBoardItWasGiven()
{
    QFETCH(bool, dropped);
    // The editor's pauses let events run; one of them changes the editor's
    // board before the step is over.
    const auto grid = coretest::useMaze(kField);
    globals::wdwEditorIsOpen = true;
    m_platform->clock.processRealEvents = true;
    std::shared_ptr<c_game> shown = std::make_shared<c_game>(grid, 6, 6, 1, 6, eMazeDirection::none);
    const std::weak_ptr<c_game> first = shown;
    const auto other = std::make_shared<c_game>(grid, 1, 1, 6, 1, eMazeDirection::none);
    QTimer::singleShot(0, [&] { shown = dropped ? nullptr : other; });

    catAlgorithmFrom2020Opt search;
    const auto next = search.MoveCatMazeEditor(shown);
    QVERIFY(first.expired());  // the step held the board only while it ran
    QCOMPARE((MazePosition{next->getCatRowMazeEditor(), next->getCatColumnMazeEditor()}), (MazePosition{2, 6}));
    QCOMPARE(next->getCatDir(), eMazeDirection::down);
    QCOMPARE((MazePosition{next->getMouseRowMazeEditor(), next->getMouseColumnMazeEditor()}), (MazePosition{6, 6}));
    QVERIFY(!other->pathFoundMazeEditor);
}

void TestCoreSearch::editorCatStep_data()
{
    QTest::addColumn<eMazeDirection>("direction");
    QTest::addColumn<MazePosition>("cat");
    QTest::newRow("right") << eMazeDirection::right << MazePosition{5, 8};
    QTest::newRow("up") << eMazeDirection::up << MazePosition{4, 7};
    QTest::newRow("down") << eMazeDirection::down << MazePosition{6, 7};
    QTest::newRow("left") << eMazeDirection::left << MazePosition{5, 6};
    QTest::newRow("none") << eMazeDirection::none << MazePosition{5, 7};
}

void TestCoreSearch::editorCatStep()
{
    QFETCH(eMazeDirection, direction);
    QFETCH(MazePosition, cat);
    // Walls and edges are not tested: (5, 7) and (5, 8) lie on the wall.
    const auto grid = coretest::useMaze(kField);
    const c_game board(grid, 2, 3, 5, 7, eMazeDirection::none);
    const auto next = board.WithMoveCatMazeEditor(direction);
    QCOMPARE((MazePosition{next->getCatRowMazeEditor(), next->getCatColumnMazeEditor()}), cat);
    QCOMPARE((MazePosition{next->getMouseRowMazeEditor(), next->getMouseColumnMazeEditor()}), (MazePosition{2, 3}));
    QCOMPARE(next->getCatDir(), direction);
    QCOMPARE(next->getLab(), grid);
    QCOMPARE(board.getCatColumnMazeEditor(), 7);
}

// ---- The game's cat step -------------------------------------------------------------------------

void TestCoreSearch::gameStepsChaseTheMouseDownToTheCatch()
{
    coretest::InstalledWindows windows;
    globals::wdwGameIsOpen = true;
    // A winding corridor: 15 steps from the cat to the mouse.
    c_game board(coretest::useMaze({"#######", "#.....#", "#####.#", "#.....#", "#.#####", "#.....#", "#######"}),
                 5, 5, 1, 2, eMazeDirection::none);
    const QList<qint64> facings = {90, 90, 90, 180, 180, 270, 270, 270, 270, 180, 180, 90, 90, 90, 90};
    int steps = 0;
    while (windows.log.isEmpty() && steps < 30) {
        catAlgorithmFrom2020Opt().MoveCatGame(board);
        QCOMPARE(board.myCat->orientation, facings.value(steps));
        ++steps;
    }
    QCOMPARE(steps, 15);
    QCOMPARE(board.getCatRow(), 5);
    QCOMPARE(board.getCatColumn(), 5);
    QCOMPARE(windows.log, (QStringList{"setDeathState vanish", "startDeathDispatcher"}));
}

QTEST_GUILESS_MAIN(TestCoreSearch)
#include "test_core_search.moc"
