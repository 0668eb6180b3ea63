// The maze editor window: its controls and first state, the level list, the
// slider, the size steps, wall and marker editing, Shift-painting, texts that
// are no level, and how the play window's developer key opens it.

#include "devtools/support/editorbench.h"

#include "core/c_game.h"
#include "core/globals.h"
#include "core/surface.h"
#include "devtools/mazegenerator.h"
#include "devtools/opener/developer_tools.h"
#include "devtools/trevio_desktoptextarea.h"
#include "devtools/wdweditor.h"
#include "platform/lineend.h"
#include "platform/modifierkeys.h"
#include "platform/timer.h"
#include "play/wdwgame.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

using editortest::cellPoint;
using editortest::EditorBench;

using Cells = QSet<QPair<int, int>>;
// Registers the cell set so it can serve as a QTest data column; FieldEntry below is registered
// for the same reason.
Q_DECLARE_METATYPE(Cells)

// How the user comes into a size field.
enum class FieldEntry { ClickAtEnd, ClickInMiddle, ClickBetweenDigits, Tab };
Q_DECLARE_METATYPE(FieldEntry)

namespace {

// An empty grid when no board is loaded, so comparisons still work without a level.
BoolGrid gridOf(wdwEditor *editor)
{
    return editor->game() ? *editor->game()->aMaze : BoolGrid();
}

// Renders the canvas paint routine into an off-screen image first filled with magenta, so any
// pixel the routine does not paint reads as magenta rather than an old colour.
QColor pixelAt(wdwEditor *editor, const QPoint &point)
{
    QImage image(editor->myCanvas()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        QPainterSurface surface(painter, image.width(), image.height());
        // The painter goes out of scope at the block's end, which finishes painting before the
        // pixel is read.
        editor->myCanvas_Paint(surface);
    }
    return image.pixelColor(point);
}

} // namespace

// Each test builds its own EditorBench, whose teardown closes the editor and resets the shared
// state between tests.
class TestEditor : public QObject {
    Q_OBJECT
private slots:
    void windowAndControlsAsDesigned();
    void firstState();
    void controlsFollowTheirEdgesOnResize();
    void onlyTheUsersResizeSnaps();
    void choosingALevel();
    void clearingTheChoiceKeepsTheLevel();
    void levelFilesListOneColumnAndChooseTheFirst();
    void cellSizeSlider();
    void wallClicksWithMirrors_data();
    void wallClicksWithMirrors();
    void sameCellGuardAndStatus();
    void markersPlacedOnce();
    void viewModeClicksEditNothing();
    void shiftMovesPaintWithoutAButton();
    void titleFollowsThePointer();
    void textsThatAreNoLevel();
    void sharedCountsBeyondTheGrid();
    void randomAndBlankMazesFillTheText();
    void sizeFieldsKeepTheirRule();
    void sizeFieldsTakeTypingWhereverEntered_data();
    void sizeFieldsTakeTypingWhereverEntered();
    void playLeavesForThePlayWindow();
    void developerKeyOpensTheEditor();
};

