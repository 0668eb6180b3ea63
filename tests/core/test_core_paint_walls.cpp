// Wall lines: their geometry at every tile size, how a grid becomes lines, how
// a line is drawn, and the sizes and colours the look gives them.

#include "core/appearance.h"
#include "core/c_game.h"
#include "core/c_wall.h"
#include "core/globals.h"
#include "core/surface.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include "support/core_fakes.h"

// Registers c_wall with Qt's meta-type system so it can travel in QVariant and test data columns.
Q_DECLARE_METATYPE(c_wall)

namespace {

// Every test that depends on geometry goes through here, so walls and the expected lines are built
// at the same tile size.
void useTile(qint64 tile)
{
    globals::gameTileSize = tile;
    // Must come after the tile is set, because it derives the wall width and snack size from the
    // tile in force. For example, tile 24 gives wall width 3 and snack size 6. Any appearance
    // choice has to be assigned before this call as well.
    globals::setupGameAppearance();
}

// "R r s n" or "C c s n": the line wallCreate makes from it, at the tile size in force.
QList<c_wall> linesFromRuns(const QStringList &runs)
{
    QList<c_wall> walls;
    for (const QString &run : runs) {
        const QStringList parts = run.split(QLatin1Char(' '));
        // The runs only ever name R or C, the two kinds for which wallCreate returns a line, so
        // the optional it returns always holds a value here.
        walls.append(*c_wall::wallCreate(parts[0], parts[1].toLongLong(), parts[2].toLongLong(),
                                         parts[3].toLongLong()));
    }
    return walls;
}

} // namespace

class TestCorePaintWalls : public QObject {
    Q_OBJECT
private slots:
    // Qt calls init before every test function, so no tile size, look or count left by one test
    // reaches the next.
    void init() { globals::resetToDefaults(); }

    // Each _data slot fills the table that the test of the same name then runs once per row.
    void wallGeometry_data();
    void wallGeometry();
    void wallCreateKnowsTwoKinds_data();
    void wallCreateKnowsTwoKinds();
    void gridBecomesLines_data();
    void gridBecomesLines();
    void linesNeverReadPastTheGrid_data();
    void linesNeverReadPastTheGrid();
    void boardAppendsAndPaintsItsLines_data();
    void boardAppendsAndPaintsItsLines();
    void drawLineUsesTheGameState_data();
    void drawLineUsesTheGameState();
    void drawRectangleFillsTheStrip();
    void strokeCoversTheStripExactly_data();
    void strokeCoversTheStripExactly();
    void appearanceSizes_data();
    void appearanceSizes();
    void appearanceColours_data();
    void appearanceColours();
};

void TestCorePaintWalls::wallGeometry_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("length");
    // xi, yi, xf, yf, width, height
    QTest::addColumn<QList<qint64>>("expected");

    // A row runs xi = start*tile, yi = yf = line*tile, xf = (start+length)*tile, width =
    // length*tile + wall, height = wall. Here that is 30*16 = 480, and width 480 + 2 = 482.
    QTest::newRow("16 row, full width") << qint64(16) << "R" << qint64(0) << qint64(0) << qint64(30)
                                        << QList<qint64>{0, 0, 480, 0, 482, 2};
    // Length counts steps between cells, so length 1 joins cells 3 and 4. That gives xi 48, xf 64,
    // yi 5*16 = 80 and width 16 + 2 = 18.
    QTest::newRow("16 row, two cells") << qint64(16) << "R" << qint64(5) << qint64(3) << qint64(1)
                                       << QList<qint64>{48, 80, 64, 80, 18, 2};
    // A column swaps the axes: xi = xf = 3*16 = 48, yi = 32, yf = (2+4)*16 = 96, and height 4*16 +
    // 2 = 66.
    QTest::newRow("16 column") << qint64(16) << "C" << qint64(3) << qint64(2) << qint64(4)
                               << QList<qint64>{48, 32, 48, 96, 2, 66};
    QTest::newRow("24 row, columns 3 and 4") << qint64(24) << "R" << qint64(5) << qint64(3) << qint64(1)
                                             << QList<qint64>{72, 120, 96, 120, 27, 3};
    QTest::newRow("24 column, right border") << qint64(24) << "C" << qint64(30) << qint64(2) << qint64(22)
                                             << QList<qint64>{720, 48, 720, 576, 3, 531};
    QTest::newRow("32 row") << qint64(32) << "R" << qint64(2) << qint64(4) << qint64(3)
                            << QList<qint64>{128, 64, 224, 64, 100, 4};
    QTest::newRow("32 column, two cells") << qint64(32) << "C" << qint64(0) << qint64(0) << qint64(1)
                                          << QList<qint64>{0, 0, 0, 32, 4, 36};
}

