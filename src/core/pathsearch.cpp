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
// holds kWall and the start kStart. A cell reached from the cat holds
// kFromCat with the first step (1 to 4, an eMazeDirection) of the way that
// reached it; a cell reached from the mouse (the game's search, below) holds
// kFromMouse.

namespace {

constexpr std::uint8_t kWall = 1;  // as the maze grid holds it
constexpr std::uint8_t kFirstStepBits = 0x07;
constexpr std::uint8_t kFromCat = 0x08;
constexpr std::uint8_t kFromMouse = 0x40;
constexpr std::uint8_t kStart = 0x80;

struct SearchStorage {
    std::vector<std::uint8_t> marks;
    // The queue of the search from the cat.
    std::vector<std::ptrdiff_t> queue;
    // The queue of the game's search from the mouse.
    std::vector<std::ptrdiff_t> queueFromMouse;
    // The cell from which each reached cell was reached (the editor's path).
    std::vector<std::ptrdiff_t> parent;

    // The walled copy of the maze last searched, and what it was made from.
    // The cat searches one maze step after step: one block copy of the walled
    // maze costs less than building it row by row, and comparing the maze with
    // what the copy was made from notices any change.
    std::vector<std::uint8_t> walled;
    std::vector<std::uint8_t> walledFrom;
    qint64 walledRows = -1;
    qint64 walledColumns = -1;
    int walledFromColumns = -1;