void TestEditor::windowAndControlsAsDesigned()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Purrow Maze Creator"));
    QCOMPARE(editor->size(), QSize(940, 653));
    QCOMPARE(editor->minimumSize(), QSize(64, 64));
    QCOMPARE(editor->maximumSize(), QSize(32000, 32000));
    QVERIFY(!editor->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(editor->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(editor->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!editor->menuWidget());

    struct Expected {
        QWidget *control;
        QRect rect;
        QString caption;
        bool enabled;
    };
    // Each control's geometry, its caption (read only for push buttons) and whether it starts
    // enabled.
    const Expected table[] = {
        {editor->myCanvas(), {297, 20, 623, 577}, {}, true},
        {editor->btnSimulate(), {165, 613, 120, 20}, "Simulate", false},
        {editor->lbxLevels(), {20, 20, 265, 73}, {}, true},
        {editor->txtLevel(), {20, 190, 265, 376}, {}, true},
        {editor->lblStatus(), {20, 132, 262, 20}, "xxxxxxxxxx", true},
        {editor->btnSave(), {20, 577, 120, 20}, QStringLiteral("Save\u2026"), true},
        {editor->btnRandom(), {20, 613, 120, 20}, "Random", false},
        {editor->btnSaveNewLevel(), {165, 578, 120, 20}, "Save new level", true},
        {editor->btnGenerateNewMaze(), {294, 598, 97, 20}, "Generate New Maze", true},
        {editor->btnGerar(), {837, 613, 80, 20}, "Gerar", true},
        {editor->txtColunas(), {653, 613, 80, 22}, {}, true},
        {editor->txtLinhas(), {745, 613, 80, 22}, {}, true},
        {editor->btnJogar(), {561, 613, 80, 20}, "Jogar", true},
        {editor->sdrTileSize(), {297, 623, 100, 30}, {}, true},
    };
    for (const Expected &row : table) {
        QCOMPARE(row.control->geometry(), row.rect);
        QCOMPARE(row.control->isEnabled(), row.enabled);
        // qobject_cast gives null for controls that are not push buttons, so only buttons have
        // their caption and default flags checked. The status label's text is checked separately
        // below.
        if (auto *button = qobject_cast<QPushButton *>(row.control)) {
            QCOMPARE(button->text(), row.caption);
            QVERIFY(!button->isDefault() && !button->autoDefault());
        }
    }
    QCOMPARE(editor->lblStatus()->text(), QStringLiteral("xxxxxxxxxx"));
    QCOMPARE(editor->lblStatus()->alignment(), Qt::AlignCenter);
    QCOMPARE(editor->txtColunas()->inputMask(), QStringLiteral("99"));
    QCOMPARE(editor->lbxLevels()->columnCount(), 3);
    QVERIFY(editor->lbxLevels()->isHeaderHidden());
    QCOMPARE(editor->lbxLevels()->columnWidth(0), 25);
    QCOMPARE(editor->lbxLevels()->columnWidth(2), 80);
    QVERIFY(editor->txtLevel()->tabChangesFocus());
    QCOMPARE(editor->myCanvas()->focusPolicy(), Qt::NoFocus);

    struct Segments {
        SegmentedControl *control;
        QPoint at;
        QStringList captions;
        int width;
    };
    // Every segment of a control must have the width given here.
    const Segments segments[] = {
        {editor->sBtnMirror(), {20, 154}, {"Up/Down", "Left/Right"}, 131},
        {editor->sBtnEdit(), {20, 105}, {"Edit Mode"}, 265},
        {editor->sBtnCatMouse(), {406, 613}, {"Maze", "Cat", "Mouse"}, 48},
    };
    for (const Segments &row : segments) {
        QCOMPARE(row.control->pos(), row.at);
        QCOMPARE(row.control->segmentCount(), row.captions.size());
        for (int i = 0; i < row.captions.size(); ++i) {
            QCOMPARE(row.control->caption(i), row.captions[i]);
            QCOMPARE(row.control->segmentWidth(i), row.width);
        }
        QCOMPARE(row.control->focusPolicy(), Qt::NoFocus);
    }

    // The timer fires every 100 ms and keeps firing until stopped.
    QCOMPARE(editor->hunterTimer()->period(), 100);
    QCOMPARE(editor->hunterTimer()->runMode(), platform::GameTimer::RunMode::Multiple);
    QSlider *slider = editor->sdrTileSize();
    QCOMPARE(slider->minimum(), 10);
    QCOMPARE(slider->maximum(), 30);
    QCOMPARE(slider->value(), 20);
    // A page step of 20 takes the slider from 10 straight to its maximum of 30, as cellSizeSlider
    // uses.
    QCOMPARE(slider->pageStep(), 20);
    QVERIFY(slider->hasTracking());
}

void TestEditor::firstState()
{
    EditorBench bench({editortest::loopLevel(), editortest::corridorLevel()});
    wdwEditor *editor = bench.open();
    // The global flag is true for as long as an editor window is open.
    QVERIFY(globals::wdwEditorIsOpen);
    QCOMPARE(editor->lbxLevels()->topLevelItemCount(), 2);
    QVERIFY(editor->lbxLevels()->selectedItems().isEmpty());
    QVERIFY(editor->txtLevel()->text().isEmpty());
    QVERIFY(!editor->game());
    QVERIFY(editor->editMode());
    QVERIFY(!editor->newMaze());
    // -1 means no cell has been handled yet.
    QCOMPARE(editor->lastRow(), -1);
    QCOMPARE(editor->lastColumn(), -1);
    QVERIFY(editor->sBtnEdit()->isSelected(0));
    QVERIFY(!editor->sBtnMirror()->isSelected(0) && !editor->sBtnMirror()->isSelected(1));
    QCOMPARE(editor->sBtnCatMouse()->selectedSegmentIndex(), 0);
    QCOMPARE(globals::mazeEditorCellSize, 20);
    // Without a board the canvas is grey.
    QCOMPARE(pixelAt(editor, QPoint(5, 5)), QColor(0xAA, 0xAA, 0xAA));

    // A new editor after a closed one starts afresh, "Maze" chosen again.
    editor->sBtnCatMouse()->setSelected(1, true);
    // Closing clears the flag and the accessor at once. settle then lets the old window be deleted
    // before the new one is made.
    editor->close();
    QVERIFY(!globals::wdwEditorIsOpen);
    QVERIFY(!wdwEditor::openWindow());
    editortest::settle();
    wdwEditor *again = bench.open();
    QVERIFY(again->sBtnCatMouse()->isSelected(0));
    QVERIFY(!again->sBtnCatMouse()->isSelected(1));
}

// Growing the window by 100 x 100 grows the canvas by the same amount (623 to 723 wide). Gerar and
// the marker control move right and down, Generate New Maze moves down only, and Simulate stays
// where it was.
void TestEditor::controlsFollowTheirEdgesOnResize()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    editor->resize(1040, 753);
    // QTRY_COMPARE waits until the resize event has been processed and the layout has followed.
    QTRY_COMPARE(editor->myCanvas()->geometry(), QRect(297, 20, 723, 677));
    QCOMPARE(editor->btnGerar()->geometry(), QRect(937, 713, 80, 20));
    QCOMPARE(editor->btnGenerateNewMaze()->geometry(), QRect(294, 698, 97, 20));
    QCOMPARE(editor->btnSimulate()->geometry(), QRect(165, 613, 120, 20));
    QCOMPARE(editor->sBtnCatMouse()->pos(), QPoint(506, 713));
}

