/*
 * Tests how level text becomes a wall grid and back: loadLevel, parseLevel, levelTextProblem,
 * newLevelTextProblem, addHeader and labToText in globals. Each test starts from the defaults,
 * sets the mode (wdwGameIsOpen) and the level (gameLevel), and reads text. It then compares the
 * grid, written back with labToText, and the globals the read set: size, start cells, portals and
 * the level box. parseLevel takes mode and level as arguments and writes nothing. loadLevel reads
 * them from globals and writes its result there. A refused text leaves the snapshot taken by
 * written() unchanged.
 */
#include "core/globals.h"
#include "core/leveltext.h"
#include "platform/lineend.h"
#include "support/allocation_meter.h"
#include "support/level_written.h"

#include <QTest>

namespace {

// A portal value that no parse in these tests produces: "kept the old value".
constexpr qint64 kKept = 77;

// Joins with the platform line end, so none follows the last entry; an empty last entry gives a
// trailing line end, as in {"###", "#.#", "###", ""}.
QString text(const QStringList &lines)
{
    return lines.join(platform::lineEnd());
}

QString walls(int width)
{
    // A full row of walls; walls(31) is the 31-cell border row used by the play-mode cases.
    return QString(width, QLatin1Char('#'));
}

// A level of `rows` rows of `columns` walls.
QString block(int columns, int rows)
{
    // Every row is the same string, so block(256, 3) is three rows of 256 walls, and block(5, 256)
    // is 256 rows five wide.
    return text(QStringList(rows, walls(columns)));
}

// The tall and wide level of a hostile row: one line of 4,601 walls, then 4,600
// empty lines (empty lines count as open cells). 9 KB of text, 21 million cells.
QString tallAndWide()
{
    // The first line holds all the walls and the line ends follow it directly, so the text is
    // 4,601 lines: 4,601 wide by 4,601 tall once the empty lines count as rows.
    return walls(4601) + platform::lineEnd().repeated(4600);
}

// A row of the given width, walls at both ends, open inside.
QString corridor(int width)
{
    // Needs width of at least 2; corridor(31) is one wall, 29 dots and one wall.
    return QLatin1Char('#') + QString(width - 2, QLatin1Char('.')) + QLatin1Char('#');
}

// The same with one more opening at `column`.
QString with(QString row, int column, QChar c = QLatin1Char('.'))
{
    // The row is taken by value, so the caller's string stays as it was; with(corridor(31), 0)
    // opens the left border cell, which the reader takes as a left opening.
    row[column] = c;
    return row;
}

using levelwritten::Written;
using levelwritten::written;

void setPortalsKept()
{
    // All four are set at once, so any portal a parse writes differs from kKept and the ones it
    // leaves can be told apart.
    globals::portalUp = globals::portalDown = globals::portalLeft = globals::portalRight = kKept;
}

} // namespace

// Each private slot runs as a QtTest case; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestCoreLevelText : public QObject {
    Q_OBJECT
private slots:
    void init();

    void parsesMazes_data();
    void parsesMazes();
    void headerRowsFrameTheLevelBox_data();
    void headerRowsFrameTheLevelBox();
    void evenWidthStillParsesWithAShortHeaderRow();
    void emptyTextGivesNoGridAndChangesNothing_data();
    void emptyTextGivesNoGridAndChangesNothing();
    void textsThatDoNotFitAreRefused_data();
    void textsThatDoNotFitAreRefused();
    void hugeLevelIsRefusedBeforeAnythingIsMade();
    void narrowMazesParseInEditorMode();
    void levelTextProblems_data();
    void levelTextProblems();
    void newLevelTextProblems_data();
    void newLevelTextProblems();
    void missingOpeningKeepsTheEarlierValue();
    void parseLevelWritesNothingAndLoadLevelWritesItsResult();
    void addHeaderPutsTheRowsInFrontAndSetsTheBox();
    void dotAndSpaceGiveTheSameGrid();
    void labToTextWritesEveryCell_data();
    void labToTextWritesEveryCell();
    void labToTextRoundTrip();
};

