/*
 * Implements the board: cell tests on the shared grid, placement of the pieces, laying and eating
 * snacks, the portal rules for stepping off the board, and the end of a level. The cell getters
 * and setters branch on whether the piece objects exist, so the same calls serve play boards and
 * editor boards. WithRandomMouseCatPositions and WithMoveCatMazeEditor build new boards on the
 * same grid instead of changing this one, while WithMoveCatGame moves the live cat. Effects reach
 * the play and end-of-game windows only through their hook pointers, each checked for null before
 * use.
 */
#include "core/c_game.h"

#include "core/choices.h"
#include "core/playwindow_hooks.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>

using globals::eMazeDirection;

// ---- Construction ---------------------------------------------------------------

c_game::c_game(std::shared_ptr<BoolGrid> grid) : aMaze(std::move(grid))
{
    // The mode is fixed here. A board built while the play window is closed never gets pieces,
    // even if the window opens later.
    if (globals::wdwGameIsOpen) {
        myMouse = std::make_shared<c_mouse>(13, 0);
        myCat = std::make_shared<c_cat>(13, 29);
    } else {
        mouseRowMazeEditor = 11;
        mouseColumnMazeEditor = 1;
        catRowMazeEditor = 11;
        catColumnMazeEditor = 21;
    }
}

c_game::c_game(std::shared_ptr<BoolGrid> grid, qint64 mouseRow, qint64 mouseColumn, qint64 catRow,
               qint64 catColumn, eMazeDirection catDirection)
    : aMaze(std::move(grid)), catDirection(catDirection)
{
    if (globals::wdwGameIsOpen) {
        myMouse = std::make_shared<c_mouse>(mouseRow, mouseColumn);
        myCat = std::make_shared<c_cat>(catRow, catColumn);
    } else {
        mouseRowMazeEditor = mouseRow;
        mouseColumnMazeEditor = mouseColumn;
        catRowMazeEditor = catRow;
        catColumnMazeEditor = catColumn;
    }
}

// ---- Grid and cells -----------------------------------------------------------------

bool c_game::isOpen(qint64 row, qint64 column) const
{
    // A null grid, or a cell outside it, counts as closed, so every placement and move test built
    // on this refuses it.
    return aMaze && aMaze->contains(row, column) && !aMaze->at(row, column);
}

qint64 c_game::getMouseRow() const
{
    // A piece, when present, wins over the editor value. On a play board the editor fields keep
    // their default 0.
    return myMouse ? myMouse->row : mouseRowMazeEditor;
}

qint64 c_game::getMouseColumn() const
{
    return myMouse ? myMouse->column : mouseColumnMazeEditor;
}

qint64 c_game::getCatRow() const
{
    return myCat ? myCat->row : catRowMazeEditor;
}

qint64 c_game::getCatColumn() const
{
    return myCat ? myCat->column : catColumnMazeEditor;
}

// The cell is not tested; a wall or a cell off the grid is stored as given.
void c_game::setMouse(const MazePosition &position)
{
    if (myMouse) {
        myMouse->row = position[0];
        myMouse->column = position[1];
    } else {
        mouseRowMazeEditor = position[0];
        mouseColumnMazeEditor = position[1];
    }
}

void c_game::setCat(const MazePosition &position)
{
    if (myCat) {
        myCat->row = position[0];
        myCat->column = position[1];
    } else {
        catRowMazeEditor = position[0];
        catColumnMazeEditor = position[1];
    }
}

MazePosition c_game::WithMoveCatMaze(eMazeDirection direction) const
{
    // Only the direction's offsets are added; the result may be a wall or lie off the grid, and
    // callers must test it.
    return {getCatRow() + globals::directionGetRow(direction),
            getCatColumn() + globals::directionGetColumn(direction)};
}

bool c_game::tileOccupied(qint64 row, qint64 column) const
{
    // Reads the global snack marks, not this board's aSnacks list. checkSnackCollision clears the
    // mark when it erases the snack.
    return globals::aSnack.at(row, column);
}

// ---- Placement ------------------------------------------------------------------------

bool c_game::canHunterBornHere(qint64 row, qint64 column) const
{
    // Rows 0 to 2 are the header and the top border, so the first accepted row is 3. With 31
    // columns, columns 0 and 30 are refused as borders.
    return isOpen(row, column) && row > 2 && row != globals::gameMazeRows - 1 && column != 0
           && column != globals::gameMazeColumns - 1;
}

bool c_game::canRunnerBornHere(qint64 row, qint64 column, qint64 catRow, qint64 catColumn,
                               bool overSnack) const
{
    return isOpen(row, column) && (!tileOccupied(row, column) || overSnack)
           && !(row == catRow && column == catColumn) && row > 2 && row != globals::gameMazeRows - 1
           && column != 0 && column != globals::gameMazeColumns - 1;
}

