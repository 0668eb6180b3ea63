/*
 * Checks a level text against the maze rules and returns every broken rule as one readable line.
 * checkLevel first normalises line ends and runs checkShape; only when the text is a clean
 * rectangle does it wrap the lines in a Maze. It then runs checkStarts, checkOpenings and
 * checkLoneWalls, and gathers their problems together. checkStarts and checkOpenings also fill the
 * start lists and the Openings. checkReach uses those results for a breadth-first walk from the
 * mouse, and it runs only when there is exactly one mouse and one cat. Cells are kept 0-based as
 * QPoint(column, row) and are shown 1-based in messages.
 */
#include "levelcheck.h"

#include <QList>
#include <QPoint>

#include <deque>
#include <optional>
#include <vector>

namespace purrow {

namespace {

// checkShape reports a narrower maze even when it is odd, so 3 is rejected although 3 is odd.
constexpr int kMinColumns = 5;  // the play window's header needs a width of at least 5
constexpr int kMinRows = 3;
// cellList shows at most this many cells, so four unreachable cells appear as the first three
// followed by "; …".
constexpr int kShownCells = 3;  // how many cells a message lists before "…"

// Turns 0-based indices into the 1-based wording of the messages, row first: at(0, 4) gives "row
// 1, column 5".
QString at(int row, int column)
{
    return QStringLiteral("row %1, column %2").arg(row + 1).arg(column + 1);
}

QString cellList(const QList<QPoint> &cells)
{
    QStringList shown;
    for (qsizetype i = 0; i < cells.size() && i < kShownCells; ++i)
        shown << at(cells[i].y(), cells[i].x());
    QString list = shown.join(QStringLiteral("; "));
    if (cells.size() > kShownCells)
        list += QStringLiteral("; …");
    return list;
}

// The maze once its text has the right shape.
class Maze
{
public:
    // Built only after checkShape passes, so every line has the first line's width and there are
    // at least three lines. The unchecked first() and [] calls rely on that.
    explicit Maze(const QStringList &lines) : m_lines(lines) {}