void TestCoreLevelText::init()
{
    // QtTest calls init before every test function and every data row, so no row sees the globals
    // a previous row left.
    globals::resetToDefaults();
}

// Columns: the text, the mode and level, the expected grid (as labToText with
// "." writes it), the start cells (mouse row, column, cat row, column) and the
// portals (up, down, left, right; kKept = left as it was).
void TestCoreLevelText::parsesMazes_data()
{
    // The start cells in these rows show the defaults used when no M or C is found: the row is
    // half the row count and the columns are 1 and columns − 2, e.g. six columns give 1 and 4.
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("playMode");
    QTest::addColumn<qint64>("levelNumber");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QList<qint64>>("starts");
    QTest::addColumn<QList<qint64>>("portals");

    // The space in the second line reads as open like the dot; its column, 1, is taken as the
    // bottom opening because it is an inner cell of the last row.
    QTest::newRow("two lines, '.' and ' ', default starts, bottom opening")
        << text({"#.#", "# #"}) << false << qint64(1) << QStringList{"#.#", "#.#"}
        << QList<qint64>{1, 1, 1, 1} << QList<qint64>{kKept, 1, kKept, kKept};

    // The empty fourth line reads as a row of three open cells, but no bottom opening is taken
    // from it.
    QTest::newRow("trailing line end adds an open row, no bottom opening found")
        << text({"###", "#.#", "###", ""}) << false << qint64(1)
        << QStringList{"###", "#.#", "###", "..."} << QList<qint64>{2, 1, 2, 1}
        << QList<qint64>{kKept, kKept, kKept, kKept};

    // The line "#  " ends at column 2; cells 3 and 4 are open filler. The space at column 2 is the
    // line's last character, so row 1 becomes the right portal.
    QTest::newRow("short line: cells past its end open, its last space a right opening")
        << text({"#####", "#  ", "#####"}) << false << qint64(1)
        << QStringList{"#####", "#....", "#####"} << QList<qint64>{1, 1, 1, 3}
        << QList<qint64>{kKept, kKept, kKept, 1};

    // Rows 0 and 2 are open at both ends, so left and right end at 2. The inner openings of row 2
    // (column 3) and of the last row (columns 1 and 3) give up and down 3.
    QTest::newRow("corners count for left and right only; the last opening wins")
        << text({".###.", "#...#", "..#..", "#.#.#"}) << false << qint64(1)
        << QStringList{".###.", "#...#", "..#..", "#.#.#"} << QList<qint64>{2, 1, 2, 3}
        << QList<qint64>{3, 3, 2, 2};

    // The opening at column 1 of the first line is not used; the top portal is the column of the
    // opening in the third line, column 2.
    QTest::newRow("editor mode: the top opening is looked for in the third line")
        << text({"#.###", "#####", "##.##", "#####"}) << false << qint64(1)
        << QStringList{"#.###", "#####", "##.##", "#####"} << QList<qint64>{2, 1, 2, 3}
        << QList<qint64>{2, kKept, kKept, kKept};

    // The mouse ends at (1, 3) and the cat at (1, 1), both read later than the other marks. Every
    // M and C cell reads back as open.
    QTest::newRow("the last M and the last C in reading order count")
        << text({"#MCM#", "#C.M#", "#####"}) << false << qint64(1)
        << QStringList{"#...#", "#...#", "#####"} << QList<qint64>{1, 3, 1, 1}
        << QList<qint64>{kKept, kKept, kKept, kKept};

    // One row of six gives the default starts (0, 1) and (0, 4); none of these letters counts as
    // an opening even at the row's ends.
    QTest::newRow("U, D, L, R and other characters are open, no openings")
        << text({"UDLRx?"}) << false << qint64(1) << QStringList{"......"}
        << QList<qint64>{0, 1, 0, 4} << QList<qint64>{kKept, kKept, kKept, kKept};

    QTest::newRow("one line: an inner opening is a bottom opening")
        << text({"#.#"}) << false << qint64(1) << QStringList{"#.#"} << QList<qint64>{0, 1, 0, 1}
        << QList<qint64>{kKept, 1, kKept, kKept};

    // Two header rows go above the four text lines, so the M in text row 2 lands in grid row 4.
    // The top opening, taken from grid row 2, is column 2 of the first text line.
    QTest::newRow("play mode: header rows on top, starts one row lower, top opening in row 2")
        << text({"##.##", "#...#", "#M#C#", "#####"}) << true << qint64(5)
        << QStringList{"#####", "##.##", "##.##", "#...#", "#.#.#", "#####"}
        << QList<qint64>{4, 1, 4, 3} << QList<qint64>{2, kKept, kKept, kKept};

    // With the header the grid has five rows, and 5 / 2 + 1 = 3; the open row, text row 1, becomes
    // grid row 3 and so the left and right portal.
    QTest::newRow("play mode: default starts at rows / 2 + 1")
        << text({"#####", ".....", "#####"}) << true << qint64(7)
        << QStringList{"#####", "##.##", "#####", ".....", "#####"} << QList<qint64>{3, 1, 3, 3}
        << QList<qint64>{kKept, kKept, 3, 3};
}

