#include "core/pathsearch.h"

#include "core/c_game.h"
#include "core/trevio.h"
#include "platform/developer.h"

#include <cstdint>

using globals::eMazeDirection;

// ---- c_queue --------------------------------------------------------------------------

c_node c_queue::dequeue()
{
    if (isEmpty())
        throw OutOfBoundsError(QStringLiteral("c_queue is empty"));
    const c_node head = m_items[m_head];
    ++m_head;
    if (m_head == m_items.size())
        clear();
    return head;
}

const c_node &c_queue::Peek() const
{
    if (isEmpty())
        throw OutOfBoundsError(QStringLiteral("c_queue is empty"));
    return m_items[m_head];
}

void c_queue::clear()
{
    m_items.clear();
    m_head = 0;
}

// ---- Search storage -------------------------------------------------------------------
//
// The cat searches on every step, so the grids and the queue of a search are
// kept for the next one instead of being allocated per cell or per step. A
// search holds its storage alone from start to end: a search started while
// another waits (the editor's pauses let events run) gets storage of its own.

namespace {

struct SearchStorage {
    // A cell is visited in this search when its stamp equals `stamp`, so the
    // grid never has to be cleared between searches.
    std::vector<std::uint32_t> visitedStamp;
    std::uint32_t stamp = 0;
    // The cell (row * columns + column) from which each visited cell was
    // discovered; -1 for the start cell.
    std::vector<std::int32_t> parent;
    c_queue queue;

    void prepare(std::size_t cells)
    {
        if (visitedStamp.size() != cells) {
            visitedStamp.assign(cells, 0);
            parent.assign(cells, -1);
            stamp = 0;
            queue.reserve(cells);
        }
        if (++stamp == 0) {
            std::fill(visitedStamp.begin(), visitedStamp.end(), 0);
            stamp = 1;
        }
        queue.clear();
    }
};

std::vector<std::unique_ptr<SearchStorage>> &idleStorage()
{
    static std::vector<std::unique_ptr<SearchStorage>> idle;
    return idle;
}

class StorageLease {
public:
    StorageLease()
    {
        auto &idle = idleStorage();
        if (idle.empty()) {
            m_storage = std::make_unique<SearchStorage>();
        } else {
            m_storage = std::move(idle.back());
            idle.pop_back();
        }
    }
    ~StorageLease()
    {
        m_storage->queue.clear();
        idleStorage().push_back(std::move(m_storage));
    }
    StorageLease(const StorageLease &) = delete;
    StorageLease &operator=(const StorageLease &) = delete;
    SearchStorage &operator*() { return *m_storage; }

private:
    std::unique_ptr<SearchStorage> m_storage;
};

// The neighbours in the order the search tries them: up, right, down, left.
struct Neighbour {
    eMazeDirection direction;
    int rowOffset;
    int columnOffset;
};
constexpr Neighbour kSearchOrder[] = {
    {eMazeDirection::up, -1, 0},
    {eMazeDirection::right, 0, 1},
    {eMazeDirection::down, 1, 0},
    {eMazeDirection::left, 0, -1},
};

qint64 g_nodesLeft = 0;

const QColor kExploredColour(0xFF, 0xFF, 0x00);
const QColor kPathColour(0xFF, 0x00, 0x00);

} // namespace

void catAlgorithmFrom2020Opt::resetSearchStorage()
{
    idleStorage().clear();
    g_nodesLeft = 0;
}

qint64 catAlgorithmFrom2020Opt::nodesLeftByLastSearch()
{
    return g_nodesLeft;
}

void catAlgorithmFrom2020Opt::forgetLeftNodes()
{
    g_nodesLeft = 0;
}

// ---- The search -----------------------------------------------------------------------

void catAlgorithmFrom2020Opt::HighlightCell(qint64 row, qint64 column, const QColor &colour)
{
    if (!globals::highlightedCells)
        globals::highlightedCells.emplace();
    globals::highlightedCells->insert(QString::number(column) + QLatin1Char(',') + QString::number(row), colour);
}

