// The maze editor's path demonstration: the cat's search shown live on the
// editor's board, random cells for the cat and the mouse, the edit/view mode
// switch and the repaint timer.

#include "devtools/wdweditor.h"

#include "core/c_game.h"
#include "core/globals.h"
#include "core/pathsearch.h"
#include "devtools/trevio_desktoptextarea.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "storage/leveldb.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

QString wdwEditor::noFreeCellText()
{
    return QStringLiteral("No free cell for the cat and the mouse");
}

void wdwEditor::setGame(std::shared_ptr<c_game> board)
{
    m_game = std::move(board);
    ++m_boardGeneration;
}

void wdwEditor::placeRandomPieces()
{
    // The cat takes one accepted cell and the mouse another; with fewer than
    // two the pieces that find none keep their cells.
    qint64 accepted = 0;
    for (qint64 row = 0; row < globals::gameMazeRows && accepted < 2; ++row)
        for (qint64 column = 0; column < globals::gameMazeColumns && accepted < 2; ++column)
            if (m_game->canHunterBornHere(row, column))
                ++accepted;
    if (accepted < 2)
        m_lblStatus->setText(noFreeCellText());
    setGame(m_game->WithRandomMouseCatPositions(0, 0, 0, 0));
}

// ---- Simulate -------------------------------------------------------------------------

void wdwEditor::setSearching(bool searching)
{
    m_searching = searching;
    // Nothing may start a second search or change the board under this one.
    QWidget *controls[] = {m_btnSimulate,     m_btnRandom, m_sBtnEdit, m_lbxLevels, m_btnGenerateNewMaze,
                           m_btnGerar,        m_btnJogar,  m_btnSave,  m_btnSaveNewLevel, m_sBtnCatMouse,
                           m_sBtnMirror};
    auto &saved = m_enabledBeforeSearch;
    if (searching) {
        saved.clear();
        for (QWidget *control : controls) {
            saved.emplace_back(control, control->isEnabled());
            control->setEnabled(false);
        }
    } else {
        for (const auto &[control, enabled] : saved)
            if (control)
                control->setEnabled(enabled);
        saved.clear();
    }
    m_txtLevel->setReadOnly(searching);
}

void wdwEditor::endSearch()
{
    setSearching(false);
    if (m_closed)
        deleteLater();
}

void wdwEditor::btnSimulate_Pressed()
{
    // One search at a time; and none without a board.
    if (m_searching || m_closed)
        return;
    catAlgorithmFrom2020Opt strategy;

    if (!m_newMaze) {
        if (catAlgorithmFrom2020Opt::nodesLeftByLastSearch() > 0) {
            globals::highlightedCells.emplace();
            // The level as stored with the chosen row; with no row chosen the
            // board stays as it is.
            const QList<QTreeWidgetItem *> chosen = m_lbxLevels->selectedItems();
            if (!chosen.isEmpty()) {
                if (auto board = boardOf(chosen.first()->data(0, globals::kLevelTextRole).toString()))
                    setGame(board);
            }
        }
        if (m_game)
            placeRandomPieces();
    }
    if (!m_game)
        return;

    catAlgorithmFrom2020Opt::forgetLeftNodes();
    const quint64 generation = m_boardGeneration;
    std::shared_ptr<c_game> result;
    setSearching(true);
    try {
        result = strategy.MoveCatMazeEditor(m_game);
    } catch (const NoPathFoundError &error) {
        // The searched region stays yellow; the board keeps its cells.
        endSearch();
        if (!m_closed)
            platform::messages().show(error.message());
        return;
    } catch (...) {
        endSearch();
        throw;
    }
    endSearch();
    // A board replaced meanwhile (or a closed window) drops this search.
    if (m_closed || generation != m_boardGeneration)
        return;
    setGame(result);
    m_newMaze = false;
}

// ---- Random ---------------------------------------------------------------------------

void wdwEditor::btnRandom_Pressed()
{
    if (m_game)
        placeRandomPieces();
}

// ---- Edit and view mode ---------------------------------------------------------------

void wdwEditor::sBtnEdit_Opening()
{
    m_sBtnEdit->setSelected(0, true);
}

void wdwEditor::sBtnEdit_Pressed(int segmentIndex)
{
    m_editMode = m_sBtnEdit->isSelected(segmentIndex);
    m_sBtnEdit->setCaption(segmentIndex, m_editMode ? QStringLiteral("Edit Mode") : QStringLiteral("View Mode"));
    globals::highlightedCells.emplace();
    // Fixed cells whatever the maze's size; a cell outside the grid leaves the
    // search without a way.
    const std::shared_ptr<c_game> board = boardOf(m_txtLevel->text());
    setGame(board ? board->WithRandomMouseCatPositions(11, 1, 11, 29) : nullptr);
}

// ---- Repaint --------------------------------------------------------------------------

void wdwEditor::hunterTimer_Action()
{
    m_myCanvas->update();
}
