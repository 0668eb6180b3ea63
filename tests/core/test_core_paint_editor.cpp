// The board drawn for the maze editor and the previews: squares and lines,
// the isolated-wall marks and the check that refuses a maze with them.

#include "core/appearance.h"
#include "core/c_game.h"
#include "core/globals.h"
#include "core/surface.h"
#include "platform/testing/doubles.h"

#include <QTest>

#include "support/core_fakes.h"
#include <memory>

using Kind = RecordingSurface::Kind;

namespace {

// Renders a mark grid as one string per row, 'x' for a set cell and '.' for a clear one. A 2 x 3
// grid with only row 0, column 2 set reads {"..x", "..."}. The isolated-wall tests compare these
// strings with their expected marks.
QStringList marksOf(const BoolGrid &grid)
{
    QStringList lines;
    for (int r = 0; r < grid.rows(); ++r) {
        QString line;
        for (int c = 0; c < grid.columns(); ++c)
            line += grid.at(r, c) ? QLatin1Char('x') : QLatin1Char('.');
        lines << line;
    }
    return lines;
}

// An editor board on the grid, with the shared grid size matching it.
std::unique_ptr<c_game> editorBoard(const QStringList &lines)
{
    // The editor board is built with the play-window flag off, whereas the play board in the frame
    // tests turns it on before constructing c_game.
    globals::wdwGameIsOpen = false;
    auto grid = std::make_shared<BoolGrid>(coretest::gridFromRows(lines));
    // The shared maze size and the isolated-wall marks take the new grid's shape, because
    // checkSingleHash, the painters and squaresOf read these globals rather than the board. Tests
    // that want the two to disagree overwrite them afterwards.
    globals::gameMazeRows = grid->rows();
    globals::gameMazeColumns = grid->columns();
    globals::aSingleHash = BoolGrid(grid->rows(), grid->columns());
    return std::make_unique<c_game>(grid);
}

// One letter per square: W white, K black, R red, B blue; then the letters drawn.
QString squaresOf(const RecordingSurface &g, qint64 columns)
{
    // Each fillRect op counts as one square, and a '/' comes before every later multiple of
    // columns, so with 4 columns the fifth square starts a new group. Alpha is masked off before
    // the colour is matched, and any colour other than the four gives '?'. A text op follows its
    // square in parentheses, so "R(C)" is a red square with the letter C on it. All other ops are
    // skipped.
    QString out;
    int squares = 0;
    for (const RecordingSurface::Op &op : g.ops) {
        if (op.kind == Kind::fillRect) {
            if (squares > 0 && squares % columns == 0)
                out += QLatin1Char('/');
            ++squares;
            const QRgb rgb = op.color.rgb() & 0xFFFFFF;
            out += rgb == 0xFFFFFF ? 'W' : rgb == 0x000000 ? 'K' : rgb == 0xFF0000 ? 'R' : rgb == 0x0000FF ? 'B' : '?';
        } else if (op.kind == Kind::text) {
            out += QStringLiteral("(%1)").arg(op.text);
        }
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, once per row added by its _data slot, with init before
// each run and cleanup after it.
class TestCorePaintEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_platform.reset(); }

    void squareColours_data();
    void squareColours();
    void squaresTileTheArea();
    void lettersOfTheStartCells();
    void lineDrawingRebuildsTheWalls_data();
    void lineDrawingRebuildsTheWalls();
    void drawingsStayInsideTheBoardsGrid_data();
    void drawingsStayInsideTheBoardsGrid();
    void isolatedWalls_data();
    void isolatedWalls();
    void marksOutsideTheGridAreKept();
    void mazeIsValid_data();
    void mazeIsValid();

private:
    // The platform double: mazeIsValid posts its message through it, and the tests read the
    // recorded texts back.
    std::unique_ptr<platform::testing::TestPlatform> m_platform;
};

void TestCorePaintEditor::init()
{
    // Globals go back to their defaults before each test. The look and tile size must be set
    // before setupGameAppearance, which derives the wall colour and width that the line-drawing
    // test compares against.
    globals::resetToDefaults();
    m_platform = std::make_unique<platform::testing::TestPlatform>();
    globals::appearance = QStringLiteral("original");
    globals::gameTileSize = 16;
    globals::setupGameAppearance();
}

void TestCorePaintEditor::squareColours_data()
{
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QList<qint64>>("cells");  // cat row, cat column, mouse row, mouse column
    QTest::addColumn<QString>("squares");
    // K marks a wall, W an open cell, R an isolated wall or the cat's start, and B the mouse's
    // start. In the first row the wall at 2,2 has no wall above, below or beside it and turns red,
    // the cat at 1,0 gives "R(C)" and the mouse at 1,3 gives "B(M)". A start on a wall replaces
    // the wall's black, a shared start cell shows only the cat, and starts at 9,9 lie outside the
    // grid and draw no letter.
    QTest::newRow("walls, open, isolated, starts")
        << QStringList{"###.", "....", "..#."} << QList<qint64>{1, 0, 1, 3}
        << "KKKW/R(C)WWB(M)/WWRW";
    QTest::newRow("both starts on one cell show the cat")
        << QStringList{"##", ".."} << QList<qint64>{1, 1, 1, 1} << "KK/WR(C)";
    QTest::newRow("a start on a wall shows the start")
        << QStringList{"###", "#.#"} << QList<qint64>{0, 0, 0, 2} << "R(C)KB(M)/KWK";
    QTest::newRow("diagonal neighbours only: all red")
        << QStringList{"#.#", ".#.", "#.#"} << QList<qint64>{9, 9, 9, 9} << "RWR/WRW/RWR";
}

void TestCorePaintEditor::squareColours()
{
    QFETCH(QStringList, grid);
    QFETCH(QList<qint64>, cells);
    QFETCH(QString, squares);
    auto board = editorBoard(grid);
    board->catRowMazeEditor = cells[0];
    board->catColumnMazeEditor = cells[1];
    board->mouseRowMazeEditor = cells[2];
    board->mouseColumnMazeEditor = cells[3];
    // checkSingleHash must run before painting, because the red squares come from the marks it
    // writes, not from the grid directly. Passing false draws squares, while the line test passes
    // true.
    board->checkSingleHash();
    RecordingSurface g;
    board->PrintLabMazeEditor(g, false);
    // Rows are split using the shared column count, which editorBoard set to the grid's width.
    QCOMPARE(squaresOf(g, globals::gameMazeColumns), squares);
}

void TestCorePaintEditor::squaresTileTheArea()
{
    // With a cell size of 12 the 3 x 4 grid gives one fill per cell, wall or open, 12 in all, in
    // row-major order. Each fill is a 12 x 12 square at column times 12, row times 12, so the
    // sixth fill is row 1, column 1 at 12,12.
    auto board = editorBoard({"#..#", "....", "#..#"});
    globals::mazeEditorCellSize = 12;
    RecordingSurface g;
    board->PrintSquareLabMazeEditor(g);
    const QList<RecordingSurface::Op> fills = g.ofKind(Kind::fillRect);
    QCOMPARE(fills.size(), 12);
    int i = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(fills[i++].rect, QRectF(c * 12, r * 12, 12, 12));
}

void TestCorePaintEditor::lettersOfTheStartCells()
{
    auto board = editorBoard({"....", "....", "...."});
    board->catRowMazeEditor = 2;
    board->catColumnMazeEditor = 1;
    board->mouseRowMazeEditor = 0;
    board->mouseColumnMazeEditor = 3;
    globals::mazeEditorCellSize = 20;
    RecordingSurface g;
    g.setFontSize(17);
    board->PrintSquareLabMazeEditor(g);
    const QList<RecordingSurface::Op> letters = g.ofKind(Kind::text);
    // The mouse's letter comes before the cat's. Each letter sits 4 pixels right of its cell's
    // left edge, on a baseline 15 below the cell's top at cell size 20. So the mouse at row 0,
    // column 3 is at 64,15 and the cat at row 2, column 1 is at 24,55. Both are white and use the
    // font size already on the surface, 17.
    QCOMPARE(letters.size(), 2);
    QCOMPARE(letters[0].text, QStringLiteral("M"));
    QCOMPARE(letters[0].at, QPointF(3 * 20 + 4, 0 * 20 + 15));
    QCOMPARE(letters[1].text, QStringLiteral("C"));
    QCOMPARE(letters[1].at, QPointF(1 * 20 + 4, 2 * 20 + 15));
    for (const RecordingSurface::Op &letter : letters) {
        QCOMPARE(letter.color, QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(letter.fontSize, 17.0);  // the size the surface holds
    }
}

void TestCorePaintEditor::lineDrawingRebuildsTheWalls_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QList<QLineF>>("lines");
    // Lines run through grid points at column times tile and row times tile. At tile 16 the walls
    // at row 0, columns 4 and 5 give one horizontal line from 64 to 80. The pairs in columns 0 and
    // 2 give vertical lines from y 0 to 16, and the lone walls in row 0 add no horizontal line. In
    // the tile-24 frame the horizontal runs come first, top then bottom, then the verticals, left
    // then right, each 2 times 24 = 48 long.
    QTest::newRow("16: single walls only in columns")
        << qint64(16) << QStringList{"#.#.##", "#.#..."}
        << QList<QLineF>{QLineF(64, 0, 80, 0), QLineF(0, 0, 0, 16), QLineF(32, 0, 32, 16)};
    QTest::newRow("24: a frame") << qint64(24) << QStringList{"###", "#.#", "###"}
                                 << QList<QLineF>{QLineF(0, 0, 48, 0), QLineF(0, 48, 48, 48),
                                                  QLineF(0, 0, 0, 48), QLineF(48, 0, 48, 48)};
    QTest::newRow("32: nothing without walls") << qint64(32) << QStringList{"...", "..."} << QList<QLineF>{};
}

void TestCorePaintEditor::lineDrawingRebuildsTheWalls()
{
    QFETCH(qint64, tile);
    QFETCH(QStringList, grid);
    QFETCH(QList<QLineF>, lines);
    // The tile is set and the look re-derived before the board is built, so the wall colour and
    // width compared below belong to this tile.
    globals::gameTileSize = tile;
    globals::setupGameAppearance();
    auto board = editorBoard(grid);
    board->addLineWalls();  // a stale set: line drawing starts afresh
    // Two passes check that drawing twice yields the same strokes. They also check that aWalls
    // ends with one entry per expected line, instead of adding to the stale set built just before.
    for (int pass = 0; pass < 2; ++pass) {
        RecordingSurface g;
        board->PrintLabMazeEditor(g, true);
        QCOMPARE(qsizetype(board->aWalls.size()), lines.size());
        QList<QLineF> drawn;
        for (const RecordingSurface::Op &op : g.ops) {
            QCOMPARE(op.kind, Kind::line);
            QCOMPARE(op.color, globals::gameWallColor);
            QCOMPARE(op.penWidth, double(globals::gameWallWidth));
            drawn << op.line;
        }
        QCOMPARE(drawn, lines);
    }
}

void TestCorePaintEditor::drawingsStayInsideTheBoardsGrid_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("columns");
    QTest::addColumn<int>("squares");
    QTest::addColumn<int>("lines");
    // The board's grid is 3 x 4 with a frame; the shared size may belong to another parse.
    QTest::newRow("larger") << qint64(25) << qint64(31) << 12 << 4;
    QTest::newRow("smaller") << qint64(2) << qint64(3) << 6 << 2;
    QTest::newRow("none") << qint64(0) << qint64(0) << 0 << 0;
}

