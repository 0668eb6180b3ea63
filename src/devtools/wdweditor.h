#pragma once

// The maze editor: the developer's workbench for levels. On the left the list
// of stored levels, a status line, the mirroring and edit-mode switches and
// the level text; on the right a canvas with the board of that text, where
// clicks toggle walls (mirrored on demand) or place the cat and the mouse;
// along the bottom the random and blank maze builders, the cell-size slider,
// the cat/mouse switch and Play; in the lower left Save, Save new level,
// Random and Simulate.
//
// The level text is the editor's master copy: every change of it rebuilds the
// board. A text that is no level leaves the editor without a board (a grey
// canvas), and every handler that needs one does nothing until a level text
// stands again.
//
// Simulate runs the cat's search on the editor's board; its 1 ms pauses let
// events run. While it runs, the controls that could start another search or
// change the board are disabled; closing the window hides it at once and
// frees it when the search has unwound.

#include "shell/designedwindow.h"
#include "shell/segmentedcontrol.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTreeWidget;
class c_game;
class Surface;
class trevio_desktopTextArea;

namespace platform {
class GameTimer;
class Random;
}

class EditorCanvas;

class wdwEditor final : public DesignedWindow {
    Q_OBJECT
public:
    // The open maze editor, or a new one (built and opened, not yet shown).
    static wdwEditor *instance();
    // The open one, or nullptr.
    static wdwEditor *openWindow();

    ~wdwEditor() override;

    // ---- Controls ---------------------------------------------------------------
    EditorCanvas *myCanvas() const { return m_myCanvas; }
    QPushButton *btnSimulate() const { return m_btnSimulate; }
    QTreeWidget *lbxLevels() const { return m_lbxLevels; }
    trevio_desktopTextArea *txtLevel() const { return m_txtLevel; }
    QLabel *lblStatus() const { return m_lblStatus; }
    QPushButton *btnSave() const { return m_btnSave; }
    platform::GameTimer *hunterTimer() const { return m_hunterTimer; }
    QPushButton *btnRandom() const { return m_btnRandom; }
    SegmentedControl *sBtnMirror() const { return m_sBtnMirror; }
    SegmentedControl *sBtnEdit() const { return m_sBtnEdit; }
    QPushButton *btnSaveNewLevel() const { return m_btnSaveNewLevel; }
    QPushButton *btnGenerateNewMaze() const { return m_btnGenerateNewMaze; }
    QPushButton *btnGerar() const { return m_btnGerar; }
    QLineEdit *txtColunas() const { return m_txtColunas; }
    QLineEdit *txtLinhas() const { return m_txtLinhas; }
    QPushButton *btnJogar() const { return m_btnJogar; }
    SegmentedControl *sBtnCatMouse() const { return m_sBtnCatMouse; }
    QSlider *sdrTileSize() const { return m_sdrTileSize; }

    // ---- State ------------------------------------------------------------------
    std::shared_ptr<c_game> game() const { return m_game; }
    bool editMode() const { return m_editMode; }
    bool newMaze() const { return m_newMaze; }
    qint64 lastRow() const { return m_lastRow; }
    qint64 lastColumn() const { return m_lastColumn; }
    // A search of Simulate is running (its pauses are letting events in).
    bool isSearching() const { return m_searching; }

    // ---- Window and list (wdweditor.cpp) ----------------------------------------
    void lbxLevels_Opening();
    void lbxLevels_SelectionChanged();
    // The level of the chosen row (or, with none, the one in force) in a new
    // play window; the editor closes.
    void btnJogar_Pressed();
    void sdrTileSize_ValueChanged();
    // The user resized the window: keep the 16:9 shape in steps of 20 pixels.
    void Event_Resizing();

    // ---- Canvas and editing (wdweditor_canvas.cpp) ------------------------------
    void myCanvas_Paint(Surface &g);
    bool myCanvas_MouseDown(int x, int y);
    void myCanvas_MouseMove(int x, int y);
    // Toggles the wall at the pixel and its mirror cells.
    void paintMaze(int x, int y);
    // Writes the marker "C" or "M" into the level text at the pixel's cell.
    void addRunnerHunter(int x, int y, const QString &marker);
    void txtLevel_TextChanged();

    // ---- Random and blank mazes (wdweditor_canvas.cpp) --------------------------
    void btnGenerateNewMaze_Pressed();
    void btnGerar_Pressed();
    void txtColunas_TextChanged();
    void txtLinhas_TextChanged();
    // A random maze as level text (see mazeeditor::GenerateMaze); the
    // program's random source unless another is given.
    static QString GenerateMaze(qint64 columns, qint64 rows);
    static QString GenerateMaze(qint64 columns, qint64 rows, platform::Random &random);

    // ---- Storing (wdweditor_store.cpp) ------------------------------------------
    void btnSave_Pressed();
    void btnSaveNewLevel_Pressed();

    // ---- Path demonstration (wdweditor_path.cpp) --------------------------------
    void btnSimulate_Pressed();
    void btnRandom_Pressed();
    void sBtnEdit_Pressed(int segmentIndex);
    void hunterTimer_Action();

    // The status text when Random or a mode switch finds no cell for the cat
    // or the mouse.
    static QString noFreeCellText();

protected:
    void forgetInstance() override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    wdwEditor();
    void CreateControls();
    void Event_Opening();
    void Event_Closing();
    void sBtnEdit_Opening();
    void sBtnCatMouse_Opening();

    // Replaces the board; a search that started on another board drops its
    // result.
    void setGame(std::shared_ptr<c_game> board);
    // An editor board on the grid of a level text, or none when the text is
    // no level. The reader's start cells are left in globals.
    static std::shared_ptr<c_game> boardOf(const QString &text);
    // Random cells for cat and mouse; says so in the status line when the
    // maze has no cell for them.
    void placeRandomPieces();
    void setSearching(bool searching);
    // The search has ended: put the controls back or, when the window was
    // closed meanwhile, let it go.
    void endSearch();

    EditorCanvas *m_myCanvas = nullptr;
    QPushButton *m_btnSimulate = nullptr;
    QTreeWidget *m_lbxLevels = nullptr;
    trevio_desktopTextArea *m_txtLevel = nullptr;
    QLabel *m_lblStatus = nullptr;
    QPushButton *m_btnSave = nullptr;
    platform::GameTimer *m_hunterTimer = nullptr;
    QPushButton *m_btnRandom = nullptr;
    SegmentedControl *m_sBtnMirror = nullptr;
    SegmentedControl *m_sBtnEdit = nullptr;
    QPushButton *m_btnSaveNewLevel = nullptr;
    QPushButton *m_btnGenerateNewMaze = nullptr;
    QPushButton *m_btnGerar = nullptr;
    QLineEdit *m_txtColunas = nullptr;
    QLineEdit *m_txtLinhas = nullptr;
    QPushButton *m_btnJogar = nullptr;
    SegmentedControl *m_sBtnCatMouse = nullptr;
    QSlider *m_sdrTileSize = nullptr;

    std::shared_ptr<c_game> m_game;
    quint64 m_boardGeneration = 0;
    bool m_editMode = true;
    bool m_newMaze = false;
    qint64 m_lastRow = -1;
    qint64 m_lastColumn = -1;
    bool m_searching = false;
    std::vector<std::pair<QPointer<QWidget>, bool>> m_enabledBeforeSearch;
    bool m_closed = false;
    QSize m_lastSnapped;
};

// The canvas of the editor: paints through the window and passes presses and
// pointer moves (with or without a button) on.
class EditorCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit EditorCanvas(wdwEditor *editor, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    wdwEditor *m_editor;
};