void TestCorePaintWalls::wallGeometry()
{
    QFETCH(qint64, tile);
    QFETCH(QString, kind);
    QFETCH(qint64, line);
    QFETCH(qint64, start);
    QFETCH(qint64, length);
    QFETCH(QList<qint64>, expected);
    useTile(tile);
    // Any kind other than R is built as a column in this test.
    const c_wall wall = kind == QLatin1String("R") ? c_wall::wallRow(line, start, length)
                                                   : c_wall::wallColumn(line, start, length);
    QCOMPARE((QList<qint64>{wall.xi, wall.yi, wall.xf, wall.yf, wall.width, wall.height}), expected);
    // Lines made by wallRow and wallColumn leave their row and column fields at zero.
    QCOMPARE(wall.row, 0);
    QCOMPARE(wall.column, 0);
    // The strip ends one wall width past the end point.
    QCOMPARE(wall.xi + wall.width - globals::gameWallWidth, wall.xf);
    // For a row the height is the wall width, so yi equals yf; for a column the same holds for x.
    QCOMPARE(wall.yi + wall.height - globals::gameWallWidth, wall.yf);
}

void TestCorePaintWalls::wallCreateKnowsTwoKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("made");
    QTest::addColumn<bool>("horizontal");
    // Only the upper-case letters R and C are recognised; matching is case-sensitive.
    QTest::newRow("R") << "R" << true << true;
    QTest::newRow("C") << "C" << true << false;
    // Every unrecognised kind, including the empty string, yields an empty optional rather than a
    // line.
    QTest::newRow("lower case") << "r" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("other") << "X" << false << false;
}

void TestCorePaintWalls::wallCreateKnowsTwoKinds()
{
    QFETCH(QString, kind);
    QFETCH(bool, made);
    QFETCH(bool, horizontal);
    useTile(16);
    const std::optional<c_wall> wall = c_wall::wallCreate(kind, 4, 2, 3);
    QCOMPARE(wall.has_value(), made);
    // When a line is made, it must equal what the direct constructor builds from the same numbers
    // at tile 16.
    if (made)
        QCOMPARE(*wall, horizontal ? c_wall::wallRow(4, 2, 3) : c_wall::wallColumn(4, 2, 3));
}

void TestCorePaintWalls::gridBecomesLines_data()
{
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("no cells") << QStringList{} << QStringList{};
    QTest::newRow("no walls") << QStringList{"...", "..."} << QStringList{};
    // A lone wall cell forms a run of one, which is neither horizontal nor vertical, so it yields
    // no line.
    QTest::newRow("isolated cell is never drawn") << QStringList{"...", ".#.", "..."} << QStringList{};
    QTest::newRow("diagonal neighbours only") << QStringList{"#.#", ".#.", "#.#"} << QStringList{};
    // Row 0 holds a two-cell run at columns 4 and 5, giving R 0 4 1. Columns 0 and 2 each hold two
    // stacked cells, giving C 0 0 1 and C 2 0 1. Columns 4 and 5 are one cell high, so they give
    // nothing vertical.
    QTest::newRow("single cells in a row go only vertically")
        << QStringList{"#.#.##", "#.#..."} << QStringList{"R 0 4 1", "C 0 0 1", "C 2 0 1"};
    // A run that touches the grid's edge is still closed and emitted: columns 2 to 4 give start 2
    // and length 2.
    QTest::newRow("run reaching the row's end") << QStringList{"..###"} << QStringList{"R 0 2 2"};
    QTest::newRow("run reaching the last row") << QStringList{".", "#", "#"} << QStringList{"C 0 1 1"};
    // The shared corner cell (0,0) starts both the row run and the column run.
    QTest::newRow("corner cell in both lines")
        << QStringList{"###", "#..", "#.."} << QStringList{"R 0 0 2", "C 0 0 2"};
    QTest::newRow("rows top to bottom, then columns left to right")
        << QStringList{"####", "#..#", "####"}
        << QStringList{"R 0 0 3", "R 2 0 3", "C 0 0 2", "C 3 0 2"};
    QTest::newRow("two runs in one row") << QStringList{"##.###"} << QStringList{"R 0 0 1", "R 0 3 2"};
}