void TestEditor::onlyTheUsersResizeSnaps()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    editor->resize(1000, 600);
    QCOMPARE(editor->size(), QSize(1000, 600));  // the program's own resize stands
    editor->resize(1024, 768);
    // Event_Resizing is called directly, as the user's drag would call it. It snaps 1024 x 768 to
    // 1040 x 580, and a second call leaves that size alone.
    editor->Event_Resizing();  // as when the user dragged it there
    QCOMPARE(editor->size(), QSize(1040, 580));
    editor->Event_Resizing();
    QCOMPARE(editor->size(), QSize(1040, 580));
}

void TestEditor::choosingALevel()
{
    EditorBench bench({editortest::loopLevel(), editortest::corridorLevel()});
    wdwEditor *editor = bench.open();
    // Marks and a highlight are set, and Save is disabled, beforehand, so the test can see that
    // choosing a level clears and enables them.
    globals::aSingleHash = BoolGrid(3, 3, true);
    globals::highlightedCells.emplace();
    globals::highlightedCells->insert(QStringLiteral("1,1"), Qt::yellow);
    editor->btnSave()->setEnabled(false);

    EditorBench::choose(editor, 1);
    QCOMPARE(editor->txtLevel()->text(), editortest::textOf(editortest::corridorLevel().rows));
    QVERIFY(editor->btnSimulate()->isEnabled());
    QVERIFY(editor->btnRandom()->isEnabled());
    QVERIFY(editor->btnSave()->isEnabled());  // by the text's change
    QVERIFY(editor->newMaze());
    QVERIFY(globals::highlightedCells && globals::highlightedCells->isEmpty());
    // The old marks are gone; the new board's bounds, nothing marked.
    QCOMPARE(globals::aSingleHash, BoolGrid(5, 7, false));
    // The board of the text, on the text's start cells.
    QVERIFY(editor->game());
    // The corridor has its cat at row 3, column 1 and its mouse at column 5.
    QCOMPARE(editor->game()->getCatRowMazeEditor(), 3);
    QCOMPARE(editor->game()->getCatColumnMazeEditor(), 1);
    QCOMPARE(editor->game()->getMouseColumnMazeEditor(), 5);
}

void TestEditor::clearingTheChoiceKeepsTheLevel()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    const auto board = editor->game();
    const QString text = editor->txtLevel()->text();
    // Choosing a level left the highlight set in place but empty (see choosingALevel), so a mark
    // can be added here.
    globals::highlightedCells->insert(QStringLiteral("2,1"), Qt::red);

    editor->lbxLevels()->clearSelection();
    QVERIFY(!editor->btnSave()->isEnabled());
    QVERIFY(!editor->btnSimulate()->isEnabled());
    QVERIFY(!editor->btnRandom()->isEnabled());
    QCOMPARE(editor->txtLevel()->text(), text);
    QCOMPARE(editor->game(), board);
    // The mark added above survives the cleared choice.
    QCOMPARE(globals::highlightedCells->size(), 1);
}