    // Puts the first `rows` x `columns` cells of maze inside a border of walls
    // into marks (at least one row and one column).
    void prepare(const BoolGrid &maze, qint64 rows, qint64 columns)
    {
        const std::size_t stride = std::size_t(columns) + 2;
        const std::size_t cells = (std::size_t(rows) + 2) * stride;
        const std::uint8_t *in = maze.cells();
        const std::size_t inStride = std::size_t(maze.columns());
        const std::size_t used = std::size_t(rows) * inStride;
        const bool unchanged = rows == walledRows && columns == walledColumns &&
                               maze.columns() == walledFromColumns &&
                               std::memcmp(walledFrom.data(), in, used) == 0;
        if (!unchanged) {
            walled.assign(cells, kWall);
            for (std::size_t row = 0; row < std::size_t(rows); ++row)
                std::memcpy(walled.data() + (row + 1) * stride + 1, in + row * inStride, std::size_t(columns));
            walledFrom.assign(in, in + used);
            walledRows = rows;
            walledColumns = columns;
            walledFromColumns = maze.columns();
        }
        if (marks.size() < cells) {
            marks.resize(cells);
            queue.resize(cells);
            queueFromMouse.resize(cells);
        }
        std::memcpy(marks.data(), walled.data(), cells);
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

// Developer builds keep the number of nodes waiting after the last one queued
// in the title text (no window shows it).
void reportNodes(std::ptrdiff_t nodesAfterLastEnqueue)
{
    if (developerBuild && nodesAfterLastEnqueue >= 0)
        globals::wdwTitle = QStringLiteral("Nodes: ") + QString::number(nodesAfterLastEnqueue);
}

// The breadth-first search from the start, as the editor shows it: every
// discovered cell is marked and followed by a pause, and the found way is
// marked red.
std::optional<eMazeDirection> watchedSearch(SearchStorage &storage, std::ptrdiff_t stride, std::ptrdiff_t start,
                                            std::ptrdiff_t target)
{
    std::uint8_t *const marks = storage.marks.data();
    std::ptrdiff_t *const queue = storage.queue.data();
    std::ptrdiff_t *const parent = storage.parent.data();
    // The neighbours in the order the search tries them: up, right, down, left.
    const std::ptrdiff_t offsets[4] = {-stride, 1, stride, -1};

    std::ptrdiff_t head = 0;
    std::ptrdiff_t tail = 0;
    std::ptrdiff_t nodesAfterLastEnqueue = -1;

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
            // Let the editor show the exploration as it goes. An editor closed
            // during a pause has nothing more to show: the search then ends
            // without pausing.
            if (globals::wdwEditorIsOpen) {
                catAlgorithmFrom2020Opt::HighlightCell(next / stride - 1, next % stride - 1, kExploredColour);
                TrevioModules::trevio_delay(1, QStringLiteral("ms"));
            }
            parent[next] = node;
            marks[next] = kFromCat | firstStep;
            if (next == target) {
                if (developerBuild && globals::wdwEditorIsOpen) {
                    // The way back from the target, up to the cell after the start.
                    for (std::ptrdiff_t at = next; at != start; at = parent[at])
                        catAlgorithmFrom2020Opt::HighlightCell(at / stride - 1, at % stride - 1, kPathColour);
                }
                reportNodes(nodesAfterLastEnqueue);
                g_nodesLeft = qint64(tail - head);
                return eMazeDirection(firstStep);
            }
            queue[tail++] = next;
            nodesAfterLastEnqueue = tail - head;
        }
    }
    reportNodes(nodesAfterLastEnqueue);
    g_nodesLeft = 0;
    return std::nullopt;
}

// The game's search: one breadth-first search from the cat and one from the
// mouse, a whole layer at a time, the one with fewer cells waiting going
// next, until one comes next to a cell of the other. It finds the step that
// the search from the cat alone finds, but reaches only about the cells within
// half the distance of either end.
//
// Why the step is the same: the search from the cat reaches each layer in
// order of first step (up before right before down before left), as the
// search from the cat alone does, so every cell it reaches holds the smallest
// first step of the shortest ways to it. The searches stop in the first layer
// in which they touch, so every way through two touching cells is a shortest
// way, and every shortest way passes through two such cells, the cat's on the
// cat's last layer.
// - When the cat's search touches, it is working through its last layer in
//   order of first step: its first touch has the smallest first step.
// - When the mouse's search touches, it finishes its layer and takes the
//   smallest first step of all the cat's cells it touched.
std::optional<eMazeDirection> meetingSearch(SearchStorage &storage, std::ptrdiff_t stride, std::ptrdiff_t start,
                                            std::ptrdiff_t target)
{
    std::uint8_t *const marks = storage.marks.data();
    std::ptrdiff_t *const fromCat = storage.queue.data();
    std::ptrdiff_t *const fromMouse = storage.queueFromMouse.data();
    const std::ptrdiff_t offsets[4] = {-stride, 1, stride, -1};

    std::ptrdiff_t catHead = 0;
    std::ptrdiff_t catTail = 0;
    std::ptrdiff_t mouseHead = 0;
    std::ptrdiff_t mouseTail = 0;
    // Developer builds note the nodes the two searches leave waiting.
    const auto found = [&](std::uint8_t firstStep) {
        g_nodesLeft = qint64(catTail - catHead + mouseTail - mouseHead);
        reportNodes(g_nodesLeft);
        return std::optional(eMazeDirection(firstStep));
    };
    const auto notFound = [&] {
        g_nodesLeft = 0;
        reportNodes(g_nodesLeft);
        return std::optional<eMazeDirection>();
    };

    // A mouse on a wall or out of the searched cells is never reached, and
    // neither is a mouse on the cat's own cell.
    if (target < 0 || target == start || marks[target] != 0)
        return notFound();
    marks[start] = kStart;
    marks[target] = kFromMouse;
    fromMouse[mouseTail++] = target;

    // The cat's first layer: its neighbours, each reached by its own direction.
    for (int d = 0; d < 4; ++d) {
        const std::ptrdiff_t next = start + offsets[d];
        const std::uint8_t mark = marks[next];
        if (mark == kFromMouse)
            return found(std::uint8_t(d + 1));
        if (mark == 0) {
            marks[next] = kFromCat | std::uint8_t(d + 1);
            fromCat[catTail++] = next;
        }
    }

    while (catHead < catTail && mouseHead < mouseTail) {
        if (catTail - catHead <= mouseTail - mouseHead) {
            // The cat's next layer: every cell inherits the mark of the cell
            // that reached it.
            const std::ptrdiff_t layerEnd = catTail;
            while (catHead < layerEnd) {
                const std::ptrdiff_t node = fromCat[catHead++];
                const std::uint8_t inherited = marks[node];
                for (const std::ptrdiff_t offset : offsets) {
                    const std::ptrdiff_t next = node + offset;
                    const std::uint8_t mark = marks[next];
                    if (mark != 0) {
                        if (mark == kFromMouse)
                            return found(inherited & kFirstStepBits);
                        continue;
                    }
                    marks[next] = inherited;
                    fromCat[catTail++] = next;
                }
            }
        } else {
            const std::ptrdiff_t layerEnd = mouseTail;
            std::uint8_t best = kFirstStepBits;
            while (mouseHead < layerEnd) {
                const std::ptrdiff_t node = fromMouse[mouseHead++];
                for (const std::ptrdiff_t offset : offsets) {
                    const std::ptrdiff_t next = node + offset;
                    const std::uint8_t mark = marks[next];
                    if (mark != 0) {
                        if (mark & kFromCat)
                            best = std::min<std::uint8_t>(best, mark & kFirstStepBits);
                        continue;
                    }
                    marks[next] = kFromMouse;
                    fromMouse[mouseTail++] = next;
                }
            }
            if (best != kFirstStepBits)
                return found(best);
        }
    }
    return notFound();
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
        return meetingSearch(storage, stride, cell(startRow, startColumn), target);
    if (storage.parent.size() < storage.marks.size())
        storage.parent.resize(storage.marks.size());
    return watchedSearch(storage, stride, cell(startRow, startColumn), target);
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