void TestCorePaintWalls::gridBecomesLines()
{
    QFETCH(QStringList, grid);
    QFETCH(QStringList, lines);
    // The expected lines are rebuilt through wallCreate at this same tile, so the comparison
    // checks run detection rather than pixel sizes.
    useTile(24);
    const BoolGrid maze = coretest::gridFromRows(grid);
    // The row and column counts are passed apart from the grid, which lets the next test pass
    // counts that disagree with it.
    const std::vector<c_wall> walls = wallLinesOf(maze, maze.rows(), maze.columns());
    QCOMPARE(QList<c_wall>(walls.begin(), walls.end()), linesFromRuns(lines));
}

void TestCorePaintWalls::linesNeverReadPastTheGrid_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("columns");
    QTest::addColumn<QStringList>("lines");
    // The grid is 3 x 4; the shared counts may belong to another parse.
    const QStringList all{"R 0 0 3", "R 2 0 3", "C 0 0 2", "C 3 0 2"};
    QTest::newRow("counts match") << qint64(3) << qint64(4) << all;
    // Counts larger than the grid are clipped to the grid, so the result matches the exact counts.
    QTest::newRow("counts larger") << qint64(25) << qint64(31) << all;
    // Only rows 0 and 1 and columns 0 and 1 are scanned: "##" gives R 0 0 1, and the two cells of
    // column 0 give C 0 0 1.
    QTest::newRow("counts smaller") << qint64(2) << qint64(2) << QStringList{"R 0 0 1", "C 0 0 1"};
    QTest::newRow("counts zero") << qint64(0) << qint64(0) << QStringList{};
    // A negative count leaves nothing to scan, so no lines result.
    QTest::newRow("counts negative") << qint64(-3) << qint64(4) << QStringList{};
}

void TestCorePaintWalls::linesNeverReadPastTheGrid()
{
    QFETCH(qint64, rows);
    QFETCH(qint64, columns);
    QFETCH(QStringList, lines);
    useTile(16);
    const BoolGrid maze = coretest::gridFromRows({"####", "#..#", "####"});
    const std::vector<c_wall> walls = wallLinesOf(maze, rows, columns);
    QCOMPARE(QList<c_wall>(walls.begin(), walls.end()), linesFromRuns(lines));
}

void TestCorePaintWalls::boardAppendsAndPaintsItsLines_data()
{
    QTest::addColumn<bool>("hasGrid");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QStringList>("lines");
    // The board is given a null grid pointer and must produce no lines.
    QTest::newRow("no grid") << false << QStringList{} << QStringList{};
    QTest::newRow("grid of no cells") << true << QStringList{} << QStringList{};
    QTest::newRow("no walls") << true << QStringList{"....", "...."} << QStringList{};
    QTest::newRow("a frame") << true << QStringList{"####", "#..#", "####"}
                             << QStringList{"R 0 0 3", "R 2 0 3", "C 0 0 2", "C 3 0 2"};
}

void TestCorePaintWalls::boardAppendsAndPaintsItsLines()
{
    QFETCH(bool, hasGrid);
    QFETCH(QStringList, grid);
    QFETCH(QStringList, lines);
    // The look is set before useTile, because setupGameAppearance reads it.
    globals::appearance = QStringLiteral("original");
    useTile(32);
    std::shared_ptr<BoolGrid> maze;
    if (hasGrid)
        maze = std::make_shared<BoolGrid>(coretest::gridFromRows(grid));
    // The shared maze counts follow the grid the board gets, and fall to zero when there is none.
    globals::gameMazeRows = maze ? maze->rows() : 0;
    globals::gameMazeColumns = maze ? maze->columns() : 0;
    c_game board(maze);
    const QList<c_wall> once = linesFromRuns(lines);

    board.addLineWalls();
    QCOMPARE(QList<c_wall>(board.aWalls.begin(), board.aWalls.end()), once);
    // Not emptied first: a second call appends the whole set again.
    board.addLineWalls();
    // For the frame this makes eight lines, the four originals twice over in the same order.
    QCOMPARE(QList<c_wall>(board.aWalls.begin(), board.aWalls.end()), once + once);

    // Every line, first to last.
    RecordingSurface g;
    board.paintWalls(g);
    // paintWalls issues exactly one draw per stored line, duplicates included.
    QCOMPARE(g.ops.size(), qsizetype(board.aWalls.size()));
    for (qsizetype i = 0; i < g.ops.size(); ++i) {
        const c_wall &wall = board.aWalls[size_t(i)];
        QCOMPARE(g.ops[i].kind, RecordingSurface::Kind::line);
        // Lines are drawn between the wall's end points, not around its rectangle strip.
        QCOMPARE(g.ops[i].line, QLineF(wall.xi, wall.yi, wall.xf, wall.yf));
    }
}

