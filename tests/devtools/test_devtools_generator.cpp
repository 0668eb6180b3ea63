// Random and blank mazes, the size fields' rule and the editor's size steps.

#include "devtools/mazegenerator.h"
#include "platform/lineend.h"
#include "platform/testing/doubles.h"

#include <QRandomGenerator>
#include <QTest>

#include <deque>

namespace {

// A seeded source of the generator's draws.
class SeededRandom final : public platform::Random {
public:
    explicit SeededRandom(quint32 seed) : m_generator(seed) {}
    // bounded(double) returns a value in [0, n), so truncating gives low..high inclusive; for low
    // 0 and high 3 it draws from [0, 4) and yields 0 to 3.
    qint64 inRange(qint64 low, qint64 high) override { return low + qint64(m_generator.bounded(double(high - low + 1))); }
    double number() override { return m_generator.generateDouble(); }

private:
    QRandomGenerator m_generator;
};

// Draws that always ask for the last entry (u just below 1) or the first (0).
class FixedRandom final : public platform::Random {
public:
    explicit FixedRandom(double u) : m_u(u) {}
    // Every ranged draw returns its lower bound; only number() varies between instances.
    qint64 inRange(qint64 low, qint64) override { return low; }
    double number() override { return m_u; }

private:
    double m_u;
};

// Counts that together tell whether the open cells form a tree.
struct Shape {
    int open = 0;
    int edges = 0;      // pairs of side-by-side open cells
    int reached = 0;    // open cells connected to (1, 1)
    // Set when any 2x2 block is fully open.
    bool openSquare = false;
};

// Counts open cells and their adjacencies in one pass, then walks from (1, 1) breadth first to
// count the cells it can reach. Lines must be non-empty and all as wide as the first. Cell (1, 1)
// is counted as reached even when it is a wall.
Shape shapeOf(const QStringList &lines)
{
    Shape shape;
    const int rows = int(lines.size());
    const int columns = int(lines.first().size());
    const auto open = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < rows && c < columns && lines[r][c] == QLatin1Char('.');
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!open(r, c))
                continue;
            ++shape.open;
            // Looking only right and down counts each side-by-side pair once; a 2x3 open block
            // gives 7 edges, not 14.
            shape.edges += int(open(r, c + 1)) + int(open(r + 1, c));
            if (open(r, c + 1) && open(r + 1, c) && open(r + 1, c + 1))
                shape.openSquare = true;
        }
    }
    // One flag per cell in row-major order, so cell (r, c) sits at r * columns + c.
    std::vector<char> seen(std::size_t(rows * columns), 0);
    std::deque<std::pair<int, int>> queue{{1, 1}};
    // Marks (1, 1), whose row-major index is columns + 1.
    seen[std::size_t(columns + 1)] = 1;
    while (!queue.empty()) {
        const auto [r, c] = queue.front();
        queue.pop_front();
        ++shape.reached;
        for (const auto &[dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            if (open(r + dr, c + dc) && !seen[std::size_t((r + dr) * columns + c + dc)]) {
                seen[std::size_t((r + dr) * columns + c + dc)] = 1;
                queue.emplace_back(r + dr, c + dc);
            }
        }
    }
    return shape;
}

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT
private slots:
    void generatedMazesAreTreesFromTheCorner_data();
    void generatedMazesAreTreesFromTheCorner();
    void sizesBelowTheMinimumGiveTheSentence();
    void theLastFrontierEntryIsNeverDrawn();
    void blankMazes_data();
    void blankMazes();
    void sizeFieldRule_data();
    void sizeFieldRule();
    void editorSizeSteps_data();
    void editorSizeSteps();
};

void TestGenerator::generatedMazesAreTreesFromTheCorner_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("31x23") << 31 << 23;
    QTest::newRow("32x24, even sizes too") << 32 << 24;
    QTest::newRow("45x31") << 45 << 31;
}

void TestGenerator::generatedMazesAreTreesFromTheCorner()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    // Sixty seeds per size, so a single lucky draw cannot pass the tree checks.
    for (quint32 seed = 1; seed <= 60; ++seed) {
        SeededRandom random(seed);
        const QString text = mazeeditor::GenerateMaze(columns, rows, random);
        QVERIFY2(!text.endsWith(platform::lineEnd()), "no line end after the last row");
        // The split must yield exactly rows lines, which holds only because no line end trails the
        // last row.
        const QStringList lines = text.split(platform::lineEnd());
        QCOMPARE(lines.size(), rows);
        for (const QString &line : lines) {
            QCOMPARE(line.size(), columns);
            for (QChar ch : line)
                QVERIFY(ch == QLatin1Char('#') || ch == QLatin1Char('.'));
        }
        QCOMPARE(lines[1][1], QLatin1Char('.'));
        const Shape shape = shapeOf(lines);
        // A lone open corner would pass the tree checks; more open cells than the width rules that
        // out.
        QVERIFY2(shape.open > columns, "a maze, not a stub");
        // Together with the edge count below, connected with one edge fewer than cells means the
        // open cells form a tree.
        QCOMPARE(shape.reached, shape.open);     // connected
        QCOMPARE(shape.edges, shape.open - 1);   // no loop
        QVERIFY(!shape.openSquare);
    }
}