void TestEditor::levelFilesListOneColumnAndChooseTheFirst()
{
    EditorBench bench;
    const QDir levels(QDir(bench.platform.resourcesFolder()).filePath(QStringLiteral("Levels")));
    QVERIFY(levels.mkpath(QStringLiteral(".")));
    const QString corridor = editortest::textOf(editortest::corridorLevel().rows);
    const QString loop = editortest::textOf(editortest::loopLevel().rows);
    // level002.txt is written first, yet the list must open on level001.txt, the corridor.
    for (const auto &[name, text] : {std::pair{"level002.txt", loop}, std::pair{"level001.txt", corridor}}) {
        QFile file(levels.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // Switches the level list from the database to the files in the Levels folder.
    globals::loadFromFile = true;

    wdwEditor *editor = bench.open();
    QCOMPARE(editor->lbxLevels()->columnCount(), 1);
    QCOMPARE(editor->lbxLevels()->topLevelItemCount(), 2);
    // The first file is chosen as the list opens.
    QCOMPARE(editor->lbxLevels()->selectedItems().size(), 1);
    QCOMPARE(editor->txtLevel()->text(), corridor);
    QVERIFY(editor->newMaze());
    QVERIFY(editor->btnSimulate()->isEnabled());
    QVERIFY(editor->game());
}

void TestEditor::cellSizeSlider()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    QSlider *slider = editor->sdrTileSize();
    slider->setValue(30);
    QCOMPARE(globals::mazeEditorCellSize, 30);
    slider->setValue(10);
    QCOMPARE(globals::mazeEditorCellSize, 10);
    // From 10, one page step of 20 reaches 30.
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(globals::mazeEditorCellSize, 30);
}

// The open level is 31 x 23. The up/down mirror maps row r to 22 - r, and the left/right mirror
// maps column c to 30 - c. A click counts only in the top half (rows 0 to 11) or the left half
// (columns 0 to 15) of a mirrored axis. For example, (2, 3) with up/down also toggles (20, 3), row
// 11 toggles once, and rows 12 and beyond toggle nothing.
void TestEditor::wallClicksWithMirrors_data()
{
    QTest::addColumn<bool>("upDown");
    QTest::addColumn<bool>("leftRight");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<Cells>("toggled");
    QTest::newRow("no mirror") << false << false << 2 << 3 << Cells{{2, 3}};
    QTest::newRow("no mirror, lower half") << false << false << 20 << 27 << Cells{{20, 27}};
    QTest::newRow("up/down") << true << false << 2 << 3 << Cells{{2, 3}, {20, 3}};
    QTest::newRow("up/down, middle row") << true << false << 11 << 4 << Cells{{11, 4}};
    QTest::newRow("up/down, row 12") << true << false << 12 << 4 << Cells{};
    QTest::newRow("up/down, row 22") << true << false << 22 << 0 << Cells{};
    QTest::newRow("left/right") << false << true << 4 << 2 << Cells{{4, 2}, {4, 28}};
    QTest::newRow("left/right, middle column") << false << true << 4 << 15 << Cells{{4, 15}};
    QTest::newRow("left/right, column 16") << false << true << 4 << 16 << Cells{};
    QTest::newRow("both") << true << true << 2 << 3 << Cells{{2, 3}, {20, 3}, {2, 27}, {20, 27}};
    QTest::newRow("both, centre") << true << true << 11 << 15 << Cells{{11, 15}};
    QTest::newRow("both, middle row") << true << true << 11 << 3 << Cells{{11, 3}, {11, 27}};
    QTest::newRow("both, middle column") << true << true << 3 << 15 << Cells{{3, 15}, {19, 15}};
    // Row 15 and column 20 both lie in mirrored halves, so the click toggles nothing.
    QTest::newRow("both, mirrored half") << true << true << 15 << 20 << Cells{};
}

void TestEditor::wallClicksWithMirrors()
{
    QFETCH(bool, upDown);
    QFETCH(bool, leftRight);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Cells, toggled);

    EditorBench bench({editortest::openLevel()});
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    editor->sBtnMirror()->setSelected(0, upDown);
    editor->sBtnMirror()->setSelected(1, leftRight);
    const BoolGrid before = gridOf(editor);
    const QString textBefore = editor->txtLevel()->text();

    QTest::mouseClick(editor->myCanvas(), Qt::LeftButton, {}, cellPoint(row, column));
    QCOMPARE(editortest::changedCells(before, gridOf(editor)), toggled);
    // The clicked cell is recorded even when nothing toggled.
    QCOMPARE(editor->lastRow(), row);
    QCOMPARE(editor->lastColumn(), column);
    if (toggled.isEmpty()) {
        QCOMPARE(editor->txtLevel()->text(), textBefore);
        QCOMPARE(editor->lblStatus()->text(), QStringLiteral("xxxxxxxxxx"));
    } else {
        // The text follows the grid, line for line.
        const QStringList lines = editor->txtLevel()->text().split(platform::lineEnd());
        QCOMPARE(lines.size(), 23);
        // Each toggled cell's character is '#' when the grid holds a wall (true) and '.' when it
        // does not.
        for (const auto &[r, c] : toggled)
            QCOMPARE(lines[r][c], gridOf(editor).at(r, c) ? QLatin1Char('#') : QLatin1Char('.'));
        // The status shows the cell 1-based, then 0-based: a click on (2, 3) gives "r,c(3,4) |
        // aMaze(2,3)".
        QCOMPARE(editor->lblStatus()->text(),
                 QStringLiteral("r,c(%1,%2) | aMaze(%3,%4)").arg(row + 1).arg(column + 1).arg(row).arg(column));
    }
}