void TestCorePaintWalls::drawLineUsesTheGameState_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<int>("capBefore");
    QTest::addColumn<int>("capDrawn");
    // The original look forces square caps whatever the surface had. Every other look leaves the
    // surface's cap as it was.
    QTest::newRow("original squares the caps") << "original" << int(LineCap::flat) << int(LineCap::square);
    QTest::newRow("modern keeps the surface's cap") << "modern" << int(LineCap::flat) << int(LineCap::flat);
    QTest::newRow("custom keeps the surface's cap") << "custom" << int(LineCap::round) << int(LineCap::round);
}

void TestCorePaintWalls::drawLineUsesTheGameState()
{
    QFETCH(QString, look);
    QFETCH(int, capBefore);
    QFETCH(int, capDrawn);
    globals::appearance = look;
    useTile(16);
    const c_wall wall = c_wall::wallRow(3, 1, 4);
    // The pen width is read when drawing, not when the wall was made.
    globals::gameWallWidth = 5;
    // The colour is also read at draw time, so this value, not the look's colour, must reach the
    // surface.
    globals::gameWallColor = QColor(0x12, 0x34, 0x56);

    RecordingSurface g;
    g.setLineCap(LineCap(capBefore));
    // White is set first so the final check proves drawLine changed the surface colour.
    g.setColor(Qt::white);
    wall.drawLine(g);
    QCOMPARE(g.ops.size(), 1);
    const RecordingSurface::Op &op = g.ops.first();
    QCOMPARE(op.kind, RecordingSurface::Kind::line);
    QCOMPARE(op.color, QColor(0x12, 0x34, 0x56));
    QCOMPARE(op.penWidth, 5.0);
    QCOMPARE(int(op.lineCap), capDrawn);
    QCOMPARE(op.line, QLineF(16, 48, 80, 48));
    QCOMPARE(g.color(), QColor(0x12, 0x34, 0x56));  // left set for what follows
}

void TestCorePaintWalls::drawRectangleFillsTheStrip()
{
    globals::appearance = QStringLiteral("modern");
    useTile(24);
    RecordingSurface g;
    c_wall::wallColumn(2, 3, 2).drawRectangle(g);
    QCOMPARE(g.ops.size(), 1);
    QCOMPARE(g.ops.first().kind, RecordingSurface::Kind::fillRect);
    // Column 2, start 3, length 2 at tile 24 gives x 48, y 72, width 3 and height 2*24 + 3 = 51,
    // filled in the modern look's blue.
    QCOMPARE(g.ops.first().rect, QRectF(48, 72, 3, 51));
    QCOMPARE(g.ops.first().color, QColor(0x00, 0x00, 0xFF));
}

void TestCorePaintWalls::strokeCoversTheStripExactly_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<QString>("look");
    QTest::addColumn<bool>("horizontal");
    // Three tiles, two looks and two orientations give twelve rows.
    for (const qint64 tile : {16, 24, 32})
        for (const char *look : {"original", "modern"})
            for (const bool horizontal : {true, false})
                QTest::addRow("%lld %s %s", tile, look, horizontal ? "row" : "column")
                    << tile << QString::fromLatin1(look) << horizontal;
}

void TestCorePaintWalls::strokeCoversTheStripExactly()
{
    QFETCH(qint64, tile);
    QFETCH(QString, look);
    QFETCH(bool, horizontal);
    globals::appearance = look;
    useTile(tile);
    // Even at tile 32 the row ends at x = 4*32 + 4 = 132, well inside the 8-tile image.
    const c_wall wall = horizontal ? c_wall::wallRow(2, 1, 3) : c_wall::wallColumn(2, 1, 3);

    QImage image(8 * int(tile), 8 * int(tile), QImage::Format_RGB32);
    // Black differs from every wall colour the two looks use, so any painted pixel stands out.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        QPainterSurface g(painter, image.width(), image.height());
        wall.drawLine(g);
    }
    const QRect strip(int(wall.xi), int(wall.yi), int(wall.width), int(wall.height));
    // rgb() is opaque, matching what pixel() returns for a Format_RGB32 image.
    const QRgb wallColour = globals::gameWallColor.rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = strip.contains(x, y);
            const QRgb pixel = image.pixel(x, y);
            // A pixel fails when it is wall-coloured outside the strip or any other colour inside
            // it, so the stroke with its caps and pen must cover the strip exactly.
            if (inside != (pixel == wallColour))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, strip %4,%5 %6x%7")
                                     .arg(x).arg(y).arg(pixel, 8, 16)
                                     .arg(strip.x()).arg(strip.y()).arg(strip.width()).arg(strip.height())));
        }
    }
}

