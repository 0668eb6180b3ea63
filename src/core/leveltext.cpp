/*
 * Turns level texts into wall grids and back, and explains why a text is refused. parseLevel does
 * the work without side effects. It refuses empty, oversized or overlong-lined texts, puts the
 * header rows from makeHeader in front in play mode, and scans every character for walls, openings
 * and start cells. loadLevel runs it with the shared play-mode flag and level number, and copies
 * the results into the shared state only when the parse succeeds. levelTextProblem and
 * newLevelTextProblem use the same measures to word a refusal, and labToText writes a grid back
 * out as text.
 */
#include "core/leveltext.h"

#include "core/globals.h"
#include "core/trevio.h"
#include "platform/lineend.h"

#include <QStringList>

namespace globals {

namespace {

const QChar kWall = QLatin1Char('#');
const QChar kSpace = QLatin1Char(' ');

QString firstLine(const QString &text)
{
    // A text with no line end is a single line.
    const qsizetype end = text.indexOf(platform::lineEnd());
    return end < 0 ? text : text.left(end);
}

// The first line that is longer than line 0, or -1.
qsizetype firstOverlongLine(const QStringList &lines)
{
    if (lines.isEmpty())
        return -1;
    const qsizetype width = lines.first().size();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).size() > width)
            return i;
    }
    return -1;
}

// The size of a level text as it stands: the first line's length and the
// number of lines. Counted in place, so that a huge text costs no copy.
struct TextSize {
    qint64 columns = 0;
    qint64 rows = 0;
};

TextSize textSize(const QString &text)
{
    const QString end = platform::lineEnd();
    const qsizetype firstEnd = text.indexOf(end);
    // Rows are the line ends plus one, so a text that ends in a line end counts an empty last row.
    // "###", a line end, then "# #" gives 3 columns and 2 rows.
    return {firstEnd < 0 ? text.size() : firstEnd, text.count(end) + 1};
}

bool beyondSizeLimit(const TextSize &size)
{
    return size.columns > kLevelSizeLimit || size.rows > kLevelSizeLimit;
}

} // namespace

qint64 levelBoxWidth(qint64 level)
{
    // Level 99 gives 1 and level 100 gives 3.
    return level <= 99 ? 1 : 3;
}

qint64 minimumLevelWidth(qint64 level)
{
    return levelBoxWidth(level) + 4;
}

LevelHeader makeHeader(const QString &text, qint64 level)
{
    const qint64 width = firstLine(text).size();
    const qint64 box = levelBoxWidth(level);
    // For a 21-wide text at level 7, box is 1 and side is (21 - 4 - 1) / 2 = 8, so row 1 has 1 + 8
    // + 1 + 1 + 1 + 8 + 1 = 21 characters. With width 20, side is 7 and row 1 is only 19
    // characters long.
    const qint64 side = (width - 4 - box) / 2; // truncated toward zero

    using TrevioModules::trevio_fill_right;
    const QString wall(kWall);
    QString row1 = wall;
    row1 = trevio_fill_right(row1, row1.size() + side, QString(kSpace)) + wall;
    row1 = trevio_fill_right(row1, row1.size() + box, QString(kSpace)) + wall;
    row1 = trevio_fill_right(row1, row1.size() + side, QString(kSpace)) + wall;
    const QString row0 = trevio_fill_right(QString(), width, wall);

    LevelHeader header;
    header.text = row0 + platform::lineEnd() + row1 + platform::lineEnd();
    // With side 8 these give a box that starts at column 9 and spans 2 columns.
    header.totalLevelSpace = box + 1;
    header.startLevelPosition = side + 1;
    return header;
}

ParsedLevel parseLevel(const QString &text, bool playMode, qint64 level)
{
    ParsedLevel parsed;
    parsed.playMode = playMode;
    // The size is checked on the raw text before any copy or split is made.
    if (text.isEmpty() || beyondSizeLimit(textSize(text)))
        return parsed;

    QString maze = text;
    // Dots become spaces, so on a border they count as openings just as spaces do.
    maze.replace(QLatin1Char('.'), kSpace);
    if (playMode) {
        const LevelHeader header = makeHeader(maze, level);
        // The header rows become grid rows 0 and 1, which moves every maze row down by two.
        maze.prepend(header.text);
        parsed.totalLevelSpace = header.totalLevelSpace;
        parsed.startLevelPosition = header.startLevelPosition;
    }

    const QStringList lines = maze.split(platform::lineEnd());
    // A cell beyond the width has no place in the grid: refuse the text rather
    // than lose part of the maze.
    if (firstOverlongLine(lines) >= 0) {
        // A fresh result is returned so that a refused text leaves no rows, columns or header
        // values behind.
        ParsedLevel refused;
        refused.playMode = playMode;
        return refused;
    }

    parsed.rows = lines.size();
    parsed.columns = lines.first().size();

    // These are the default start cells. With 11 maze lines in play mode, rows is 13 and the
    // middle row is 13 / 2 + 1 = 7; the two columns are each one cell in from a side.
    const qint64 middle = parsed.rows / 2 + (playMode ? 1 : 0);
    parsed.mouseRow = middle;
    parsed.mouseColumn = 1;
    parsed.catRow = middle;
    parsed.catColumn = parsed.columns - 2;

    // Every cell starts open and only '#' sets a wall, so the cells past the end of a short line
    // stay open.
    parsed.grid = BoolGrid(int(parsed.rows), int(parsed.columns), false);
    const qint64 lastLine = parsed.rows - 1;
    for (qint64 i = 0; i < parsed.rows; ++i) {
        const QString &line = lines.at(i);
        // A right opening is found at each line's own last character, which falls short of the
        // width on a shorter line.
        const qint64 lineEnd = line.size() - 1;
        for (qint64 j = 0; j <= lineEnd; ++j) {
            const QChar c = line.at(j);
            if (c == kWall) {
                parsed.grid.set(i, j, true);
            } else if (c == kSpace) {
                // The first test that holds wins: a corner counts for the left
                // or right side only.
                if (j == 0)
                    parsed.portalLeft = i;
                else if (j == lineEnd)
                    parsed.portalRight = i;
                else if (i == 2)
                    parsed.portalUp = j;
                else if (i == lastLine)
                    parsed.portalDown = j;
            } else if (c == QLatin1Char('M')) {
                // Start cells stay open. A later M or C replaces an earlier one, and a later
                // opening on the same border replaces an earlier one.
                parsed.mouseRow = i;
                parsed.mouseColumn = j;
            } else if (c == QLatin1Char('C')) {
                parsed.catRow = i;
                parsed.catColumn = j;
            }
        }
    }
    parsed.ok = true;
    return parsed;
}