void TestEditor::sameCellGuardAndStatus()
{
    EditorBench bench({editortest::openLevel()});
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    const BoolGrid start = gridOf(editor);

    // The first press opens the wall at (0, 0). The repeat is ignored because (0, 0) is still the
    // last cell, (5, 5) becomes a wall, and the return to (0, 0) closes it again. Only (5, 5) then
    // differs from the start.
    editor->myCanvas_MouseDown(cellPoint(0, 0).x(), cellPoint(0, 0).y());
    QCOMPARE(editor->lblStatus()->text(), QStringLiteral("r,c(1,1) | aMaze(0,0)"));
    QVERIFY(!gridOf(editor).at(0, 0));
    editor->myCanvas_MouseDown(cellPoint(0, 0).x(), cellPoint(0, 0).y());
    QVERIFY(!gridOf(editor).at(0, 0));  // the second press on the same cell does nothing
    editor->myCanvas_MouseDown(cellPoint(5, 5).x(), cellPoint(5, 5).y());
    editor->myCanvas_MouseDown(cellPoint(0, 0).x(), cellPoint(0, 0).y());
    QCOMPARE(editortest::changedCells(start, gridOf(editor)), (Cells{{5, 5}}));

    // An isolated wall shows up in the marks once the click is handled.
    QVERIFY(globals::aSingleHash.at(5, 5));
    // A click outside the maze changes nothing but still counts as handled.
    editor->myCanvas_MouseDown(cellPoint(25, 40).x(), cellPoint(25, 40).y());
    QCOMPARE(editor->lastRow(), 25);
    QCOMPARE(editortest::changedCells(start, gridOf(editor)), (Cells{{5, 5}}));
}

void TestEditor::markersPlacedOnce()
{
    EditorBench bench({editortest::openLevel()});
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);

    // At most one of Maze, Cat and Mouse: choosing Cat drops Maze.
    SegmentedControl *placing = editor->sBtnCatMouse();
    QCOMPARE(placing->selectionMode(), SegmentedControl::SelectionMode::AtMostOne);
    // 10 px past the end of segment 0 lands in segment 1, which is Cat.
    QTest::mouseClick(placing, Qt::LeftButton, {}, QPoint(placing->effectiveWidth(0) + 10, placing->height() / 2));
    QCOMPARE(placing->selectedSegmentIndex(), 1);

    QTest::mouseClick(editor->myCanvas(), Qt::LeftButton, {}, cellPoint(5, 6));
    // Placing a marker drops the choice, so the next click edits walls again.
    QCOMPARE(editor->sBtnCatMouse()->selectedSegmentIndex(), -1);
    editor->sBtnCatMouse()->setSelected(2, true);
    // The mouse is placed even on a border wall.
    QTest::mouseClick(editor->myCanvas(), Qt::LeftButton, {}, cellPoint(7, 0));  // over a wall
    QCOMPARE(editor->sBtnCatMouse()->selectedSegmentIndex(), -1);

    const QString text = editor->txtLevel()->text();
    QVERIFY(!text.endsWith(platform::lineEnd()));
    const QStringList lines = text.split(platform::lineEnd());
    QCOMPARE(lines.size(), 23);
    QCOMPARE(lines[5].size(), 31);
    QCOMPARE(lines[5][6], QLatin1Char('C'));
    QCOMPARE(lines[7][0], QLatin1Char('M'));
    QCOMPARE(editor->game()->getCatRowMazeEditor(), 5);
    QCOMPARE(editor->game()->getCatColumnMazeEditor(), 6);
    QCOMPARE(editor->game()->getMouseRowMazeEditor(), 7);
    QCOMPARE(editor->game()->getMouseColumnMazeEditor(), 0);
    // Square drawing: the cat's cell red, the mouse's blue.
    QCOMPARE(pixelAt(editor, cellPoint(5, 6) - QPoint(8, 8)), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(pixelAt(editor, cellPoint(7, 0) - QPoint(8, 8)), QColor(0x00, 0x00, 0xFF));

    // The next click edits a wall, and the rewritten text has no markers: the
    // pieces go back to the reader's default cells (middle row, second and
    // last but one column).
    QTest::mouseClick(editor->myCanvas(), Qt::LeftButton, {}, cellPoint(3, 3));
    QVERIFY(!editor->txtLevel()->text().contains(QLatin1Char('C')));
    QVERIFY(!editor->txtLevel()->text().contains(QLatin1Char('M')));
    QCOMPARE(editor->game()->getCatRowMazeEditor(), 11);
    QCOMPARE(editor->game()->getCatColumnMazeEditor(), 29);
    QCOMPARE(editor->game()->getMouseRowMazeEditor(), 11);
    QCOMPARE(editor->game()->getMouseColumnMazeEditor(), 1);

    // A marker outside the maze writes nothing, and the text keeps its rows.
    const QString before = editor->txtLevel()->text();
    editor->sBtnCatMouse()->setSelected(1, true);
    // Row 30 is past the last row, and column 40 below is past the last column, so neither marker
    // writes anything.
    editor->myCanvas_MouseDown(cellPoint(30, 3).x(), cellPoint(30, 3).y());
    editor->sBtnCatMouse()->setSelected(2, true);
    editor->myCanvas_MouseDown(cellPoint(3, 40).x(), cellPoint(3, 40).y());
    QCOMPARE(editor->txtLevel()->text(), before);
}