void TestCoreLevelText::parsesMazes()
{
    QFETCH(QString, level);
    QFETCH(bool, playMode);
    QFETCH(qint64, levelNumber);
    QFETCH(QStringList, grid);
    QFETCH(QList<qint64>, starts);
    QFETCH(QList<qint64>, portals);

    globals::wdwGameIsOpen = playMode;
    globals::gameLevel = levelNumber;
    setPortalsKept();

    // Only the text is passed; the mode and level come from the globals set just above.
    const BoolGrid result = globals::loadLevel(level);

    QCOMPARE(globals::labToText(result, false), text(grid));
    QCOMPARE(result.rows(), grid.size());
    QCOMPARE(result.columns(), grid.first().size());
    QCOMPARE(globals::gameMazeRows, qint64(grid.size()));
    QCOMPARE(globals::gameMazeColumns, qint64(grid.first().size()));
    const QList<qint64> actualStarts{globals::newMouseBornRow, globals::newMouseBornColumn,
                                     globals::newCatBornRow, globals::newCatBornColumn};
    QCOMPARE(actualStarts, starts);
    const QList<qint64> actualPortals{globals::portalUp, globals::portalDown, globals::portalLeft,
                                      globals::portalRight};
    QCOMPARE(actualPortals, portals);
    // Both marker grids are rebuilt all false at the new size on every load.
    QCOMPARE(globals::aSnack, BoolGrid(result.rows(), result.columns(), false));
    QCOMPARE(globals::aSingleHash, BoolGrid(result.rows(), result.columns(), false));
}

void TestCoreLevelText::headerRowsFrameTheLevelBox_data()
{
    QTest::addColumn<qint64>("levelNumber");
    QTest::addColumn<QString>("row1");
    QTest::addColumn<qint64>("totalLevelSpace");
    QTest::addColumn<qint64>("startLevelPosition");

    // A 31-wide header row is one wall, 13 spaces, the box, 13 spaces and one wall: 1 + 13 + 3 +
    // 13 + 1 = 31.
    const QString side13(13, QLatin1Char(' '));
    const QString side12(12, QLatin1Char(' '));
    // gameStartLevelPosition 14 is the column of the box's left wall (1 + 13). totalLevelSpace 2
    // goes with the one-cell box, and 4 goes with the three-cell box.
    QTest::newRow("level 5: one-cell box")
        << qint64(5) << "#" + side13 + "# #" + side13 + "#" << qint64(2) << qint64(14);
    QTest::newRow("level 99: still one cell")
        << qint64(99) << "#" + side13 + "# #" + side13 + "#" << qint64(2) << qint64(14);
    // The box widens to three cells at level 100, so each side loses one space: 1 + 12 + 5 + 12 +
    // 1 = 31.
    QTest::newRow("level 100: three-cell box")
        << qint64(100) << "#" + side12 + "#   #" + side12 + "#" << qint64(4) << qint64(13);
}