std::optional<eMazeDirection> catAlgorithmFrom2020Opt::FindShortestPathToMouse(const BoolGrid &maze,
                                                                               qint64 startRow,
                                                                               qint64 startColumn,
                                                                               qint64 targetRow,
                                                                               qint64 targetColumn)
{
    // Passable: inside the maze's size and the grid, and not a wall.
    const qint64 rows = std::min<qint64>(globals::gameMazeRows, maze.rows());
    const qint64 columns = std::min<qint64>(globals::gameMazeColumns, maze.columns());
    if (startRow < 0 || startRow >= rows || startColumn < 0 || startColumn >= columns)
        return std::nullopt;

    StorageLease lease;
    SearchStorage &storage = *lease;
    storage.prepare(std::size_t(rows * columns));
    const std::uint32_t stamp = storage.stamp;
    c_queue &queue = storage.queue;

    qint64 nodesAfterLastEnqueue = -1;
    const auto reportNodes = [&] {
        // Developer builds keep the queue's size in the title text.
        if (developerBuild && nodesAfterLastEnqueue >= 0)
            globals::wdwTitle = QStringLiteral("Nodes: ") + QString::number(nodesAfterLastEnqueue);
    };

    const std::size_t start = std::size_t(startRow * columns + startColumn);
    storage.visitedStamp[start] = stamp;
    storage.parent[start] = -1;
    queue.enqueue(c_node(startRow, startColumn, eMazeDirection::none));

    while (!queue.isEmpty()) {
        const c_node node = queue.dequeue();
        const std::int32_t nodeCell = std::int32_t(node.row * columns + node.column);
        for (const Neighbour &neighbour : kSearchOrder) {
            const qint64 row = node.row + neighbour.rowOffset;
            const qint64 column = node.column + neighbour.columnOffset;
            if (row < 0 || row >= rows || column < 0 || column >= columns)
                continue;
            const std::size_t cell = std::size_t(row * columns + column);
            if (storage.visitedStamp[cell] == stamp || maze.at(row, column))
                continue;
            const eMazeDirection firstStep =
                node.initialDir != eMazeDirection::none ? node.initialDir : neighbour.direction;

            if (globals::wdwEditorIsOpen) {
                // Let the editor show the exploration as it goes.
                HighlightCell(row, column, kExploredColour);
                TrevioModules::trevio_delay(1, QStringLiteral("ms"));
            }
            storage.visitedStamp[cell] = stamp;
            storage.parent[cell] = nodeCell;

            if (row == targetRow && column == targetColumn) {
                if (developerBuild && globals::wdwEditorIsOpen) {
                    // The path back from the target, up to the cell after the start.
                    for (std::int32_t at = std::int32_t(cell); storage.parent[std::size_t(at)] >= 0;
                         at = storage.parent[std::size_t(at)])
                        HighlightCell(at / columns, at % columns, kPathColour);
                }
                reportNodes();
                g_nodesLeft = queue.count();
                return firstStep;
            }
            queue.enqueue(c_node(row, column, firstStep));
            nodesAfterLastEnqueue = queue.count();
        }
    }
    reportNodes();
    g_nodesLeft = 0;
    return std::nullopt;
}

// ---- The two steps ----------------------------------------------------------------------

void catAlgorithmFrom2020Opt::MoveCatGame(c_game &board)
{
    static const BoolGrid noGrid;
    const std::shared_ptr<BoolGrid> grid = board.getLab();
    const std::optional<eMazeDirection> step = FindShortestPathToMouse(
        grid ? *grid : noGrid, board.getCatRow(), board.getCatColumn(), board.getMouseRow(), board.getMouseColumn());
    // No way to the mouse (or the cat already on it): the cat stays.
    board.WithMoveCatGame(step.value_or(eMazeDirection::none));
    board.hasHunterEatenRunner();
}

std::shared_ptr<c_game> catAlgorithmFrom2020Opt::MoveCatMazeEditor(const std::shared_ptr<c_game> &given)
{
    // Held here: the pauses of the editor's search let events run, and one of
    // them may replace or drop the editor's board that `given` refers to.
    const std::shared_ptr<c_game> board = given;
    if (!board || board->pathFoundMazeEditor)
        return board;
    static const BoolGrid noGrid;
    const std::shared_ptr<BoolGrid> grid = board->getLab();
    const std::optional<eMazeDirection> step =
        FindShortestPathToMouse(grid ? *grid : noGrid, board->getCatRowMazeEditor(), board->getCatColumnMazeEditor(),
                                board->getMouseRowMazeEditor(), board->getMouseColumnMazeEditor());
    if (!step && globals::wdwEditorIsOpen)
        throw NoPathFoundError();
    board->pathFoundMazeEditor = true;
    return board->WithMoveCatMazeEditor(step.value_or(eMazeDirection::none));
}