void TestEditor::viewModeClicksEditNothing()
{
    EditorBench bench({editortest::openLevel()});
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    editor->sBtnEdit()->setSelected(0, false);
    // The handler is called directly after deselecting, as a press on the segment would, to switch
    // to view mode.
    editor->sBtnEdit_Pressed(0);
    const QString text = editor->txtLevel()->text();
    const BoolGrid grid = gridOf(editor);

    editor->sBtnCatMouse()->setSelected(1, true);
    editor->myCanvas_MouseDown(cellPoint(4, 4).x(), cellPoint(4, 4).y());
    // The marker choice is dropped even though view mode places nothing.
    QCOMPARE(editor->sBtnCatMouse()->selectedSegmentIndex(), -1);  // still dropped
    editor->myCanvas_MouseDown(cellPoint(4, 4).x(), cellPoint(4, 4).y());
    QCOMPARE(editor->txtLevel()->text(), text);
    QCOMPARE(gridOf(editor), grid);
    // View-mode clicks are not recorded as the last cell.
    QCOMPARE(editor->lastRow(), -1);
}

void TestEditor::shiftMovesPaintWithoutAButton()
{
    EditorBench bench({editortest::openLevel()});
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    const BoolGrid start = gridOf(editor);

    bool shift = false;
    // The lambda reads shift by reference, so flipping the local below changes what the editor
    // sees as the Shift state.
    platform::setShiftKeyProbe([&shift] { return shift; });
    QTest::mouseMove(editor->myCanvas(), cellPoint(2, 2));
    // With Shift up, a move changes nothing.
    QCOMPARE(gridOf(editor), start);

    shift = true;
    // The second point is 3 px inside the same cell as the first, so it must not toggle that cell
    // a second time.
    for (const QPoint &at : {cellPoint(2, 3), cellPoint(2, 3) + QPoint(3, 3), cellPoint(2, 4), cellPoint(3, 4)})
        editor->myCanvas_MouseMove(at.x(), at.y());
    // Each cell the pointer entered, once.
    QCOMPARE(editortest::changedCells(start, gridOf(editor)), (Cells{{2, 3}, {2, 4}, {3, 4}}));
    shift = false;
    // Shift is released, so this move paints nothing and the count stays at 3.
    editor->myCanvas_MouseMove(cellPoint(5, 5).x(), cellPoint(5, 5).y());
    QCOMPARE(editortest::changedCells(start, gridOf(editor)).size(), 3);
}

void TestEditor::titleFollowsThePointer()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    // The point (83, 223) at size 20 is row 11, column 4, and the title shows row x column. No
    // level is loaded, yet the title still follows the pointer.
    editor->myCanvas_MouseMove(4 * 20 + 3, 11 * 20 + 3);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Purrow Maze Creator     11 x 4"));
    editor->sdrTileSize()->setValue(10);
    // At size 10, (95, 5) is row 0, column 9.
    editor->myCanvas_MouseMove(95, 5);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Purrow Maze Creator     0 x 9"));
}

void TestEditor::textsThatAreNoLevel()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    QVERIFY(editor->game());
    // An empty text and one whose rows are 3 and 5 characters long.
    const QString noLevels[] = {QString(), QStringLiteral("###") + platform::lineEnd() + QStringLiteral("#####")};
    for (const QString &text : noLevels) {
        editor->txtLevel()->setText(text);
        QVERIFY(!editor->game());
        // Save stays enabled because the text changed.
        QVERIFY(editor->btnSave()->isEnabled());
        QCOMPARE(pixelAt(editor, QPoint(30, 30)), QColor(0xAA, 0xAA, 0xAA));
        // Every handler does nothing until a level text stands again.
        editor->myCanvas_MouseDown(30, 30);
        editor->sBtnCatMouse()->setSelected(1, true);
        editor->myCanvas_MouseDown(30, 30);
        editor->btnRandom_Pressed();
        editor->btnSimulate_Pressed();
        editor->sBtnEdit_Pressed(0);
        QCOMPARE(editor->txtLevel()->text(), text);
        QVERIFY(!editor->game());
    }
    // A valid level text brings the board back.
    editor->txtLevel()->setText(editortest::textOf(editortest::loopLevel().rows));
    QVERIFY(editor->game());
}

