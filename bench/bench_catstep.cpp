// The cat's step as the play window's cat timer runs it: search from the cat
// to the mouse, one step along the way, the catch test. On a maze of the
// shipped size (31 x 23 plus the two header rows), about half the cells open,
// cat and mouse in opposite corners.

#include "bench/harness.h"
#include "core/c_game.h"
#include "core/globals.h"
#include "core/pathsearch.h"

#include <memory>
#include <random>
#include <vector>

namespace {

// A maze grown by a depth-first walk over the cells of odd row and column,
// with a few extra walls knocked through so that some ways run in loops, as
// in the shipped levels. Returns the grid with the two header rows on top.
BoolGrid benchMaze(int columns, int rows)
{
    const int headerRows = 2;
    BoolGrid grid(rows + headerRows, columns, true);
    std::mt19937 generator(20201);
    std::vector<std::pair<int, int>> stack{{1, 1}};
    grid.set(1 + headerRows, 1, false);
    const int steps[4][2] = {{-2, 0}, {0, 2}, {2, 0}, {0, -2}};
    while (!stack.empty()) {
        const auto [row, column] = stack.back();
        std::vector<int> open;
        for (int d = 0; d < 4; ++d) {
            const int r = row + steps[d][0];
            const int c = column + steps[d][1];
            if (r > 0 && r < rows - 1 && c > 0 && c < columns - 1 && grid.at(r + headerRows, c))
                open.push_back(d);
        }
        if (open.empty()) {
            stack.pop_back();
            continue;
        }
        const int d = open[std::uniform_int_distribution<int>(0, int(open.size()) - 1)(generator)];
        const int r = row + steps[d][0];
        const int c = column + steps[d][1];
        grid.set(row + steps[d][0] / 2 + headerRows, column + steps[d][1] / 2, false);
        grid.set(r + headerRows, c, false);
        stack.push_back({r, c});
    }
    // Loops: open some walls that stand between two open cells.
    int knocked = 0;
    while (knocked < 24) {
        const int r = std::uniform_int_distribution<int>(1, rows - 2)(generator);
        const int c = std::uniform_int_distribution<int>(1, columns - 2)(generator);
        const bool between = (r % 2 == 1) != (c % 2 == 1);
        if (between && grid.at(r + headerRows, c)) {
            grid.set(r + headerRows, c, false);
            ++knocked;
        }
    }
    return grid;
}

PURROW_BENCHMARK((bench::Figure{
    QStringLiteral("cat step"),
    [] {
        globals::resetToDefaults();
        globals::wdwGameIsOpen = true;
        const auto grid = std::make_shared<BoolGrid>(benchMaze(31, 23));
        globals::gameMazeRows = grid->rows();
        globals::gameMazeColumns = grid->columns();
        globals::aSnack = BoolGrid(grid->rows(), grid->columns());
        // Cat top left, mouse bottom right.
        const MazePosition catStart{3, 1};
        auto board = std::make_shared<c_game>(grid, 23, 29, catStart[0], catStart[1],
                                              globals::eMazeDirection::none);
        return std::function<void()>([board, catStart] {
            board->setCat(catStart);
            catAlgorithmFrom2020Opt cat;
            cat.MoveCatGame(*board);
        });
    },
    31,
    1000,
}));

} // namespace