void TestCoreLevelText::headerRowsFrameTheLevelBox()
{
    QFETCH(qint64, levelNumber);
    QFETCH(QString, row1);
    QFETCH(qint64, totalLevelSpace);
    QFETCH(qint64, startLevelPosition);

    globals::wdwGameIsOpen = true;
    globals::gameLevel = levelNumber;
    // Four maze rows below two header rows make six grid rows; the third line is open at column 0.
    const QString maze = text({walls(31), corridor(31), with(corridor(31), 0), walls(31)});

    const BoolGrid grid = globals::loadLevel(maze);

    // Spaces for open cells, to match the spaces in the expected header row.
    const QStringList rows = globals::labToText(grid, true).split(platform::lineEnd());
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows.at(0), walls(31));
    QCOMPARE(rows.at(1), row1);
    QCOMPARE(rows.at(2), walls(31));
    QCOMPARE(globals::gameMazeRows, 6);
    QCOMPARE(globals::gameMazeColumns, 31);
    QCOMPARE(globals::gameTotalLevelSpace, totalLevelSpace);
    QCOMPARE(globals::gameStartLevelPosition, startLevelPosition);
    QCOMPARE(globals::portalLeft, 4); // the maze's third line is grid row 4
}

void TestCoreLevelText::evenWidthStillParsesWithAShortHeaderRow()
{
    globals::wdwGameIsOpen = true;
    globals::gameLevel = 3;
    // With an even width the header row is built one cell short: 1 + 12 + 3 + 12 + 1 = 29 cells in
    // a 30-wide grid.
    const BoolGrid grid = globals::loadLevel(text({walls(30), walls(30)}));

    QCOMPARE(grid.columns(), 30);
    QVERIFY(grid.at(1, 28));  // the header row's last wall
    QVERIFY(!grid.at(1, 29)); // one character short: open
}

void TestCoreLevelText::emptyTextGivesNoGridAndChangesNothing_data()
{
    QTest::addColumn<bool>("playMode");
    QTest::newRow("editor mode") << false;
    QTest::newRow("play mode") << true;
}

void TestCoreLevelText::emptyTextGivesNoGridAndChangesNothing()
{
    QFETCH(bool, playMode);
    globals::wdwGameIsOpen = playMode;
    // A valid level is loaded first so the globals hold values the empty read could overwrite; 5
    // columns shows it took.
    globals::loadLevel(text({"#...#", "#...#", "#...#"}));
    QCOMPARE(globals::gameMazeColumns, 5);
    const Written before = written();

    // An empty text yields an empty grid in both modes and writes none of the globals.
    const BoolGrid grid = globals::loadLevel(QString());

    QVERIFY(grid.isEmpty());
    QCOMPARE(grid.rows(), 0);
    QVERIFY(written() == before);
}

