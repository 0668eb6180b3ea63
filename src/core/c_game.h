#pragma once

// The board: one maze grid with the mouse, the cat and the snacks on it, and
// the rules the game, the maze editor and the previews apply to a maze.
//
// A board is built in one of two modes, chosen by globals::wdwGameIsOpen when
// it is constructed. In play mode it owns a mouse and a cat piece; in editor
// mode it has no pieces and keeps the mouse's and the cat's cells in the four
// *MazeEditor values instead.
//
// Cells are (row, column) in the grid's coordinates; in the play window rows 0
// and 1 are the header band and the maze's top border is row 2.

#include "core/c_cat.h"
#include "core/c_mouse.h"
#include "core/c_snack.h"
#include "core/c_wall.h"
#include "core/globals.h"
#include "core/grid.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// A cell passed as one value: element 0 the row, element 1 the column.
using MazePosition = std::array<qint64, 2>;

class c_game : public std::enable_shared_from_this<c_game> {
public:
    // ---- Construction -----------------------------------------------------------
    // The grid is shared, not copied: boards made from this one by
    // WithRandomMouseCatPositions and WithMoveCatMazeEditor use the same grid.
    // A null or empty grid is kept as it is (a level that could not be read).

    // Play mode: mouse at (13, 0), cat at (13, 29). Editor mode: editor mouse
    // cell (11, 1), editor cat cell (11, 21).
    explicit c_game(std::shared_ptr<BoolGrid> grid);
    // The pieces (play mode) or the editor cells (editor mode) on the given
    // cells, without any test.
    c_game(std::shared_ptr<BoolGrid> grid, qint64 mouseRow, qint64 mouseColumn, qint64 catRow,
           qint64 catColumn, globals::eMazeDirection catDirection);

    c_game(const c_game &) = delete;
    c_game &operator=(const c_game &) = delete;

    // ---- Grid and cells ---------------------------------------------------------
    const std::shared_ptr<BoolGrid> &getLab() const { return aMaze; }
    void setLab(std::shared_ptr<BoolGrid> grid) { aMaze = std::move(grid); }

    // The pieces' cells. A board without pieces (editor mode) answers with its
    // editor cells.
    qint64 getMouseRow() const;
    qint64 getMouseColumn() const;
    qint64 getCatRow() const;
    qint64 getCatColumn() const;
    globals::eMazeDirection getCatDir() const { return catDirection; }

    qint64 getMouseRowMazeEditor() const { return mouseRowMazeEditor; }
    qint64 getMouseColumnMazeEditor() const { return mouseColumnMazeEditor; }
    qint64 getCatRowMazeEditor() const { return catRowMazeEditor; }
    qint64 getCatColumnMazeEditor() const { return catColumnMazeEditor; }

    // Moves a piece to position (row, column); its facing stays. A board
    // without pieces moves its editor cell instead.
    void setMouse(const MazePosition &position);
    void setCat(const MazePosition &position);

    // The cat's cell one step further in direction; the board does not change.
    MazePosition WithMoveCatMaze(globals::eMazeDirection direction) const;

    // Whether a snack lies on the cell (globals::aSnack).
    bool tileOccupied(qint64 row, qint64 column) const;

    // ---- Placement --------------------------------------------------------------
    // A new board on the same grid with the mouse and the cat on these cells,
    // with no walls and no snacks; this board does not change. Per piece:
    // (-1, -1) keeps the piece's present cell, a pair whose sum is 0 asks for a
    // random cell that the piece's test below accepts (the cat is placed
    // first), any other pair is taken as it is, untested. When no cell is
    // accepted the piece keeps its present cell. The mouse avoids snack cells
    // unless drawing one cell at a time would have failed 999 times.
    std::shared_ptr<c_game> WithRandomMouseCatPositions(qint64 mouseRow, qint64 mouseColumn,
                                                        qint64 catRow, qint64 catColumn);