namespace {

// The cells a random draw can give: rows from lowRow, columns from lowColumn,
// up to the last row and column of the maze, row by row.
template <typename Accept>
std::vector<MazePosition> acceptedCells(qint64 lowRow, qint64 lowColumn, Accept accept)
{
    // Scans the same range a one-cell-at-a-time draw would cover, so the drawable count below
    // refers to the same cells.
    std::vector<MazePosition> cells;
    for (qint64 row = lowRow; row <= globals::gameMazeRows - 1; ++row)
        for (qint64 column = lowColumn; column <= globals::gameMazeColumns - 1; ++column)
            if (accept(row, column))
                cells.push_back({row, column});
    return cells;
}

const MazePosition &pickOne(const std::vector<MazePosition> &cells)
{
    const qint64 last = qint64(cells.size()) - 1;
    // Every caller passes a non-empty list. The clamp keeps whatever inRange returns within [0,
    // last], so a one-cell list always yields its single cell.
    return cells[std::size_t(std::clamp<qint64>(platform::random().inRange(0, last), 0, last))];
}

} // namespace

// Drawing cells one at a time until one fits gives every accepted cell the
// same chance; picking among the accepted cells gives the same result without
// the chance of drawing forever on a maze where none fits.
std::shared_ptr<c_game> c_game::WithRandomMouseCatPositions(qint64 mouseRow, qint64 mouseColumn,
                                                            qint64 catRow, qint64 catColumn)
{
    // In the play window the range skips the two header rows and column 0. In the editor it covers
    // the whole grid, though the tests still refuse rows up to 2 and the border columns.
    const qint64 lowRow = globals::wdwGameIsOpen ? 2 : 0;
    const qint64 lowColumn = globals::wdwGameIsOpen ? 1 : 0;

    MazePosition cat{catRow, catColumn};
    // (-1, -1) is checked first because its sum, -2, is not 0. A pair such as (3, -3) also sums to
    // 0 and is treated as a request for a random cell.
    if (catRow == -1 && catColumn == -1) {
        cat = {getCatRow(), getCatColumn()};
    } else if (catRow + catColumn == 0) {
        const auto cells = acceptedCells(lowRow, lowColumn, [this](qint64 r, qint64 c) {
            return canHunterBornHere(r, c);
        });
        cat = cells.empty() ? MazePosition{getCatRow(), getCatColumn()} : pickOne(cells);
    }

    // The mouse is placed after the cat so that canRunnerBornHere excludes the cat's final cell.
    MazePosition mouse{mouseRow, mouseColumn};
    if (mouseRow == -1 && mouseColumn == -1) {
        mouse = {getMouseRow(), getMouseColumn()};
    } else if (mouseRow + mouseColumn == 0) {
        // Drawn one at a time, the mouse would first try 999 cells that carry no
        // snack, and only then take snack cells too. `strict` are the cells of
        // the first phase, `relaxed` those of the second.
        const auto strict = acceptedCells(lowRow, lowColumn, [&](qint64 r, qint64 c) {
            return canRunnerBornHere(r, c, cat[0], cat[1], false);
        });
        // The relaxed lambda reads this member through this, so the flag must be set before that
        // scan. It is cleared below on every path.
        overSnack = true;
        const auto relaxed = acceptedCells(lowRow, lowColumn, [&](qint64 r, qint64 c) {
            return canRunnerBornHere(r, c, cat[0], cat[1], overSnack);
        });
        if (relaxed.empty()) {
            mouse = {getMouseRow(), getMouseColumn()};
        } else if (strict.empty() || strict.size() == relaxed.size()) {
            mouse = pickOne(relaxed);
        } else {
            // The chance that 999 draws all miss the strict cells.
            const double drawable = double(globals::gameMazeRows - lowRow)
                                    * double(globals::gameMazeColumns - lowColumn);
            const double missAll = std::pow(1.0 - double(strict.size()) / drawable, 999.0);
            // When number() is uniform in [0, 1), fellBack is true with chance missAll.
            const bool fellBack = platform::random().number() >= 1.0 - missAll;
            mouse = pickOne(fellBack ? relaxed : strict);
        }
    }
    // Reset so that the snack rule is strict again outside this method.
    overSnack = false;

    // The new board takes its mode from the current wdwGameIsOpen, which may differ from this
    // board's mode.
    return std::make_shared<c_game>(aMaze, mouse[0], mouse[1], cat[0], cat[1], eMazeDirection::none);
}

// ---- Snacks ---------------------------------------------------------------------------