void TestEditor::sharedCountsBeyondTheGrid()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    // Counts of a larger maze read elsewhere: every access stays on the board.
    globals::gameMazeRows = 40;
    globals::gameMazeColumns = 50;
    editor->sBtnMirror()->setSelected(0, true);
    editor->sBtnMirror()->setSelected(1, true);
    const BoolGrid before = gridOf(editor);
    editor->myCanvas_MouseDown(cellPoint(2, 3).x(), cellPoint(2, 3).y());
    QCOMPARE(editortest::changedCells(before, gridOf(editor)), (Cells{{2, 3}}));
    (void)pixelAt(editor, QPoint(1, 1));
}

void TestEditor::randomAndBlankMazesFillTheText()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    // Fixes the numbers the bench's random source hands out, so the generated maze is the same on
    // each run.
    bench.platform.random.numbers = {0.5, 0.25, 0.75};
    QTest::mouseClick(editor->btnGenerateNewMaze(), Qt::LeftButton);
    QStringList lines = editor->txtLevel()->text().split(platform::lineEnd());
    QCOMPARE(lines.size(), 23);
    QCOMPARE(lines[0].size(), 31);
    QVERIFY(!editor->txtLevel()->text().contains(QLatin1Char('M')));
    QVERIFY(editor->game());
    QCOMPARE(editor->game()->aMaze->rows(), 23);

    editor->txtColunas()->setText(QStringLiteral("35"));
    editor->txtLinhas()->setText(QStringLiteral("25"));
    QTest::mouseClick(editor->btnGerar(), Qt::LeftButton);
    // Gerar fills the text with exactly the blank maze of the typed size.
    QCOMPARE(editor->txtLevel()->text(), mazeeditor::blankMaze(35, 25));
}

void TestEditor::sizeFieldsKeepTheirRule()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    QLineEdit *columns = editor->txtColunas();
    QLineEdit *rows = editor->txtLinhas();
    columns->setFocus();
    QTest::keyClicks(columns, QStringLiteral("32"));
    // The keys arrive one at a time, 3 and then 2, and 32 ends up as 31. In the same way, 24
    // becomes 23 below, while 7 and 25 stand.
    QCOMPARE(columns->text(), QStringLiteral("31"));
    columns->clear();
    QTest::keyClicks(columns, QStringLiteral("7"));
    QCOMPARE(columns->text(), QStringLiteral("7"));
    rows->setText(QStringLiteral("24"));
    // A text set by code goes through the same rule as typing.
    QCOMPARE(rows->text(), QStringLiteral("23"));
    rows->setText(QStringLiteral("25"));
    QCOMPARE(rows->text(), QStringLiteral("25"));
    // The mask takes two digits at most.
    rows->setText(QStringLiteral("257"));
    QCOMPARE(rows->text(), QStringLiteral("25"));
}

// How the user reaches a size field: a click at its right end or in its
// middle (past what it holds when it holds one digit or none), a click
// between two digits, or Tab from the control before it. Then digits by key
// or by a paste, sent to the window, so that only the field with the focus
// takes them.
void TestEditor::sizeFieldsTakeTypingWhereverEntered_data()
{
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QString>("holding");
    QTest::addColumn<FieldEntry>("entry");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("result");
    // cursorOnEntry is the cursor position just after the field is entered, before any input.
    QTest::addColumn<int>("cursorOnEntry");

    // Named flags so each row reads as words.
    const bool rows = true;
    const bool columns = false;
    const bool paste = true;
    const bool type = false;
    QTest::newRow("columns: click at the right end, type")
        << columns << "" << FieldEntry::ClickAtEnd << "35" << type << "35" << 0;
    QTest::newRow("columns: click at the right end, paste")
        << columns << "" << FieldEntry::ClickAtEnd << "35" << paste << "35" << 0;
    QTest::newRow("columns: click in the middle, type")
        << columns << "" << FieldEntry::ClickInMiddle << "35" << type << "35" << 0;
    QTest::newRow("columns: Tab, type") << columns << "" << FieldEntry::Tab << "35" << type << "35" << 0;
    QTest::newRow("columns: the rule after a click")
        << columns << "" << FieldEntry::ClickAtEnd << "32" << type << "31" << 0;
    QTest::newRow("rows: click at the right end, type")
        << rows << "" << FieldEntry::ClickAtEnd << "25" << type << "25" << 0;
    QTest::newRow("rows: click at the right end, paste")
        << rows << "" << FieldEntry::ClickAtEnd << "25" << paste << "25" << 0;
    QTest::newRow("rows: Tab, paste") << rows << "" << FieldEntry::Tab << "25" << paste << "25" << 0;
    QTest::newRow("rows: the rule after a paste") << rows << "" << FieldEntry::ClickAtEnd << "24" << paste << "23" << 0;
    // One digit there: the next goes after it.
    QTest::newRow("one digit: click at the right end, type")
        << columns << "3" << FieldEntry::ClickAtEnd << "5" << type << "35" << 1;
    QTest::newRow("one digit: Tab, type") << rows << "2" << FieldEntry::Tab << "5" << type << "25" << 1;
    // Two digits there: a click between them keeps the cursor there, and
    // typing overwrites from it as the mask does; past them the field is full.
    // Tab into a full field starts at its first digit.
    QTest::newRow("two digits: click between them")
        << columns << "31" << FieldEntry::ClickBetweenDigits << "7" << type << "37" << 1;
    QTest::newRow("two digits: click at the right end")
        << columns << "31" << FieldEntry::ClickAtEnd << "5" << type << "31" << 2;
    QTest::newRow("two digits: Tab, type over them") << columns << "31" << FieldEntry::Tab << "45" << type << "45" << 0;
}

