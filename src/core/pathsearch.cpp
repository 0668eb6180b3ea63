#include "core/pathsearch.h"

#include "core/c_game.h"
#include "core/trevio.h"
#include "platform/developer.h"

#include <cstdint>
#include <cstring>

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
// The cat searches on every step, so the storage of a search is kept for the
// next one instead of being allocated per cell or per step. A search holds its
// storage alone from start to end: a search started while another waits (the
// editor's pauses let events run) gets storage of its own.
//
// The search runs over a copy of the maze with a wall all round it, one byte
// per cell, so that a neighbour is one fixed index step away and needs no
// bounds test. A cell's byte is 0 while it is open and not yet reached; a wall
// holds kWall, the start kStart, and every reached cell the first step
// (1 to 4, an eMazeDirection) of the way that reached it.

namespace {

constexpr std::uint8_t kWall = 1;
constexpr std::uint8_t kStart = 0x80;
constexpr std::uint8_t kFirstStepBits = 0x07;

struct SearchStorage {
    std::vector<std::uint8_t> marks;
    std::vector<std::ptrdiff_t> queue;
    // The cell from which each reached cell was reached (the editor's path).
    std::vector<std::ptrdiff_t> parent;

    // Copies the first `rows` x `columns` cells of maze inside a border of walls.
    void prepare(const BoolGrid &maze, qint64 rows, qint64 columns)
    {
        const std::size_t stride = std::size_t(columns) + 2;
        const std::size_t cells = (std::size_t(rows) + 2) * stride;
        if (marks.size() < cells)
            marks.resize(cells);
        if (queue.size() < cells)
            queue.resize(cells);
        std::uint8_t *out = marks.data();
        std::fill(out, out + stride, kWall);
        const std::uint8_t *in = maze.cells();
        for (qint64 row = 0; row < rows; ++row) {
            std::uint8_t *line = out + std::size_t(row + 1) * stride;
            line[0] = kWall;
            std::memcpy(line + 1, in + std::size_t(row) * std::size_t(maze.columns()), std::size_t(columns));
            line[columns + 1] = kWall;
        }
        std::fill(out + (std::size_t(rows) + 1) * stride, out + cells, kWall);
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
    ~StorageLease() { idleStorage().push_back(std::move(m_storage)); }
    StorageLease(const StorageLease &) = delete;
    StorageLease &operator=(const StorageLease &) = delete;
    SearchStorage &operator*() { return *m_storage; }

private:
    std::unique_ptr<SearchStorage> m_storage;
};

// What the last search left waiting in its queue (see nodesLeftByLastSearch).
qint64 g_nodesLeft = 0;

const QColor kExploredColour(0xFF, 0xFF, 0x00);
const QColor kPathColour(0xFF, 0x00, 0x00);

// The breadth-first search over prepared storage. Watched (the editor open)
// marks and pauses after every discovered cell and marks the found way red.
template <bool Watched>
std::optional<eMazeDirection> search(SearchStorage &storage, std::ptrdiff_t stride, std::ptrdiff_t start,
                                     std::ptrdiff_t target)
{
    std::uint8_t *const marks = storage.marks.data();
    std::ptrdiff_t *const queue = storage.queue.data();
    std::ptrdiff_t *const parent = Watched ? storage.parent.data() : nullptr;
    // The neighbours in the order the search tries them: up, right, down, left.
    const std::ptrdiff_t offsets[4] = {-stride, 1, stride, -1};

    std::ptrdiff_t head = 0;
    std::ptrdiff_t tail = 0;
    std::ptrdiff_t nodesAfterLastEnqueue = -1;
    const auto reportNodes = [&] {
        // Developer builds keep the queue's size in the title text.
        if (developerBuild && nodesAfterLastEnqueue >= 0)
            globals::wdwTitle = QStringLiteral("Nodes: ") + QString::number(nodesAfterLastEnqueue);
    };

    marks[start] = kStart;
    queue[tail++] = start;
    while (head < tail) {
        const std::ptrdiff_t node = queue[head++];
        // The start's neighbours are reached by their own direction; every
        // other cell inherits the first step of the cell that reached it.
        const std::uint8_t inherited = marks[node] & kFirstStepBits;
        for (int d = 0; d < 4; ++d) {
            const std::ptrdiff_t next = node + offsets[d];
            if (marks[next] != 0)
                continue;
            const std::uint8_t firstStep = inherited != 0 ? inherited : std::uint8_t(d + 1);
            if constexpr (Watched) {
                // Let the editor show the exploration as it goes. An editor
                // closed during a pause has nothing more to show: the search
                // then ends without pausing.
                if (globals::wdwEditorIsOpen) {
                    catAlgorithmFrom2020Opt::HighlightCell(next / stride - 1, next % stride - 1, kExploredColour);
                    TrevioModules::trevio_delay(1, QStringLiteral("ms"));
                }
                parent[next] = node;
            }
            marks[next] = firstStep;
            if (next == target) {
                if constexpr (Watched) {
                    if (developerBuild && globals::wdwEditorIsOpen) {
                        // The way back from the target, up to the cell after the start.
                        for (std::ptrdiff_t at = next; at != start; at = parent[at])
                            catAlgorithmFrom2020Opt::HighlightCell(at / stride - 1, at % stride - 1, kPathColour);
                    }
                }
                reportNodes();
                g_nodesLeft = qint64(tail - head);
                return eMazeDirection(firstStep);
            }
            queue[tail++] = next;
            nodesAfterLastEnqueue = tail - head;
        }
    }
    reportNodes();
    g_nodesLeft = 0;
    return std::nullopt;
}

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
    storage.prepare(maze, rows, columns);
    const std::ptrdiff_t stride = std::ptrdiff_t(columns) + 2;
    const auto cell = [stride](qint64 row, qint64 column) { return std::ptrdiff_t(row + 1) * stride + column + 1; };
    // A target outside the search's bounds is never reached.
    const bool targetInside = targetRow >= 0 && targetRow < rows && targetColumn >= 0 && targetColumn < columns;
    const std::ptrdiff_t target = targetInside ? cell(targetRow, targetColumn) : -1;

    if (!globals::wdwEditorIsOpen)
        return search<false>(storage, stride, cell(startRow, startColumn), target);
    if (storage.parent.size() < storage.marks.size())
        storage.parent.resize(storage.marks.size());
    return search<true>(storage, stride, cell(startRow, startColumn), target);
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