void c_game::addSnacks()
{
    const qint64 rows = globals::gameMazeRows;
    const qint64 columns = globals::gameMazeColumns;
    const qint64 mouseRow = getMouseRow();
    const qint64 mouseColumn = getMouseColumn();
    const QString &look = globals::appearance;
    bool starPlaced = false;

    // Starts at row 2, column 0 but skips the border ring, so the first snack can lie at (3, 1).
    // isOpen is tested first, so walls never count.
    for (qint64 row = 2; row <= rows - 1; ++row) {
        for (qint64 column = 0; column <= columns - 1; ++column) {
            if (!isOpen(row, column))
                continue;
            if (row == 2 || row == rows - 1 || column == 0 || column == columns - 1)
                continue;
            if (row == mouseRow && column == mouseColumn)
                continue;

            if (choices::hasPlainSnacks(look)) {
                aSnacks.emplace_back(row, column, QStringLiteral("cheese"), QString(), 0);
            } else if (choices::isCustom(look)) {
                // Only multiples of 5 (5, 10, 15) make a point cheese, worth that many points.
                const qint64 points = platform::random().inRange(5, 15);
                if (points % 5 == 0) {
                    aSnacks.emplace_back(row, column, QStringLiteral("cheese"), QStringLiteral("point"),
                                         points);
                } else if (platform::random().inRange(1, 100) == 50 && !starPlaced) {
                    aSnacks.emplace_back(row, column, QStringLiteral("star"),
                                         QStringLiteral("speedBoost"), 2000);
                    starPlaced = true;
                } else {
                    aSnacks.emplace_back(row, column, QStringLiteral("cheese"), QString(), 0);
                }
            }
            // Counts every inner open cell except the mouse's, even for looks that lay no snack.
            totalSnacks += 1;
        }
    }
}

// ---- Moves and portals ------------------------------------------------------------------

bool c_game::mouseCanMoveTo(qint64 &row, qint64 &column) const
{
    // Off-board cells, rows 0 and 1 included, go to the portal rule, which may rewrite row and
    // column. On-board cells are never rewritten, and a portal landing is not tested for walls.
    if (column < 0 || column > globals::gameMazeColumns - 1 || row < 2 || row > globals::gameMazeRows - 1)
        return mouseCanMoveThru(row, column);
    return isOpen(row, column);
}

bool c_game::catCanMoveTo(qint64 &row, qint64 &column) const
{
    // The cat walks by the mouse's rules.
    return mouseCanMoveTo(row, column);
}

bool c_game::mouseCanMoveThru(qint64 &row, qint64 &column) const
{
    // The column is tested first, so a cell off the board both ways, such as (0, -1), takes the
    // row portal.
    if (column < 0 || column > globals::gameMazeColumns - 1)
        return checkRowPortal(row, column);
    if (row < 2 || row > globals::gameMazeRows - 1)
        return checkColumnPortal(row, column);
    // An on-board cell is no portal step.
    return false;
}

// A portal value left over from an earlier, larger level can point outside
// this grid: such a step is refused and the piece stays.
bool c_game::checkRowPortal(qint64 &row, qint64 &column) const
{
    MazePosition landing;
    // Example with 31 columns: column -1 lands at (portalRight, 29) and column 31 at (portalLeft,
    // 1). Row and column change only when the landing lies in the grid.
    if (column < 0)
        landing = {globals::portalRight, globals::gameMazeColumns - 2};
    else if (column > globals::gameMazeColumns - 1)
        landing = {globals::portalLeft, 1};
    else
        return false;
    if (!aMaze || !aMaze->contains(landing[0], landing[1]))
        return false;
    row = landing[0];
    column = landing[1];
    return true;
}

bool c_game::checkColumnPortal(qint64 &row, qint64 &column) const
{
    MazePosition landing;
    if (row < 2)
        landing = {globals::gameMazeRows - 2, globals::portalDown};
    else if (row > globals::gameMazeRows - 1)
        landing = {3, globals::portalUp};
    else
        return false;
    if (!aMaze || !aMaze->contains(landing[0], landing[1]))
        return false;
    row = landing[0];
    column = landing[1];
    return true;
}

void c_game::WithMoveCatGame(eMazeDirection direction)
{
    if (!myCat)
        return;
    // No wall, border or portal test is made; the step is applied as the path search gives it. The
    // facing then follows, so draw picks the matching picture.
    myCat->row += globals::directionGetRow(direction);
    myCat->column += globals::directionGetColumn(direction);
    switch (direction) {
    case eMazeDirection::up:
        myCat->orientation = 0;
        break;
    case eMazeDirection::right:
        myCat->orientation = 90;
        break;
    case eMazeDirection::down:
        myCat->orientation = 180;
        break;
    case eMazeDirection::left:
        myCat->orientation = 270;
        break;
    default:
        break;
    }
}

// ---- The editor's cat step ----------------------------------------------------------------