void TestCoreLevelText::textsThatDoNotFitAreRefused_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("playMode");
    QTest::addColumn<qint64>("levelNumber");

    // A line longer than the first is refused whether it is the second or the last line.
    QTest::newRow("editor: a line longer than the first")
        << text({"#.#", "#..#", "###"}) << false << qint64(1);
    QTest::newRow("editor: the last line longer") << text({"#.#", "#.#", "####"}) << false << qint64(1);
    QTest::newRow("play: a line longer than the first")
        << text({walls(31), corridor(31) + "#", walls(31)}) << true << qint64(1);
    // At level 5 a play-mode row must fit the one-cell box, so 3 and 4 wide are refused while 5
    // wide is taken (see the level 99 row below).
    QTest::newRow("play: 3 wide at level 5") << text({"###", "#.#", "###"}) << true << qint64(5);
    QTest::newRow("play: 4 wide at level 5") << text({"####", "####"}) << true << qint64(5);
    // The three-cell box of level 100 needs 7 columns, so 5 and 6 are refused.
    QTest::newRow("play: 5 wide at level 100") << text({"#####", "#####"}) << true << qint64(100);
    QTest::newRow("play: 6 wide at level 100") << text({"######", "######"}) << true << qint64(100);
    // Widths and row counts from 256 up are refused in both modes.
    QTest::newRow("editor: 256 wide") << block(256, 3) << false << qint64(1);
    QTest::newRow("play: 257 wide") << block(257, 3) << true << qint64(1);
    QTest::newRow("editor: 256 rows") << block(5, 256) << false << qint64(1);
    QTest::newRow("play: 256 rows") << block(7, 256) << true << qint64(1);
    QTest::newRow("play: 4,601 wide and tall") << tallAndWide() << true << qint64(1);
}

void TestCoreLevelText::textsThatDoNotFitAreRefused()
{
    QFETCH(QString, level);
    QFETCH(bool, playMode);
    QFETCH(qint64, levelNumber);

    globals::wdwGameIsOpen = playMode;
    globals::gameLevel = levelNumber;
    // A 7-wide level is loaded first; the refused read must leave it in place, as written()
    // compares below.
    globals::loadLevel(text({".......", "#.....#", "#######"}));
    QCOMPARE(globals::gameMazeColumns, 7);
    const Written before = written();

    // Both entry points refuse: parseLevel reports !ok with an empty grid, and loadLevel returns
    // an empty grid and writes nothing.
    const globals::ParsedLevel parsed = globals::parseLevel(level, playMode, levelNumber);
    QVERIFY(!parsed.ok);
    QVERIFY(parsed.grid.isEmpty());

    const BoolGrid grid = globals::loadLevel(level);
    QVERIFY(grid.isEmpty());
    QVERIFY(written() == before);
}

// Refused from its size alone: no copy of the text, no grid.
void TestCoreLevelText::hugeLevelIsRefusedBeforeAnythingIsMade()
{
    // The allocation meter exists only in the sanitizer build; elsewhere the test is skipped, not
    // failed.
    if (!allocationmeter::available)
        QSKIP("Allocations are measured in the sanitizer build (scripts/test)");
    const QString level = tallAndWide();
    // About 9,200 characters at two bytes each, since QString stores UTF-16.
    const qint64 textBytes = level.size() * qint64(sizeof(QChar));
    bool parsed = true;
    QString problem;
    const allocationmeter::Usage usage = allocationmeter::measure([&] {
        parsed = globals::parseLevel(level, true, 1).ok;
        problem = globals::levelTextProblem(level, 1);
    });
    // A peak under a quarter of the text's size leaves no room for a copy of the text or for the
    // 21-million-cell grid, so the width must be rejected before either is made.
    QVERIFY2(usage.peak < textBytes / 4, qPrintable(QString::number(usage.peak)));
    QVERIFY(!parsed);
    // The width is reported, not the height, so the first line's length is checked before the rows
    // are counted.
    QCOMPARE(problem, QStringLiteral("The level is 4601 cells wide; a level may have at most 255."));
}

void TestCoreLevelText::narrowMazesParseInEditorMode()
{
    // Editor mode ignores the level box: a 3-wide maze is taken even at level 100.
    const globals::ParsedLevel parsed = globals::parseLevel(text({"###", "#.#"}), false, 100);
    QVERIFY(parsed.ok);
    QCOMPARE(parsed.columns, 3);
    QCOMPARE(parsed.rows, 2);

    // Two text lines plus two header rows give 4 rows; 5 wide fits the one-cell box of level 99.
    const globals::ParsedLevel five = globals::parseLevel(text({"#####", "#...#"}), true, 99);
    QVERIFY(five.ok);
    QCOMPARE(five.rows, 4);
}