    // May the cat start here? An open cell below row 2, not in the last row, the
    // first or the last column.
    bool canHunterBornHere(qint64 row, qint64 column) const;
    // May the mouse start here? As for the cat, and not on the cat's cell, and
    // not on a snack unless overSnack is true.
    bool canRunnerBornHere(qint64 row, qint64 column, qint64 catRow, qint64 catColumn,
                           bool overSnack) const;

    // ---- Snacks -----------------------------------------------------------------
    // Lays the level's snacks on every open inner cell but the mouse's, by look:
    // "original"/"modern" plain cheese; "custom" also point cheese worth 5, 10
    // or 15 and at most one speed-boost star (random draws); other looks none.
    // aSnacks is not emptied first.
    void addSnacks();

    // ---- Moves and portals ------------------------------------------------------
    // May a piece step onto this cell? An open cell on the board is allowed, a
    // wall is not; a cell off the board (rows 0 and 1 count as off) goes
    // through the portal rule, which rewrites row and column to the landing
    // cell. Snacks and the other piece never block.
    bool mouseCanMoveTo(qint64 &row, qint64 &column) const;
    bool catCanMoveTo(qint64 &row, qint64 &column) const;
    // The portal step for a cell off the board (one rule for both pieces).
    bool mouseCanMoveThru(qint64 &row, qint64 &column) const;
    bool catCanMoveThru(qint64 &row, qint64 &column) const { return mouseCanMoveThru(row, column); }
    // Left of the board lands at (portalRight, C - 2), right of it at
    // (portalLeft, 1). A landing cell outside the grid refuses the step.
    bool checkRowPortal(qint64 &row, qint64 &column) const;
    // Above the board lands at (R - 2, portalDown), below it at (3, portalUp).
    // A landing cell outside the grid refuses the step.
    bool checkColumnPortal(qint64 &row, qint64 &column) const;

    // The cat's step along its search: one cell in direction, facing that way;
    // none changes nothing. Not tested against walls or portals.
    void WithMoveCatGame(globals::eMazeDirection direction);

    // ---- Cat path search, editor step -------------------------------------------
    // A new board on the same grid, editor cells as here but the editor cat one
    // cell further in direction (untested), cat direction = direction.
    std::shared_ptr<c_game> WithMoveCatMazeEditor(globals::eMazeDirection direction) const;

    // ---- Eating, catching and level end -----------------------------------------
    // The catch test, run after every cat step: the cat on the mouse's cell
    // pauses the game and starts the catch sequence ("vanish").
    void hasHunterEatenRunner();
    // Eats the snacks on this cell (later ones in aSnacks first), scores them
    // and applies their effects by look. Eating the last snack arms the 250 ms
    // level pause; the next call with no snack left ends the level: the next
    // level, or the end of the game after the last one.
    void checkSnackCollision(qint64 row, qint64 column);
    // Whether checkSnackCollision on this cell would do anything: a snack
    // lies there, or none is left and the level ends.
    bool hasSnackWorkAt(qint64 row, qint64 column) const;
    // Mice gained per finished level.
    qint64 newMice() const { return 1; }
    // Starts the level now in globals::gameLevel: one mouse more, a new play
    // window, a countdown from 5.
    void goToNextLevel();
    // Ends the game after the last level: closes the play window and shows the
    // end-of-game window. Score, lives and level stay as they are.
    void finishedTheGame();