    int rows() const { return int(m_lines.size()); }
    int columns() const { return int(m_lines.first().size()); }
    QChar at(int row, int column) const { return m_lines[row][column]; }
    bool isWall(int row, int column) const { return at(row, column) == QLatin1Char('#'); }
    bool onBorder(int row, int column) const
    {
        return row == 0 || column == 0 || row == rows() - 1 || column == columns() - 1;
    }

private:
    QStringList m_lines;
};

// The ways through the border, one per side at most once the text is valid.
struct Openings
{
    // Lists rather than single values, because a broken text can have several openings on one
    // side. checkOpenings fills them and reports more than one; distancesFrom wraps through a side
    // only when it holds exactly one.
    QList<int> left, right;   // rows
    QList<int> top, bottom;   // columns
};

// Row-major cell number, matching the layout of the distance vector. With 31 columns, row 2 and
// column 3 give 65.
int index(const Maze &maze, int row, int column) { return row * maze.columns() + column; }

// Steps from `start` to every open cell, walking to the four neighbours and
// through paired border openings the way the game moves its pieces: leaving
// through one side lands on the cell just inside the facing opening.
std::vector<int> distancesFrom(const Maze &maze, const Openings &openings, QPoint start)
{
    const int rows = maze.rows();
    const int columns = maze.columns();
    // -1 marks a cell not reached yet; walls keep -1 because the walk never enters them.
    std::vector<int> distance(size_t(rows) * size_t(columns), -1);
    std::deque<QPoint> queue;
    distance[size_t(index(maze, start.y(), start.x()))] = 0;
    queue.push_back(start);

    // Maps a step that leaves the grid to its landing cell inside the facing opening. Stepping
    // left off column 0 in a 31-column maze lands on column 29 of the single right opening's row.
    // With no single opening on that side, it returns nullopt and the step is dropped. In-grid
    // steps come back unchanged.
    const auto wrap = [&](int row, int column) -> std::optional<QPoint> {
        if (column < 0)
            return openings.right.size() == 1 ? std::optional(QPoint(columns - 2, openings.right.first())) : std::nullopt;
        if (column >= columns)
            return openings.left.size() == 1 ? std::optional(QPoint(1, openings.left.first())) : std::nullopt;
        if (row < 0)
            return openings.bottom.size() == 1 ? std::optional(QPoint(openings.bottom.first(), rows - 2)) : std::nullopt;
        if (row >= rows)
            return openings.top.size() == 1 ? std::optional(QPoint(openings.top.first(), 1)) : std::nullopt;
        return QPoint(column, row);
    };

    // Plain breadth-first search: every step costs 1 and cells leave the queue in order of
    // distance, so the first visit to a cell sets its shortest distance.
    while (!queue.empty()) {
        const QPoint cell = queue.front();
        queue.pop_front();
        const int here = distance[size_t(index(maze, cell.y(), cell.x()))];
        static constexpr int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto &step : steps) {
            const std::optional<QPoint> next = wrap(cell.y() + step[0], cell.x() + step[1]);
            if (!next || maze.isWall(next->y(), next->x()))
                continue;
            int &seen = distance[size_t(index(maze, next->y(), next->x()))];
            // A cell already reached keeps its first and smallest distance, and it is not queued
            // again.
            if (seen >= 0)
                continue;
            seen = here + 1;
            queue.push_back(*next);
        }
    }
    return distance;
}

// Problems with the text's outline; the rest of the rules need a rectangle.
QStringList checkShape(const QString &text, const QStringList &lines, const LevelCheckOptions &options)
{
    QStringList problems;
    // checkLevel receives text from levelTextFromSource, which strips trailing line ends, so a
    // line end left here means the raw text was passed in.
    if (text.endsWith(QLatin1Char('\n')))
        problems << QStringLiteral("the text ends with a line end after the last row");

    // split always returns at least one string, and checkLevel has ruled out empty text. A text
    // starting with a line end gives width 0, which fails both the odd-width check and the
    // minimum-width check.
    const int width = int(lines.first().size());
    if (width % 2 == 0)
        problems << QStringLiteral("the first row has an even width of %1 columns; a maze needs an odd width").arg(width);
    if (width < kMinColumns)
        problems << QStringLiteral("the maze is %1 columns wide; it needs at least %2").arg(width).arg(kMinColumns);
    if (options.columns > 0 && width != options.columns)
        problems << QStringLiteral("the maze is %1 columns wide instead of %2").arg(width).arg(options.columns);

    // A line end after the last row is reported above, not as a short row.
    const qsizetype rowCount = text.endsWith(QLatin1Char('\n')) ? lines.size() - 1 : lines.size();
    for (qsizetype row = 1; row < rowCount; ++row) {
        if (lines[row].size() != width)
            problems << QStringLiteral("row %1 has %2 characters, the first row has %3")
                            .arg(row + 1).arg(lines[row].size()).arg(width);
    }
    if (rowCount < kMinRows)
        problems << QStringLiteral("the maze has %1 rows; it needs at least %2").arg(rowCount).arg(kMinRows);
    if (options.rows > 0 && rowCount != options.rows)
        problems << QStringLiteral("the maze has %1 rows instead of %2").arg(rowCount).arg(options.rows);

    for (qsizetype row = 0; row < rowCount; ++row) {
        for (qsizetype column = 0; column < lines[row].size(); ++column) {
            const QChar c = lines[row][column];
            // A space counts as an open cell just like "."; any other character is reported with
            // its code point as four hex digits.
            if (!QStringLiteral("#. MC").contains(c))
                problems << QStringLiteral("unexpected character U+%1 at %2 (use # . M C)")
                                .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                .arg(at(int(row), int(column)));
        }
    }
    return problems;
}

QStringList checkStarts(const Maze &maze, QList<QPoint> &mice, QList<QPoint> &cats)
{
    // Cells are collected in row-major order, so messages list duplicate starts top to bottom and
    // left to right.
    for (int row = 0; row < maze.rows(); ++row) {
        for (int column = 0; column < maze.columns(); ++column) {
            if (maze.at(row, column) == QLatin1Char('M'))
                mice << QPoint(column, row);
            else if (maze.at(row, column) == QLatin1Char('C'))
                cats << QPoint(column, row);
        }
    }
    QStringList problems;
    // Reports a missing start or several starts, and still checks every start found against the
    // border. One text can therefore get both a count message and border messages for the same
    // letter.
    const auto one = [&](const QList<QPoint> &starts, const QString &who, QChar letter) {
        if (starts.isEmpty())
            problems << QStringLiteral("no start for the %1 (%2)").arg(who, letter);
        else if (starts.size() > 1)
            problems << QStringLiteral("%1 starts for the %2 (%3) at %4; exactly one is needed")
                            .arg(starts.size()).arg(who, letter, cellList(starts));
        for (const QPoint &start : starts) {
            if (maze.onBorder(start.y(), start.x()))
                problems << QStringLiteral("the %1 starts on the border at %2").arg(who, at(start.y(), start.x()));
        }
    };
    one(mice, QStringLiteral("mouse"), QLatin1Char('M'));
    one(cats, QStringLiteral("cat"), QLatin1Char('C'));
    return problems;
}

QStringList checkOpenings(const Maze &maze, Openings &openings)
{
    QStringList problems;
    const int last = maze.rows() - 1;
    const int right = maze.columns() - 1;

    // Corners are checked on their own; the opening loops below skip them, so an open corner is
    // never counted as an opening.
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, last), QPoint(right, last)}) {
        if (!maze.isWall(corner.y(), corner.x()))
            problems << QStringLiteral("the corner at %1 is open; corners must be walls").arg(at(corner.y(), corner.x()));
    }
    for (int row = 1; row < last; ++row) {
        if (!maze.isWall(row, 0))
            openings.left << row;
        if (!maze.isWall(row, right))
            openings.right << row;
    }
    for (int column = 1; column < right; ++column) {
        if (!maze.isWall(0, column))
            openings.top << column;
        if (!maze.isWall(last, column))
            openings.bottom << column;
    }

    // One opening per side at most; any extra ones are listed by 1-based row or column.
    const auto side = [&](const QList<int> &found, const QString &name, bool rowsListed) {
        if (found.size() <= 1)
            return;
        QStringList where;
        for (int n : found)
            where << QString::number(n + 1);
        problems << QStringLiteral("%1 openings on the %2 border (%3 %4); at most one per side")
                        .arg(found.size()).arg(name, rowsListed ? QStringLiteral("rows") : QStringLiteral("columns"),
                                               where.join(QStringLiteral(", ")));
    };
    side(openings.left, QStringLiteral("left"), true);
    side(openings.right, QStringLiteral("right"), true);
    side(openings.top, QStringLiteral("top"), false);
    side(openings.bottom, QStringLiteral("bottom"), false);

    // Runs once in each direction, so a left opening at row 5 facing a right opening at row 7
    // gives two messages, one for each side.
    const auto pair = [&](const QList<int> &one, const QList<int> &other, const QString &name,
                          const QString &facing, bool isRow) {
        for (int n : one) {
            if (!other.contains(n))
                problems << QStringLiteral("the opening on the %1 border at %2 has no partner on the %3 border at the same %4")
                                .arg(name, isRow ? at(n, name == QLatin1String("left") ? 0 : right)
                                                 : at(name == QLatin1String("top") ? 0 : last, n),
                                     facing, isRow ? QStringLiteral("row") : QStringLiteral("column"));
        }
    };
    pair(openings.left, openings.right, QStringLiteral("left"), QStringLiteral("right"), true);
    pair(openings.right, openings.left, QStringLiteral("right"), QStringLiteral("left"), true);
    pair(openings.top, openings.bottom, QStringLiteral("top"), QStringLiteral("bottom"), false);
    pair(openings.bottom, openings.top, QStringLiteral("bottom"), QStringLiteral("top"), false);

    // A piece that comes through lands on the cell just inside the facing opening.
    const auto inside = [&](int row, int column, int insideRow, int insideColumn) {
        if (maze.isWall(insideRow, insideColumn))
            problems << QStringLiteral("the opening at %1 leads into the wall at %2")
                            .arg(at(row, column), at(insideRow, insideColumn));
    };
    // Partners share a row or column, so checking the inner cell of every opening also covers the
    // landing cell of its partner.
    for (int row : openings.left)
        inside(row, 0, row, 1);
    for (int row : openings.right)
        inside(row, right, row, right - 1);
    for (int column : openings.top)
        inside(0, column, 1, column);
    for (int column : openings.bottom)
        inside(last, column, last - 1, column);
    return problems;
}