QString levelTextProblem(const QString &text, qint64 level)
{
    if (text.isEmpty())
        return QStringLiteral("The level is empty.");
    const TextSize size = textSize(text);
    if (size.columns > kLevelSizeLimit)
        return QStringLiteral("The level is %1 cells wide; a level may have at most %2.")
            .arg(size.columns)
            .arg(kLevelSizeLimit);
    if (size.rows > kLevelSizeLimit)
        return QStringLiteral("The level has %1 rows; a level may have at most %2.")
            .arg(size.rows)
            .arg(kLevelSizeLimit);
    const QStringList lines = text.split(platform::lineEnd());
    const qint64 width = lines.first().size();
    // The checks run in this order and the first failure is returned, so an even width is reported
    // before a width that is too small.
    if (width % 2 == 0)
        return QStringLiteral("The first line of the level is %1 characters long; a level needs an odd width.")
            .arg(width);
    if (width < minimumLevelWidth(level))
        return QStringLiteral("The level is %1 characters wide; level %2 needs at least %3.")
            .arg(width)
            .arg(level)
            .arg(minimumLevelWidth(level));
    const qsizetype overlong = firstOverlongLine(lines);
    if (overlong >= 0)
        return QStringLiteral("Line %1 of the level is longer than the first line.").arg(overlong + 1);
    return QString();
}

QString newLevelTextProblem(const QString &text, qint64 level)
{
    const QString problem = levelTextProblem(text, level);
    if (!problem.isEmpty())
        return problem;
    const ParsedLevel parsed = parseLevel(text, true, level);
    if (!parsed.ok)
        return QStringLiteral("The level cannot be read.");
    // In play mode the maze's own rows are grid rows 2 to rows - 1; its
    // border is the first and last of them and the first and last column.
    const auto inside = [&parsed](qint64 row, qint64 column) {
        // With 11 maze lines, rows is 13, so start rows 3 to 11 pass. With width 21, start columns
        // 1 to 19 pass. The default cells (row 7, columns 1 and 19) both pass.
        return row > 2 && row < parsed.rows - 1 && column > 0 && column < parsed.columns - 1;
    };
    if (!inside(parsed.mouseRow, parsed.mouseColumn))
        return QStringLiteral("The mouse does not start inside the maze.");
    if (!inside(parsed.catRow, parsed.catColumn))
        return QStringLiteral("The cat does not start inside the maze.");
    return QString();
}

BoolGrid loadLevel(const QString &text)
{
    ParsedLevel parsed = parseLevel(text, wdwGameIsOpen, gameLevel);
    // A failed parse returns before any shared value is written.
    if (!parsed.ok)
        return BoolGrid();

    gameMazeRows = parsed.rows;
    gameMazeColumns = parsed.columns;
    newMouseBornRow = parsed.mouseRow;
    newMouseBornColumn = parsed.mouseColumn;
    newCatBornRow = parsed.catRow;
    newCatBornColumn = parsed.catColumn;
    // An opening the text does not have keeps the value an earlier level set.
    if (parsed.portalLeft)
        portalLeft = *parsed.portalLeft;
    if (parsed.portalRight)
        portalRight = *parsed.portalRight;
    if (parsed.portalUp)
        portalUp = *parsed.portalUp;
    if (parsed.portalDown)
        portalDown = *parsed.portalDown;
    if (parsed.playMode) {
        gameTotalLevelSpace = parsed.totalLevelSpace;
        gameStartLevelPosition = parsed.startLevelPosition;
    }
    // The snack marks and the editor marks are rebuilt at the new size, with every cell false.
    aSnack = BoolGrid(parsed.grid.rows(), parsed.grid.columns(), false);
    aSingleHash = BoolGrid(parsed.grid.rows(), parsed.grid.columns(), false);
    return std::move(parsed.grid);
}

QString addHeader(const QString &text)
{
    // Nothing is checked here: the header is built from the text's first line as it stands.
    const LevelHeader header = makeHeader(text, gameLevel);
    gameTotalLevelSpace = header.totalLevelSpace;
    gameStartLevelPosition = header.startLevelPosition;
    return header.text + text;
}

QString labToText(const BoolGrid &grid, bool useSpace)
{
    if (grid.isEmpty())
        return QString();
    const QChar open = useSpace ? kSpace : QLatin1Char('.');
    const QString lineEnd = platform::lineEnd();
    QString text;
    // The reserve counts a line end after every row, one more than is written.
    text.reserve(grid.rows() * (grid.columns() + lineEnd.size()));
    for (int row = 0; row < grid.rows(); ++row) {
        if (row > 0)
            text += lineEnd;
        // Start cells are not kept in the grid, so they come out as open cells.
        for (int column = 0; column < grid.columns(); ++column)
            text += grid.at(row, column) ? kWall : open;
    }
    return text;
}

} // namespace globals