void TestEditor::sizeFieldsTakeTypingWhereverEntered()
{
    QFETCH(bool, rows);
    QFETCH(QString, holding);
    QFETCH(FieldEntry, entry);
    QFETCH(QString, input);
    QFETCH(bool, paste);
    QFETCH(QString, result);
    QFETCH(int, cursorOnEntry);

    EditorBench bench;
    wdwEditor *editor = bench.open();
    // Key clicks go to the window handle, so the window must be active for them to reach the
    // focused field.
    QApplication::setActiveWindow(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QLineEdit *field = rows ? editor->txtLinhas() : editor->txtColunas();
    field->setText(holding);
    // The control before the field in the tab order holds the focus first.
    QWidget *before = rows ? static_cast<QWidget *>(editor->txtColunas()) : editor->btnGerar();
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());

    // The default click point is 3 px inside the field's right edge.
    QPoint at(field->width() - 3, field->height() / 2);
    switch (entry) {
    case FieldEntry::Tab: QTest::keyClick(editor->windowHandle(), Qt::Key_Tab); break;
    case FieldEntry::ClickInMiddle: at.setX(field->width() / 2); break;
    // Scans from the left edge to the first x at which the cursor would land after the first
    // digit. The width bound ends the loop even when the field holds no digit.
    case FieldEntry::ClickBetweenDigits:
        at.setX(0);
        while (at.x() < field->width() && field->cursorPositionAt(at) < 1)
            at.rx()++;
        break;
    case FieldEntry::ClickAtEnd: break;
    }
    if (entry != FieldEntry::Tab)
        QTest::mouseClick(field, Qt::LeftButton, {}, at);
    QVERIFY(field->hasFocus());
    // Read before any input, to check where entering left the cursor.
    const int cursor = field->cursorPosition();

    if (paste) {
        // The input goes through the clipboard and Ctrl+V, sent to the window like the typed
        // digits.
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(editor->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    } else {
        for (const QChar digit : input)
            QTest::keyClick(editor->windowHandle(), digit.toLatin1());
    }
    QCOMPARE(field->text(), result);
    QCOMPARE(cursor, cursorOnEntry);
}

void TestEditor::playLeavesForThePlayWindow()
{
    EditorBench bench({editortest::loopLevel(), editortest::corridorLevel()});
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 1);
    QTest::mouseClick(editor->btnJogar(), Qt::LeftButton);
    QVERIFY(!globals::wdwEditorIsOpen);
    QVERIFY(!wdwEditor::openWindow());
    // Row 1 of the list (the corridor) becomes level 2.
    QCOMPARE(globals::gameLevel, 2);
    wdwGame *game = wdwGame::openWindow();
    QVERIFY(game);
    QVERIFY(game->isVisible());
    QVERIFY(game->game());
}

void TestEditor::developerKeyOpensTheEditor()
{
    EditorBench bench;
    installDeveloperTools();
    // Calls the base bench's open, which shows the play window. EditorBench::open hides it and
    // would open the editor instead.
    wdwGame *game = bench.playtest::PlayBench::open();
    QTest::keyClick(game, Qt::Key_L, Qt::ControlModifier);
    // Lets the closed play window be deleted before the accessor is checked.
    editortest::settle();
    QVERIFY(!wdwGame::openWindow());
    wdwEditor *editor = wdwEditor::openWindow();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    // The editor opens as a top-level window, not a child of the play window.
    QVERIFY(!editor->parentWidget());
    QVERIFY(globals::wdwEditorIsOpen);
    // The opener is static state of wdwGame; setting it empty undoes installDeveloperTools for the
    // tests that follow.
    wdwGame::setDeveloperToolOpener({});
}

// The editor uses widgets, so this needs a full QApplication.
QTEST_MAIN(TestEditor)
#include "test_devtools_editor.moc"