// The play window draws a wall as lines to its wall neighbours, so a wall with
// none would never be drawn.
QStringList checkLoneWalls(const Maze &maze)
{
    QList<QPoint> lone;
    for (int row = 0; row < maze.rows(); ++row) {
        for (int column = 0; column < maze.columns(); ++column) {
            if (!maze.isWall(row, column))
                continue;
            // Neighbour checks are bounded by the grid edge, so a border wall counts only
            // neighbours inside the maze.
            const bool up = row > 0 && maze.isWall(row - 1, column);
            const bool down = row < maze.rows() - 1 && maze.isWall(row + 1, column);
            const bool left = column > 0 && maze.isWall(row, column - 1);
            const bool right = column < maze.columns() - 1 && maze.isWall(row, column + 1);
            if (!up && !down && !left && !right)
                lone << QPoint(column, row);
        }
    }
    if (lone.isEmpty())
        return {};
    return {QStringLiteral("%1 wall cell(s) without a wall next to them would not be drawn: %2")
                .arg(lone.size()).arg(cellList(lone))};
}

QStringList checkReach(const Maze &maze, const Openings &openings, QPoint mouse, QPoint cat,
                       const LevelCheckOptions &options)
{
    // Distances are counted from the mouse, so one walk answers both the reach question and the
    // cat's distance.
    const std::vector<int> distance = distancesFrom(maze, openings, mouse);
    QList<QPoint> unreachable;
    for (int row = 0; row < maze.rows(); ++row) {
        for (int column = 0; column < maze.columns(); ++column) {
            if (!maze.isWall(row, column) && distance[size_t(index(maze, row, column))] < 0)
                unreachable << QPoint(column, row);
        }
    }
    QStringList problems;
    if (!unreachable.isEmpty()) {
        problems << QStringLiteral("%1 open cell(s) cannot be reached from the mouse's start: %2")
                        .arg(unreachable.size()).arg(cellList(unreachable));
    }
    // An unreachable cat gives -1 and is already listed among the unreachable cells, so the
    // distance rule skips it.
    const int toCat = distance[size_t(index(maze, cat.y(), cat.x()))];
    if (toCat >= 0 && toCat < options.minStartDistance) {
        problems << QStringLiteral("the cat starts only %1 step(s) from the mouse; at least %2 are needed")
                        .arg(toCat).arg(options.minStartDistance);
    }
    return problems;
}

} // namespace

QStringList checkLevel(const QString &text, const LevelCheckOptions &options)
{
    if (text.isEmpty())
        return {QStringLiteral("the level is empty")};

    QString plain = text;
    // Normalised first, so checkShape sees only "\n" and a "\r" never appears as an unexpected
    // character.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = plain.split(QLatin1Char('\n'));

    QStringList problems = checkShape(plain, lines, options);
    if (!problems.isEmpty())
        return problems;  // the remaining rules need a clean rectangle

    const Maze maze(lines);
    QList<QPoint> mice, cats;
    problems << checkStarts(maze, mice, cats);
    Openings openings;
    problems << checkOpenings(maze, openings);
    problems << checkLoneWalls(maze);
    // checkReach needs a single start for the walk and a single cat cell to measure. With none or
    // several of either, the start problems are reported and reach is not checked.
    if (mice.size() == 1 && cats.size() == 1)
        problems << checkReach(maze, openings, mice.first(), cats.first(), options);
    return problems;
}

QString levelTextFromSource(const QString &fileText)
{
    QString text = fileText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Strips every trailing line end, so a file ending in "\n\n" also gives a text whose last row
    // has no line end.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace purrow