void TestCoreLevelText::levelTextProblems_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<qint64>("levelNumber");
    QTest::addColumn<bool>("refused");

    QTest::newRow("31 wide at level 5") << text({walls(31), corridor(31), walls(31)}) << qint64(5) << false;
    // Lines shorter than the first are accepted; only longer ones are refused.
    QTest::newRow("31 wide with shorter lines") << text({walls(31), "#..", walls(31)}) << qint64(5) << false;
    QTest::newRow("one line, no line end") << walls(27) << qint64(1) << false;
    QTest::newRow("5 wide at level 99") << text({walls(5), walls(5)}) << qint64(99) << false;
    QTest::newRow("7 wide at level 100") << text({walls(7), walls(7)}) << qint64(100) << false;
    // 255 is the largest count taken for both width and rows.
    QTest::newRow("255 wide, 255 rows") << block(255, 255) << qint64(5) << false;
    QTest::newRow("257 wide") << block(257, 3) << qint64(5) << true;
    QTest::newRow("256 rows") << block(31, 256) << qint64(5) << true;
    // The trailing line end adds an empty 256th row, which is one too many.
    QTest::newRow("255 rows and a line end after the last") << block(31, 255) + platform::lineEnd()
                                                             << qint64(5) << true;
    QTest::newRow("empty") << QString() << qint64(1) << true;
    // Even widths are refused here even though play-mode parsing builds a short header row for
    // them.
    QTest::newRow("even width") << text({walls(30), walls(30)}) << qint64(1) << true;
    QTest::newRow("one line of even width") << walls(28) << qint64(1) << true;
    QTest::newRow("3 wide at level 5") << text({walls(3), walls(3)}) << qint64(5) << true;
    QTest::newRow("5 wide at level 100") << text({walls(5), walls(5)}) << qint64(100) << true;
    QTest::newRow("a line longer than the first")
        << text({walls(31), walls(33), walls(31)}) << qint64(5) << true;
}

void TestCoreLevelText::levelTextProblems()
{
    QFETCH(QString, level);
    QFETCH(qint64, levelNumber);
    QFETCH(bool, refused);

    // An empty problem string means the text is accepted.
    const QString problem = globals::levelTextProblem(level, levelNumber);
    QCOMPARE(!problem.isEmpty(), refused);
    // What the readers accept, the play-mode parse takes without refusing.
    if (!refused)
        QVERIFY(globals::parseLevel(level, true, levelNumber).ok);
}

// A level that comes from outside must also start both pieces inside the
// maze's border, where play can put them.
void TestCoreLevelText::newLevelTextProblems_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<qint64>("levelNumber");
    QTest::addColumn<QString>("problem"); // empty: taken

    const QString mouseOutside = QStringLiteral("The mouse does not start inside the maze.");
    const QString catOutside = QStringLiteral("The cat does not start inside the maze.");
    QTest::newRow("both marked inside") << text({"#######", "#M...C#", "#######"}) << qint64(5) << QString();
    QTest::newRow("standard cells of a 3-row box") << text({"#####", "#...#", "#####"}) << qint64(5) << QString();
    QTest::newRow("standard cells at the level 100 box")
        << text({"#######", "#.....#", "#######"}) << qint64(100) << QString();
    // One row, so the default start row 0 is itself the border.
    QTest::newRow("a word of 5 letters") << QStringLiteral("hello") << qint64(34) << mouseOutside;
    // The default start row, 2 / 2 = 1, is the last row, which is the bottom border.
    QTest::newRow("two rows: the standard row is the bottom border")
        << text({"#####", "#...#"}) << qint64(5) << mouseOutside;
    QTest::newRow("mouse in the left border") << text({"#####", "M..C#", "#####"}) << qint64(5) << mouseOutside;
    QTest::newRow("mouse in the top border") << text({"##M##", "#..C#", "#####"}) << qint64(5) << mouseOutside;
    QTest::newRow("cat in the right border") << text({"#####", "#M..C", "#####"}) << qint64(5) << catOutside;
    QTest::newRow("cat in the bottom border") << text({"#####", "#M..#", "##C##"}) << qint64(5) << catOutside;
    // The M in the bottom border is read after the one inside, so it is the one checked.
    QTest::newRow("the later M counts") << text({"#####", "#M.C#", "#M###"}) << qint64(5) << mouseOutside;
    // The expected text comes from levelTextProblem itself, so the reader's refusal is reported
    // before any start-cell check.
    QTest::newRow("what the readers refuse first")
        << text({walls(30), walls(30)}) << qint64(5) << globals::levelTextProblem(text({walls(30), walls(30)}), 5);
}