void TestCorePaintEditor::drawingsStayInsideTheBoardsGrid()
{
    QFETCH(qint64, rows);
    QFETCH(qint64, columns);
    QFETCH(int, squares);
    QFETCH(int, lines);
    auto board = editorBoard({"####", "#..#", "####"});
    globals::gameMazeRows = rows;
    globals::gameMazeColumns = columns;
    // The marks are resized to the shared size; qMax keeps a negative size out of BoolGrid, and a
    // zero size gives an empty grid.
    globals::aSingleHash = BoolGrid(int(qMax<qint64>(rows, 0)), int(qMax<qint64>(columns, 0)));
    RecordingSurface g;
    board->PrintSquareLabMazeEditor(g);
    QCOMPARE(int(g.ofKind(Kind::fillRect).size()), squares);
    g.clear();
    board->PrintLineLabMazeEditor(g);
    QCOMPARE(int(g.ops.size()), lines);
    // After checkSingleHash and a rebuild from a cleared set, the wall list must match the count
    // the line painter drew. Every wall of the frame has a neighbour in each window, so the maze
    // passes.
    board->checkSingleHash();
    board->aWalls.clear();
    board->addLineWalls();
    QCOMPARE(int(board->aWalls.size()), lines);
    QVERIFY(board->mazeIsValid());
}

