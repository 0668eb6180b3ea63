#pragma once

// The cat's breadth-first path search. On every cat step the search runs over
// the board's wall grid from the cat's cell to the mouse's and gives the first
// step of a shortest path; ties go to the path whose moves come earliest in
// the order up, right, down, left. The border portals are not used.
//
// With the maze editor open (globals::wdwEditorIsOpen) the search runs from
// the cat alone, marks every cell it discovers in globals::highlightedCells
// and pauses 1 ms after each, so that the exploration can be watched. With
// the editor closed it runs from both ends at once and meets in the middle,
// which finds the same step in about half the work.

#include "core/globals.h"
#include "core/grid.h"
#include "platform/errors.h"

#include <QColor>
#include <memory>
#include <optional>
#include <vector>

class c_game;

// An index outside what a container holds.
class OutOfBoundsError : public PurrowError {
public:
    using PurrowError::PurrowError;
};

// The maze editor's search found no way from the cat to the mouse.
class NoPathFoundError : public PurrowError {
public:
    NoPathFoundError() : PurrowError(QStringLiteral("No path found")) {}
};

// One search node: a cell and the first step from the search's start cell on
// the way that reached it (none for the start node).
class c_node {
public:
    c_node() = default;
    c_node(qint64 row, qint64 column, globals::eMazeDirection initialDir)
        : column(column), row(row), initialDir(initialDir) {}

    qint64 column = 0;
    qint64 row = 0;
    globals::eMazeDirection initialDir = globals::eMazeDirection::none;
};

// A first-in first-out queue of search nodes. Every queue has its own storage.
class c_queue {
public:
    void enqueue(const c_node &node) { m_items.push_back(node); }
    // The head, removed. An empty queue raises OutOfBoundsError "c_queue is empty".
    c_node dequeue();
    // The head, kept. An empty queue raises OutOfBoundsError "c_queue is empty".
    const c_node &Peek() const;
    bool isEmpty() const { return m_head == m_items.size(); }
    qint64 count() const { return qint64(m_items.size() - m_head); }
    // Forgets every node but keeps the storage for the next use.
    void clear();
    void reserve(std::size_t nodes) { m_items.reserve(nodes); }

private:
    std::vector<c_node> m_items;
    std::size_t m_head = 0;
};

// How the cat moves.
class catAlgorithm {
public:
    virtual ~catAlgorithm() = default;
    // One step of the maze editor's cat; returns the board to show next.
    virtual std::shared_ptr<c_game> MoveCatMazeEditor(const std::shared_ptr<c_game> &board) = 0;
    // One step of the game's cat, followed by the catch test.
    virtual void MoveCatGame(c_game &board) = 0;
};

// The breadth-first cat. Holds nothing between calls.
class catAlgorithmFrom2020Opt final : public catAlgorithm {
public:
    // If the board's path was already shown (pathFoundMazeEditor), the same
    // board. Otherwise searches from the editor cat to the editor mouse, marks
    // the board's path as shown and returns a new board with the editor cat
    // one step further. With the editor open, an unreachable mouse raises
    // NoPathFoundError and leaves the board as it was.
    std::shared_ptr<c_game> MoveCatMazeEditor(const std::shared_ptr<c_game> &board) override;

    // Searches from the cat to the mouse, moves the cat one step along the way
    // (it stays when there is none) and runs the board's catch test. Never
    // raises NoPathFoundError.
    void MoveCatGame(c_game &board) override;

    // The first step (up, right, down or left) of a shortest path from the
    // start cell to the target cell over the open cells of maze inside
    // globals::gameMazeRows x globals::gameMazeColumns, or nothing when the
    // target cannot be reached (also when start and target are one cell).
    std::optional<globals::eMazeDirection> FindShortestPathToMouse(const BoolGrid &maze, qint64 startRow,
                                                                   qint64 startColumn, qint64 targetRow,
                                                                   qint64 targetColumn);

    // Marks a cell in globals::highlightedCells (key "column,row"), replacing
    // an earlier colour of that cell.
    static void HighlightCell(qint64 row, qint64 column, const QColor &colour);

    // The nodes the last search left waiting in its queues when it reached
    // its target (none after a search that found no way). The maze editor
    // rebuilds its board before a new demonstration only when some were left.
    static qint64 nodesLeftByLastSearch();
    // Forgets them, as before a new search.
    static void forgetLeftNodes();

    // Frees the storage that searches reuse (tests).
    static void resetSearchStorage();
};