    // ---- Snapshots (c_game_snapshot.cpp) -----------------------------------------
    // The cells of the live snacks: one key "row,column" per cell, value true.
    QVariantMap saveSnackState() const;
    // Replaces the snacks by plain cheese (value 0, no effect) on the cells of
    // the keys. Every snack mark of globals::aSnack is cleared first; a key that
    // is not "row,column" or a cell outside the grid is passed over.
    void restoreSnackState(const QVariantMap &state);
    // "mouseRow", "mouseColumn", "catRow", "catColumn".
    QVariantMap saveMouseAndCatState() const;
    // Moves the mouse when both of its keys are there, then the cat likewise.
    void restoreMouseAndCatState(const QVariantMap &state);
    // The game state as compact JSON: the four cells, "snacks" (as
    // saveSnackState), and globals score, difficulty, appearance and tile size.
    QString saveGameState() const;
    // Puts a saveGameState text back, all or nothing: the text is checked
    // whole first; a fault shows "Erro ao carregar o estado do jogo: " + the
    // reason, changes nothing and gives false. On success the board asks for a
    // repaint (setRepaintRequest) and gives true.
    bool loadGameState(const QString &json);
    // What loadGameState calls to ask the play window for a deferred repaint;
    // the play window installs it, and uninstalls it (empty) when it closes.
    static void setRepaintRequest(std::function<void()> request);

    // ---- Properties -------------------------------------------------------------
    std::shared_ptr<BoolGrid> aMaze;            // true = wall
    std::shared_ptr<c_cat> myCat;               // play mode only
    std::shared_ptr<c_mouse> myMouse;           // play mode only
    std::vector<c_snack> aSnacks;               // the live snacks, in placement order
    globals::eMazeDirection catDirection = globals::eMazeDirection::none;
    qint64 catColumnMazeEditor = 0;
    qint64 catRowMazeEditor = 0;
    qint64 mouseColumnMazeEditor = 0;
    qint64 mouseRowMazeEditor = 0;
    bool pathFoundMazeEditor = false;           // set by the editor's cat step
    qint64 totalSnacks = 0;                     // cells considered by addSnacks
    bool overSnack = false;                     // true only while placing the mouse on a snack is allowed

    // ---- Walls, painting, header, editor drawing (painting files) ---------------
    // Every paint operation draws on the surface it is given; see core/surface.h.

    // Appends one wall line per run of two or more wall cells (rows first, then
    // columns); not emptied first. Called once when the play window builds the board.
    void addLineWalls();
    // Draws every wall line, first to last.
    void paintWalls(Surface &g) const;
    // Draws every snack, in list order.
    void paintSnacks(Surface &g) const;

    // The score header (the two grid rows above the board); core/header_paint.h.
    void paintScore(Surface &g) const;
    void paintMiceLifes(Surface &g) const;
    void paintLevelText(Surface &g, qint64 level) const;
    void paintPaw(Surface &g);
    void generateNumbers(Surface &g, qint64 x, qint64 y, qint64 value) const;
    void generateMiceLifes(Surface &g, qint64 x, qint64 y, qint64 mice) const;
    void drawMouseLifes(Surface &g, qint64 &x, qint64 y) const;
    void paintScoreText(Surface &g) const;
    void paintScoreValue(Surface &g) const;
    void paintMiceText(Surface &g) const;
    void paintMiceValue(Surface &g) const;
    void paintDebug(Surface &g, qint64 x, qint64 y, const QString &text) const;

    // Editor and preview drawing; core/editor_paint.h. Line drawing (true)
    // rebuilds aWalls from the grid and draws it; square drawing (false) paints
    // every cell as a square of globals::mazeEditorCellSize.
    void PrintLabMazeEditor(Surface &g, bool lines);
    void PrintLineLabMazeEditor(Surface &g);
    void PrintSquareLabMazeEditor(Surface &g) const;
    // Recomputes globals::aSingleHash (isolated walls) from this grid.
    void checkSingleHash() const;
    // False, after "labirinto com erro", when globals::aSingleHash marks a cell.
    bool mazeIsValid() const;

    std::vector<c_wall> aWalls;                 // the wall lines, rows first
    QImage myPaw;                               // the header paw, chosen by initPaw
    qint64 pawSize = 0;                         // not used
    qint64 myPawX = 0;                          // top-left of the header paw
    qint64 myPawY = 0;

private:
    bool isPlayBoard() const { return myMouse != nullptr && myCat != nullptr; }
    // Open means inside the grid and not a wall.
    bool isOpen(qint64 row, qint64 column) const;
};
