// The maze editor's canvas and the edits it makes: painting, wall toggling
// with mirroring, the cat and mouse markers, the level text's rebuild of the
// board, and the random and blank maze builders.

#include "devtools/wdweditor.h"

#include "core/c_game.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "core/surface.h"
#include "devtools/mazegenerator.h"
#include "devtools/trevio_desktoptextarea.h"
#include "platform/lineend.h"
#include "platform/modifierkeys.h"
#include "platform/services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {

// Mouse moves append the pointer's cell as "row x column" to this prefix; the trailing spaces keep
// the two apart.
const QString kTitleWithPointer = QStringLiteral("Purrow Maze Creator     ");

} // namespace

// ---- Painting -------------------------------------------------------------------------

void wdwEditor::myCanvas_Paint(Surface &g)
{
    // The whole surface goes grey first, so with no board the canvas stays plain grey and nothing
    // of an earlier board is left.
    g.setColor(QColor(0xAA, 0xAA, 0xAA));
    g.fillRect(0, 0, g.width(), g.height());
    if (m_game)
        m_game->PrintLabMazeEditor(g, !m_editMode);
    // Highlights are drawn after the maze, so they cover it. A key's first part times the cell
    // side is x and its second is y: key "3,5" with side 10 fills the 10×10 square at x 30, y 50.
    // Keys with fewer than two parts are skipped.
    if (globals::highlightedCells) {
        const double side = double(globals::mazeEditorCellSize);
        for (auto cell = globals::highlightedCells->cbegin(); cell != globals::highlightedCells->cend(); ++cell) {
            const QStringList parts = cell.key().split(QLatin1Char(','));
            if (parts.size() < 2)
                continue;
            g.setColor(cell.value());
            g.fillRect(parts[0].toLongLong() * side, parts[1].toLongLong() * side, side, side);
        }
    }
}

// ---- Pointer --------------------------------------------------------------------------

bool wdwEditor::myCanvas_MouseDown(int x, int y)
{
    // Segment 1 places the cat and segment 2 the mouse. Either is deselected after one placement,
    // so the next press paints walls again.
    if (m_sBtnCatMouse->isSelected(1)) {
        addRunnerHunter(x, y, QStringLiteral("C"));
        m_sBtnCatMouse->setSelected(1, false);
    } else if (m_sBtnCatMouse->isSelected(2)) {
        addRunnerHunter(x, y, QStringLiteral("M"));
        m_sBtnCatMouse->setSelected(2, false);
    } else {
        paintMaze(x, y);
    }
    return false;
}

void wdwEditor::myCanvas_MouseMove(int x, int y)
{
    // The title shows the row and the column under the pointer; the check on side keeps the
    // division from being by zero.
    const qint64 side = globals::mazeEditorCellSize;
    if (side > 0)
        setWindowTitle(kTitleWithPointer + QString::number(y / side) + QStringLiteral(" x ")
                       + QString::number(x / side));
    // The keyboard's Shift now, not the event's: painting needs no button.
    if (platform::shiftKeyHeld())
        paintMaze(x, y);
}

// ---- Walls ----------------------------------------------------------------------------

void wdwEditor::paintMaze(int x, int y)
{
    const qint64 side = globals::mazeEditorCellSize;
    // Nothing changes in view mode, without a board or grid, while a search runs, or with no cell
    // size.
    if (!m_editMode || !m_game || !m_game->aMaze || m_searching || side <= 0)
        return;
    const qint64 column = x / side;
    const qint64 row = y / side;
    // A second press on the cell just handled does nothing (also outside the maze).
    if (row == m_lastRow && column == m_lastColumn)
        return;
    // The cell is remembered before the bounds check, so a drag that leaves the maze and comes
    // back to the same cell still counts as a new cell.
    m_lastRow = row;
    m_lastColumn = column;

    const qint64 rows = globals::gameMazeRows;
    const qint64 columns = globals::gameMazeColumns;
    if (row < 0 || column < 0 || row > rows - 1 || column > columns - 1)
        return;

    const bool upDown = m_sBtnMirror->isSelected(0);
    const bool leftRight = m_sBtnMirror->isSelected(1);
    // With 23 rows and up-down mirroring the limit is 11 and row 3 mirrors to 19; row 11 is its
    // own mirror. Without mirroring the limit is the full count, so every cell in the maze falls
    // in the second branch and toggles alone.
    const qint64 rowLimit = upDown ? rows / 2 : rows;
    const qint64 columnLimit = leftRight ? columns / 2 : columns;
    const qint64 mirrorRow = rows - row - 1;
    const qint64 mirrorColumn = columns - column - 1;

    BoolGrid &maze = *m_game->aMaze;
    // The shared counts may say more than this board's grid holds.
    const auto toggle = [&maze](qint64 r, qint64 c) { maze.set(r, c, !maze.at(r, c)); };
    bool toggled = true;
    // This branch is reached only with both mirrors on, on the centre cell, which is its own
    // mirror in both directions.
    if (row == rowLimit && column == columnLimit) {
        toggle(row, column);
    } else if (row < rowLimit && column < columnLimit) {
        toggle(row, column);
        if (upDown && leftRight) {
            toggle(mirrorRow, column);
            toggle(row, mirrorColumn);
            toggle(mirrorRow, mirrorColumn);
        } else if (upDown) {
            toggle(mirrorRow, column);
        } else if (leftRight) {
            toggle(row, mirrorColumn);
        }
    } else if (row == rowLimit && column < columnLimit) {
        toggle(row, column);
        if (leftRight)
            toggle(row, mirrorColumn);
    } else if (column == columnLimit && row < rowLimit) {
        toggle(row, column);
        if (upDown)
            toggle(mirrorRow, column);
    } else {
        // Cells past a mirrored limit change only through the cell they mirror.
        toggled = false;  // the mirrored half follows its original
    }

    if (toggled) {
        // The status gives the cell counted from 1, then the grid's index counted from 0.
        m_lblStatus->setText(QStringLiteral("r,c(%1,%2) | aMaze(%3,%4)").arg(row + 1).arg(column + 1).arg(row).arg(column));
        // The grid as text, without markers; the text's change rebuilds the board.
        m_txtLevel->setText(globals::labToText(maze, false));
    }
    // The text change above may have rebuilt the board as nothing, so the game is checked again.
    if (m_game)
        m_game->checkSingleHash();
}