std::shared_ptr<c_game> c_game::WithMoveCatMazeEditor(eMazeDirection direction) const
{
    // Reads the editor fields directly rather than the getters, so the pieces of a play board are
    // not carried over.
    return std::make_shared<c_game>(aMaze, mouseRowMazeEditor, mouseColumnMazeEditor,
                                    catRowMazeEditor + globals::directionGetRow(direction),
                                    catColumnMazeEditor + globals::directionGetColumn(direction), direction);
}

// ---- Eating, catching and level end ---------------------------------------------------------

void c_game::hasHunterEatenRunner()
{
    // Editor boards and boards with a missing piece have nothing to catch. This check also guards
    // the dereferences below.
    if (!isPlayBoard())
        return;
    if (myCat->row == myMouse->row && myCat->column == myMouse->column && !globals::catEatedMouse) {
        globals::catEatedMouse = true;
        globals::gamePaused = true;
        // The pause is set whether or not a play window is present; the catch sequence starts only
        // through a window.
        if (PlayWindowHooks *window = playWindowHooks()) {
            window->setDeathState(QStringLiteral("vanish"));
            window->startDeathDispatcher();
        }
        globals::catEatedMouse = false;
    }
}

void c_game::checkSnackCollision(qint64 row, qint64 column)
{
    // Ending the level closes the window that holds this board; keep it alive
    // until this call is over.
    const std::shared_ptr<c_game> keepAlive = weak_from_this().lock();
    const QString &look = globals::appearance;

    // Walks backwards so that erasing index n leaves the indices still to visit unchanged.
    for (qsizetype n = qsizetype(aSnacks.size()) - 1; n >= 0; --n) {
        if (!aSnacks[std::size_t(n)].isAt(row, column))
            continue;
        const c_snack snack = aSnacks[std::size_t(n)];

        if (choices::hasPlainSnacks(look)) {
            globals::gameScore += globals::gameScoreIncrement;
        } else if (choices::isCustom(look)) {
            // A point cheese scores its value instead of the plain increment,
            // which can be more than its value at the harder difficulties.
            if (snack.effect == QLatin1String("point"))
                globals::gameScore += snack.value;
            else
                globals::gameScore += globals::gameScoreIncrement;
            if (snack.effect == QLatin1String("extraLife"))
                globals::gameMices += snack.value;
            if (snack.effect == QLatin1String("speedBoost")) {
                if (PlayWindowHooks *window = playWindowHooks()) {
                    // Halves the mouse tick, so a period of 100 becomes 50, and starts a boost
                    // timer with the star's value, 2000 from addSnacks.
                    window->setMouseTimerPeriod(window->mouseTimerPeriod() / 2);
                    window->startSpeedBoostTimer(snack.value);
                }
            }
        }

        aSnacks.erase(aSnacks.begin() + n);
        // The global mark is cleared together with the list entry, so tileOccupied no longer
        // reports this cell.
        globals::aSnack.set(row, column, false);
        if (aSnacks.empty()) {
            // The level ends at the next mouse tick; the short single pause
            // runs the countdown handler once meanwhile.
            if (PlayWindowHooks *window = playWindowHooks())
                window->armLevelPauseTimer(250, platform::GameTimer::RunMode::Single);
            // Returning here means this call never reaches the level-end block below; only a call
            // that starts with no snacks left does.
            return;
        }
    }

    // gameLevel moves first: with gameLastLevel 3, finishing level 3 gives 4 and ends the game,
    // while finishing level 2 gives 3 and starts it.
    if (aSnacks.empty()) {
        globals::gameLevel += 1;
        if (globals::gameLastLevel < globals::gameLevel)
            finishedTheGame();
        else
            goToNextLevel();
    }
}

bool c_game::hasSnackWorkAt(qint64 row, qint64 column) const
{
    // An empty list answers true, matching the level-end branch of checkSnackCollision.
    return aSnacks.empty()
           || std::any_of(aSnacks.begin(), aSnacks.end(), [&](const c_snack &s) { return s.isAt(row, column); });
}

void c_game::goToNextLevel()
{
    globals::gameMices += newMice();
    if (PlayWindowHooks *window = playWindowHooks())
        window->restartPlayWindow();
    globals::gamePaused = true;
    globals::newLevelCountDown = true;
    globals::pauseCountdown = 5;
    // Looked up again: the countdown runs on the new window.
    if (PlayWindowHooks *window = playWindowHooks())
        window->armLevelPauseTimer(100, platform::GameTimer::RunMode::Multiple);
}

void c_game::finishedTheGame()
{
    // The play window is closed before the end-of-game window is shown. Unlike goToNextLevel, this
    // clears newLevelCountDown.
    if (PlayWindowHooks *window = playWindowHooks())
        window->closePlayWindow();
    globals::gamePaused = true;
    globals::newLevelCountDown = false;
    if (EndOfGameWindowHooks *endWindow = endOfGameWindowHooks())
        endWindow->showEndOfGameWindow();
}