void TestGenerator::sizesBelowTheMinimumGiveTheSentence()
{
    SeededRandom random(7);
    const QString sentence = QStringLiteral("Dimensões mínimas para o labirinto são 31x23");
    // Each dimension alone falls one below its minimum, so both checks must fail independently.
    QCOMPARE(mazeeditor::GenerateMaze(30, 23, random), sentence);
    QCOMPARE(mazeeditor::GenerateMaze(31, 22, random), sentence);
    // The sentence is also available without a generator call.
    QCOMPARE(mazeeditor::minimumSizeText(), sentence);
}

void TestGenerator::theLastFrontierEntryIsNeverDrawn()
{
    // With u just below 1 the index is (entries - 1) x u, rounded down: the
    // entry before the last while two or more wait. From (1, 1) the frontier
    // is (1, 0), (1, 2), (0, 1), (2, 1): the third, (0, 1), opens first, so
    // the maze reaches the left border in row 1.
    FixedRandom nearlyOne(0.999999);
    const QStringList nearOne = mazeeditor::GenerateMaze(31, 23, nearlyOne).split(platform::lineEnd());
    QCOMPARE(nearOne[1][0], QLatin1Char('.'));
    // With u = 0 the first entry is always taken: (1, 0) opens first.
    FixedRandom zero(0.0);
    const QStringList first = mazeeditor::GenerateMaze(31, 23, zero).split(platform::lineEnd());
    QCOMPARE(first[0][1], QLatin1Char('.'));
    // Always taking the first entry still yields one fewer edge than open cells.
    QCOMPARE(shapeOf(first).edges, shapeOf(first).open - 1);
}

void TestGenerator::blankMazes_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("lines");
    // One border, 29 floor cells and another border make a row of 31.
    const QString inner = QStringLiteral("#") + QString(29, QLatin1Char('.')) + QStringLiteral("#");
    QStringList standard{QString(31, QLatin1Char('#'))};
    // 21 inner rows plus the top and bottom rows give 23.
    for (int i = 0; i < 21; ++i)
        standard.append(inner);
    standard.append(QString(31, QLatin1Char('#')));
    QTest::newRow("31x23") << 31 << 23 << standard;
    // With two rows there are no inner rows, so both are full walls.
    QTest::newRow("two rows: top and bottom only") << 5 << 2 << QStringList{"#####", "#####"};
    QTest::newRow("two columns: inner rows ##") << 2 << 4 << QStringList{"##", "##", "##", "##"};
    // Even at one column the expected inner row is two walls wide, so inner rows always carry both
    // borders.
    QTest::newRow("one column") << 1 << 3 << QStringList{"#", "##", "#"};
}

void TestGenerator::blankMazes()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QStringList, lines);
    QCOMPARE(mazeeditor::blankMaze(columns, rows), lines.join(platform::lineEnd()));
}

void TestGenerator::sizeFieldRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QString>("kept");
    // Expected pairs in the rows: two-digit values below the minimum or even become the minimum
    // (32 and 30 give 31, 24 gives 23), odd values at or above it stay, and one digit or an empty
    // field stays as typed.
    QTest::newRow("columns 32 even") << "32" << 31 << "31";
    QTest::newRow("columns 30 small") << "30" << 31 << "31";
    QTest::newRow("columns 35 stays") << "35" << 31 << "35";
    QTest::newRow("columns 99 stays") << "99" << 31 << "99";
    QTest::newRow("one digit stays") << "7" << 31 << "7";
    QTest::newRow("empty stays") << "" << 31 << "";
    QTest::newRow("rows 22 small") << "22" << 23 << "23";
    QTest::newRow("rows 24 even") << "24" << 23 << "23";
    QTest::newRow("rows 25 stays") << "25" << 23 << "25";
}

void TestGenerator::sizeFieldRule()
{
    QFETCH(QString, typed);
    QFETCH(int, minimum);
    QFETCH(QString, kept);
    QCOMPARE(mazeeditor::sizeFieldText(typed, minimum), kept);
    // What the rule writes passes the rule.
    QCOMPARE(mazeeditor::sizeFieldText(kept, minimum), kept);
}

void TestGenerator::editorSizeSteps_data()
{
    QTest::addColumn<QSize>("dragged");
    QTest::addColumn<QSize>("snapped");
    // Every snapped width in these rows is a multiple of 40 and every height a multiple of 20;
    // 1024x768 shows the width can end up larger than the one dragged.
    QTest::newRow("designed size") << QSize(940, 653) << QSize(920, 520);
    QTest::newRow("1000x600") << QSize(1000, 600) << QSize(1000, 560);
    QTest::newRow("1280x720 stays") << QSize(1280, 720) << QSize(1280, 720);
    QTest::newRow("height fits, width snaps") << QSize(1925, 1080) << QSize(1920, 1080);
    QTest::newRow("width derived again") << QSize(1024, 768) << QSize(1040, 580);
    QTest::newRow("640x480") << QSize(640, 480) << QSize(640, 360);
    QTest::newRow("920x520 stays") << QSize(920, 520) << QSize(920, 520);
}

void TestGenerator::editorSizeSteps()
{
    QFETCH(QSize, dragged);
    QFETCH(QSize, snapped);
    QCOMPARE(mazeeditor::snappedEditorSize(dragged), snapped);
    // Snapping an already snapped size must return it unchanged.
    QCOMPARE(mazeeditor::snappedEditorSize(snapped), snapped);
}

// No widgets are built, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestGenerator)
#include "test_devtools_generator.moc"