// ---- Markers --------------------------------------------------------------------------

void wdwEditor::addRunnerHunter(int x, int y, const QString &marker)
{
    const qint64 side = globals::mazeEditorCellSize;
    // Unlike painting, markers need no grid, only a board. A column past the maze's width puts no
    // marker in the row; it only cuts that row to the width.
    if (!m_editMode || !m_game || m_searching || side <= 0)
        return;
    const qint64 column = x / side;
    const qint64 row = y / side;

    const QString end = platform::lineEnd();
    const QStringList lines = m_txtLevel->text().split(end);
    QStringList rebuilt;
    // The rebuilt text has exactly gameMazeRows lines. Missing lines come in empty, and lines
    // beyond the count are dropped.
    for (qint64 i = 0; i < globals::gameMazeRows; ++i) {
        const QString line = i < lines.size() ? lines.at(i) : QString();
        if (i != row) {
            rebuilt.append(line);
            continue;
        }
        QString marked;
        // The marker replaces one character. With 5 columns, line "#.#.#" and column 2 give
        // "#.C.#".
        for (qint64 j = 0; j < globals::gameMazeColumns; ++j) {
            if (j == column)
                marked += marker;
            else if (j < line.size())
                marked += line.at(j);
        }
        rebuilt.append(marked);
    }
    // Setting the text rebuilds the board through its change handler.
    m_txtLevel->setText(rebuilt.join(end));
}

// ---- The level text -------------------------------------------------------------------

std::shared_ptr<c_game> wdwEditor::boardOf(const QString &text)
{
    BoolGrid grid = globals::loadLevel(text);
    if (grid.isEmpty())
        return nullptr;
    return std::make_shared<c_game>(std::make_shared<BoolGrid>(std::move(grid)));
}

void wdwEditor::txtLevel_TextChanged()
{
    // Any change enables saving, including text set by the editor itself.
    m_btnSave->setEnabled(true);
    const std::shared_ptr<c_game> board = boardOf(m_txtLevel->text());
    // No level in the text: no board, a grey canvas, and nothing to edit.
    if (!board) {
        setGame(nullptr);
        return;
    }
    setGame(board->WithRandomMouseCatPositions(globals::newMouseBornRow, globals::newMouseBornColumn,
                                               globals::newCatBornRow, globals::newCatBornColumn));
}

// ---- Random and blank mazes -----------------------------------------------------------

QString wdwEditor::GenerateMaze(qint64 columns, qint64 rows)
{
    // Draws from the shared random source. The overload below takes a caller's generator instead.
    return mazeeditor::GenerateMaze(columns, rows, platform::random());
}

QString wdwEditor::GenerateMaze(qint64 columns, qint64 rows, platform::Random &random)
{
    return mazeeditor::GenerateMaze(columns, rows, random);
}

void wdwEditor::btnGenerateNewMaze_Pressed()
{
    // Always 31 columns by 23 rows, the same fallbacks the size fields use.
    m_txtLevel->setText(GenerateMaze(31, 23));
}

void wdwEditor::btnGerar_Pressed()
{
    // Text that is not a number reads as 0.
    m_txtLevel->setText(mazeeditor::blankMaze(m_txtColunas->text().toLongLong(), m_txtLinhas->text().toLongLong()));
}

void wdwEditor::txtColunas_TextChanged()
{
    const QString kept = mazeeditor::sizeFieldText(m_txtColunas->text(), 31);
    // The text is written back only when it differs. When this handler runs again on its own
    // rewrite, it stops there instead of looping.
    if (kept != m_txtColunas->text())
        m_txtColunas->setText(kept);
}

void wdwEditor::txtLinhas_TextChanged()
{
    const QString kept = mazeeditor::sizeFieldText(m_txtLinhas->text(), 23);
    if (kept != m_txtLinhas->text())
        m_txtLinhas->setText(kept);
}
