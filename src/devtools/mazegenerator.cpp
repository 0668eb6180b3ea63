/*
 * Carries the maze editor's rules that need no window. GenerateMaze grows passages from (1, 1) by
 * opening wall cells drawn at random from a frontier list. blankMaze builds a bordered rectangle,
 * sizeFieldText corrects a size field's entry, and snappedEditorSize rounds a window size to a
 * 16:9 shape. They share no state between calls; only the platform line end joins their rows.
 */
#include "devtools/mazegenerator.h"

#include "core/trevio.h"
#include "platform/lineend.h"
#include "platform/services.h"

#include <cmath>
#include <utility>
#include <vector>

namespace mazeeditor {

namespace {

// Neighbour offsets (column, row) in the generator's fixed order: up, down,
// left, right.
constexpr std::pair<qint64, qint64> kDirections[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

} // namespace

QString minimumSizeText()
{
    return QStringLiteral("Dimensões mínimas para o labirinto são 31x23");
}

QString GenerateMaze(qint64 columns, qint64 rows, platform::Random &random)
{
    if (columns < 31 || rows < 23)
        return minimumSizeText();

    std::vector<QChar> cells(std::size_t(columns * rows), QLatin1Char('#'));
    const auto inside = [&](qint64 c, qint64 r) { return c >= 0 && c < columns && r >= 0 && r < rows; };
    const auto cell = [&](qint64 c, qint64 r) -> QChar & { return cells[std::size_t(c + columns * r)]; };

    cell(1, 1) = QLatin1Char('.');
    std::vector<std::pair<qint64, qint64>> frontier;
    for (const auto &[dc, dr] : kDirections)
        if (inside(1 + dc, 1 + dr))
            frontier.emplace_back(1 + dc, 1 + dr);

    while (!frontier.empty()) {
        // The last index times u: while two or more entries wait, the last
        // one is never drawn.
        const double u = random.number();
        // With four entries and u = 0.5 the index is floor(3 * 0.5) = 1, the second entry; a
        // single entry gives index 0 whatever u is.
        const auto index = std::size_t(double(frontier.size() - 1) * u);
        const auto [c, r] = frontier[index];
        frontier.erase(frontier.begin() + std::ptrdiff_t(index));
        if (cell(c, r) != QLatin1Char('#'))
            continue;
        int open = 0;
        for (const auto &[dc, dr] : kDirections)
            if (inside(c + dc, r + dr) && cell(c + dc, r + dr) == QLatin1Char('.'))
                ++open;
        // A wall opens only when exactly one open neighbour touches it, so each new cell hangs off
        // the passages without closing a loop; entries already opened, or pushed twice, are
        // skipped here.
        if (open != 1)
            continue;
        cell(c, r) = QLatin1Char('.');
        for (const auto &[dc, dr] : kDirections)
            if (inside(c + dc, r + dr) && cell(c + dc, r + dr) == QLatin1Char('#'))
                frontier.emplace_back(c + dc, r + dr);
    }

    QStringList lines;
    for (qint64 r = 0; r < rows; ++r)
        lines.append(QString(&cells[std::size_t(columns * r)], columns));
    return lines.join(platform::lineEnd());
}

QString blankMaze(qint64 columns, qint64 rows)
{
    const QString end = platform::lineEnd();
    const QString border = QString(std::max<qint64>(columns, 0), QLatin1Char('#'));
    QString text = border + end;
    // Inner rows number rows - 2 and sit between the two border lines (rows 23 gives 21); no line
    // end follows the last border.
    for (qint64 r = 0; r < rows - 2; ++r)
        text += TrevioModules::trevio_fill_right(QStringLiteral("#"), columns - 1, QStringLiteral("."))
                + QLatin1Char('#') + end;
    return text + border;
}

QString sizeFieldText(const QString &text, qint64 minimum)
{
    if (text.size() < 2)
        return text;
    const qint64 value = text.toLongLong();
    // A non-number reads as 0 and so falls below the minimum. With minimum 31, "30" and "32"
    // become "31" and "33" stays.
    if (value >= minimum && value % 2 != 0)
        return text;
    return QString::number(minimum);
}

QSize snappedEditorSize(QSize size)
{
    constexpr double kWide = 1.7777777777777777;
    const double width = size.width();
    const double height = size.height();
    // Example: 940 x 653 gives width 940 and height 20 * round(26.44) = 520; 520 differs from 653,
    // so the width becomes 20 * round(46.22) = 920. The result, 920 x 520, maps to itself.
    int newWidth = int(20 * std::round(width / 20));
    const int newHeight = int(20 * std::round(newWidth / kWide / 20));
    if (newHeight != int(height))
        newWidth = int(20 * std::round(newHeight * kWide / 20));
    return QSize(newWidth, newHeight);
}

} // namespace mazeeditor