void TestCoreLevelText::newLevelTextProblems()
{
    QFETCH(QString, level);
    QFETCH(qint64, levelNumber);
    QFETCH(QString, problem);
    QCOMPARE(globals::newLevelTextProblem(level, levelNumber), problem);
}

void TestCoreLevelText::missingOpeningKeepsTheEarlierValue()
{
    // Row 1 is open at both ends, the third line is open at column 2 and the last line at column
    // 1, so all four portals are set.
    globals::loadLevel(text({"#####", ".....", "##.##", "#.###"}));
    QCOMPARE(globals::portalLeft, 1);
    QCOMPARE(globals::portalRight, 1);
    QCOMPARE(globals::portalUp, 2);
    QCOMPARE(globals::portalDown, 1);

    // No init runs between the loads; only the bottom opening is found again (column 3), so the
    // other three keep the first level's values.
    globals::loadLevel(text({"#####", "#...#", "#####", "###.#"}));
    QCOMPARE(globals::portalLeft, 1);
    QCOMPARE(globals::portalRight, 1);
    QCOMPARE(globals::portalUp, 2);
    QCOMPARE(globals::portalDown, 3);
}

void TestCoreLevelText::parseLevelWritesNothingAndLoadLevelWritesItsResult()
{
    globals::wdwGameIsOpen = true;
    globals::gameLevel = 8;
    const QString maze = text({"##.##", ".M.C.", "#...#", "##.##"});
    const Written before = written();

    // The same maze passed directly must leave every global as it was.
    const globals::ParsedLevel parsed = globals::parseLevel(maze, true, 8);
    QVERIFY(written() == before);
    QVERIFY(parsed.ok);

    const BoolGrid grid = globals::loadLevel(maze);
    QCOMPARE(grid, parsed.grid);
    QCOMPARE(globals::gameMazeRows, parsed.rows);
    QCOMPARE(globals::gameMazeColumns, parsed.columns);
    QCOMPARE(globals::newMouseBornRow, parsed.mouseRow);
    QCOMPARE(globals::newMouseBornColumn, parsed.mouseColumn);
    QCOMPARE(globals::newCatBornRow, parsed.catRow);
    QCOMPARE(globals::newCatBornColumn, parsed.catColumn);
    // The portals come back as optional values; this maze has all four openings, so value() holds
    // a number for each.
    QCOMPARE(globals::portalUp, parsed.portalUp.value());
    QCOMPARE(globals::portalDown, parsed.portalDown.value());
    QCOMPARE(globals::portalLeft, parsed.portalLeft.value());
    QCOMPARE(globals::portalRight, parsed.portalRight.value());
    QCOMPARE(globals::gameTotalLevelSpace, parsed.totalLevelSpace);
    QCOMPARE(globals::gameStartLevelPosition, parsed.startLevelPosition);

    // In editor mode the level box is not touched.
    globals::wdwGameIsOpen = false;
    // Nine is a value the maze could not produce, so any editor-mode write to the box would show.
    globals::gameTotalLevelSpace = 9;
    globals::gameStartLevelPosition = 9;
    globals::loadLevel(maze);
    QCOMPARE(globals::gameTotalLevelSpace, 9);
    QCOMPARE(globals::gameStartLevelPosition, 9);
}