void TestCorePaintWalls::appearanceSizes_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("snack");
    QTest::addColumn<qint64>("wall");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    // A play grid of 31 columns and 25 rows (23 maze rows and the header).
    QTest::newRow("16") << qint64(16) << qint64(4) << qint64(2) << qint64(482) << qint64(386);
    // Snack is tile/4, wall is tile/8, width is (31-1)*tile + wall and height is (25-1)*tile +
    // wall. Here that is 720 + 3 = 723 and 576 + 3 = 579.
    QTest::newRow("24") << qint64(24) << qint64(6) << qint64(3) << qint64(723) << qint64(579);
    QTest::newRow("32") << qint64(32) << qint64(8) << qint64(4) << qint64(964) << qint64(772);
    // Integer division drops halves: 20/8 gives wall 2, so width is 600 + 2 and height is 480 + 2.
    QTest::newRow("20 truncates") << qint64(20) << qint64(5) << qint64(2) << qint64(602) << qint64(482);
    // 7/8 is zero, so no wall width is added: width 210 and height 168.
    QTest::newRow("7 gives no wall") << qint64(7) << qint64(1) << qint64(0) << qint64(210) << qint64(168);
}

void TestCorePaintWalls::appearanceSizes()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, snack);
    QFETCH(qint64, wall);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    // These counts feed the canvas size, so they are set before setupGameAppearance.
    globals::gameMazeColumns = 31;
    globals::gameMazeRows = 25;
    globals::gameTileSize = tile;
    globals::setupGameAppearance();
    QCOMPARE(globals::gameSnackSize, snack);
    QCOMPARE(globals::gameWallWidth, wall);
    QCOMPARE(globals::gameCanvasWidth, width);
    QCOMPARE(globals::gameCanvasHeight, height);
}

void TestCorePaintWalls::appearanceColours_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<QColor>("wall");
    QTest::addColumn<QColor>("snack");
    QTest::addColumn<QColor>("header");
    const QColor grey(0xE5, 0xE5, 0xE5);
    const QColor blue(0x00, 0x00, 0xFF);
    const QColor gold(0xFF, 0xD7, 0x00);
    // What was in force before: chosen to differ from every scheme.
    const QColor before(0x01, 0x02, 0x03);
    // The original look uses one grey for the wall, the snack and the header text.
    QTest::newRow("original") << "original" << grey << grey << grey;
    QTest::newRow("modern") << "modern" << blue << gold << gold;
    // The custom look gets the same colours as the modern one.
    QTest::newRow("custom") << "custom" << blue << gold << gold;
    QTest::newRow("letter case does not matter") << "Original" << grey << grey << grey;
    // An unknown name changes none of the three colours.
    QTest::newRow("unknown keeps colours") << "neon" << before << before << before;
    QTest::newRow("empty keeps colours") << "" << before << before << before;
}

void TestCorePaintWalls::appearanceColours()
{
    QFETCH(QString, look);
    QFETCH(QColor, wall);
    QFETCH(QColor, snack);
    QFETCH(QColor, header);
    const QColor before(0x01, 0x02, 0x03);
    // The chained assignment gives all three colours the marker value, so an untouched colour can
    // be told apart from every scheme.
    globals::gameWallColor = globals::gameSnackColor = globals::gameHeaderTextColor = before;
    // The piece colours are captured now to prove setupGameAppearance leaves them alone.
    const QColor mouse = globals::gameMouseColor;
    const QColor cat = globals::gameCatColor;
    globals::appearance = look;
    globals::gameTileSize = 16;
    globals::setupGameAppearance();
    QCOMPARE(globals::gameWallColor, wall);
    QCOMPARE(globals::gameSnackColor, snack);
    QCOMPARE(globals::gameHeaderTextColor, header);
    // The background is black for every look, including unknown and empty names.
    QCOMPARE(globals::gameBackgroudColor, QColor(0, 0, 0));
    // The pieces take no colour from the scheme.
    QCOMPARE(globals::gameMouseColor, mouse);
    QCOMPARE(globals::gameCatColor, cat);
}

// QTEST_MAIN creates a GUI-capable application object, which the QImage and QPainter drawing above
// relies on.
QTEST_MAIN(TestCorePaintWalls)
#include "test_core_paint_walls.moc"