void TestCorePaintEditor::isolatedWalls_data()
{
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("no walls") << QStringList{"...", "..."} << QStringList{"...", "..."};
    // A wall is marked when no wall lies directly above, below, left or right of it. Diagonal
    // walls do not count, and cells beyond the edge count as open, so a lone corner wall is
    // marked. In the row "#.##" the last two walls touch and stay clear, while the one at column 0
    // is marked.
    QTest::newRow("diagonal neighbours only") << QStringList{"#.#", ".#.", "#.#"}
                                              << QStringList{"x.x", ".x.", "x.x"};
    QTest::newRow("top row with a wall to the right") << QStringList{"##.", "..."}
                                                      << QStringList{"...", "..."};
    QTest::newRow("one cell") << QStringList{"#"} << QStringList{"x"};
    QTest::newRow("corners and edges") << QStringList{"#..#", "....", "#.##"}
                                       << QStringList{"x..x", "....", "x..."};
    QTest::newRow("vertical pair") << QStringList{".#.", ".#.", "..."} << QStringList{"...", "...", "..."};
}

void TestCorePaintEditor::isolatedWalls()
{
    QFETCH(QStringList, grid);
    QFETCH(QStringList, marks);
    auto board = editorBoard(grid);
    // Because every mark starts set, the expected rows show that checkSingleHash writes each cell
    // of the grid, clearing those that are not isolated.
    globals::aSingleHash.fill(true);  // every cell of the grid is written
    board->checkSingleHash();
    QCOMPARE(marksOf(globals::aSingleHash), marks);
    // An isolated wall belongs to no line: no stroke touches its grid point.
    board->aWalls.clear();
    board->addLineWalls();
    RecordingSurface g;
    board->paintWalls(g);
    const double tile = double(globals::gameTileSize);
    for (int r = 0; r < globals::aSingleHash.rows(); ++r) {
        for (int c = 0; c < globals::aSingleHash.columns(); ++c) {
            if (!globals::aSingleHash.at(r, c))
                continue;
            // Each marked cell's grid point is tested against the bounding box of every stroke,
            // normalized because a stroke may run either way. The test is inclusive, so a stroke
            // that merely ends on the point also fails.
            const QPointF point(c * tile, r * tile);
            for (const RecordingSurface::Op &op : g.ops) {
                const QRectF span = QRectF(op.line.p1(), op.line.p2()).normalized();
                QVERIFY(!(point.x() >= span.left() && point.x() <= span.right()
                          && point.y() >= span.top() && point.y() <= span.bottom()));
            }
        }
    }
}