void TestCoreLevelText::addHeaderPutsTheRowsInFrontAndSetsTheBox()
{
    globals::gameLevel = 1;
    const QString maze = text({walls(9), corridor(9)});
    // Width 9 at level 1: one wall, two spaces, the one-cell box "# #", two spaces, one wall. The
    // box's left wall is column 3.
    QCOMPARE(globals::addHeader(maze), text({walls(9), "#  # #  #", walls(9), corridor(9)}));
    QCOMPARE(globals::gameTotalLevelSpace, 2);
    QCOMPARE(globals::gameStartLevelPosition, 3);

    // Too narrow for the box: the side counts below 1 add nothing, and the
    // second row comes out longer than the first (parseLevel refuses that).
    globals::gameLevel = 100;
    // The three-cell box with its walls is already 5 wide, so only the outer walls are added and
    // the row is 7 long; the start position goes to 0.
    QCOMPARE(globals::addHeader("#####"), text({"#####", "##   ##", "#####"}));
    QCOMPARE(globals::gameTotalLevelSpace, 4);
    QCOMPARE(globals::gameStartLevelPosition, 0);
}

void TestCoreLevelText::dotAndSpaceGiveTheSameGrid()
{
    // The dot and the space both read as open cells, so the two texts give equal grids.
    const BoolGrid dots = globals::loadLevel(text({"#.#.#", ".....", "#.#.#"}));
    const BoolGrid spaces = globals::loadLevel(text({"# # #", "     ", "# # #"}));
    QCOMPARE(dots, spaces);
}

void TestCoreLevelText::labToTextWritesEveryCell_data()
{
    QTest::addColumn<bool>("useSpace");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dots") << false << text({"#.#", "...", "##."});
    QTest::newRow("spaces") << true << text({"# #", "   ", "## "});
}

void TestCoreLevelText::labToTextWritesEveryCell()
{
    QFETCH(bool, useSpace);
    QFETCH(QString, expected);

    // A new grid is all open; the four set cells become the walls seen in the expected texts.
    BoolGrid grid(3, 3, false);
    for (auto [row, column] : {std::pair{0, 0}, {0, 2}, {2, 0}, {2, 1}})
        grid.set(row, column, true);
    QCOMPARE(globals::labToText(grid, useSpace), expected);
    // An empty grid writes an empty string, with no line end.
    QCOMPARE(globals::labToText(BoolGrid(), useSpace), QString());
}

void TestCoreLevelText::labToTextRoundTrip()
{
    const QString maze = text({"###.###", "#M....#", "...#...", "#....C#", "###.###"});
    const BoolGrid grid = globals::loadLevel(maze);

    // Start cells come back as open cells; nothing follows the last row.
    QString expected = maze;
    // Replacing M and C with dots gives the text the grid should write back, since the parse opens
    // start cells.
    expected.replace(QLatin1Char('M'), QLatin1Char('.')).replace(QLatin1Char('C'), QLatin1Char('.'));
    QCOMPARE(globals::labToText(grid, false), expected);
    // Text written with spaces reads back to the same grid, since play mode is not yet switched
    // on.
    QCOMPARE(globals::loadLevel(globals::labToText(grid, true)), grid);

    // A grid parsed in play mode gives its header rows back as maze rows.
    globals::wdwGameIsOpen = true;
    // Five maze lines plus two header rows give seven rows, and row 1, the level box row, comes
    // back as an ordinary line with dots for its open cells.
    const QStringList rows = globals::labToText(globals::loadLevel(maze), false).split(platform::lineEnd());
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows.at(1), QStringLiteral("#.#.#.#"));
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestCoreLevelText)
#include "test_core_leveltext.moc"