void TestCorePaintEditor::marksOutsideTheGridAreKept()
{
    auto board = editorBoard({"#.", ".."});
    // The marks are 3 x 3 and all set, while the board is 2 x 2. Only the board's four cells are
    // rewritten: the wall at 0,0 stays marked and the other three are cleared. Row 2 and column 2
    // keep their marks.
    globals::aSingleHash = BoolGrid(3, 3, true);
    board->checkSingleHash();
    QCOMPARE(marksOf(globals::aSingleHash), (QStringList{"x.x", "..x", "xxx"}));
}

void TestCorePaintEditor::mazeIsValid_data()
{
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<bool>("valid");
    QTest::newRow("no walls") << QStringList{"...", "..."} << true;
    QTest::newRow("walls in runs") << QStringList{"###", "#.#"} << true;
    QTest::newRow("one isolated") << QStringList{"###", "...", ".#."} << false;
    // All four corner walls here are isolated, yet only one message is expected.
    QTest::newRow("two isolated: one message") << QStringList{"#.#", "...", "#.#"} << false;
}

void TestCorePaintEditor::mazeIsValid()
{
    QFETCH(QStringList, grid);
    QFETCH(bool, valid);
    auto board = editorBoard(grid);
    board->checkSingleHash();
    // With any mark set, mazeIsValid returns false and posts exactly one message text; with no
    // marks it returns true and posts nothing.
    QCOMPARE(board->mazeIsValid(), valid);
    QCOMPARE(m_platform->messages.texts,
             valid ? QStringList{} : QStringList{QStringLiteral("labirinto com erro")});
    // It reads the marks as they are: after the marks are cleared the maze passes.
    globals::aSingleHash.fill(false);
    m_platform->messages.texts.clear();
    // mazeIsValid does not look at the grid itself, so clearing the marks lets a maze with
    // isolated walls pass. checkSingleHash therefore has to run before it.
    QVERIFY(board->mazeIsValid());
    QVERIFY(m_platform->messages.texts.isEmpty());
}

// QTEST_MAIN supplies main and runs every slot. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestCorePaintEditor)
#include "test_core_paint_editor.moc"
