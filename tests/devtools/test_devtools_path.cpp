// The path demonstration: Simulate's yellow search, red path and cat step,
// "No path found", Random, the edit/view mode switch, the repaint timer, and
// what may happen while a search pauses and lets events in.

#include "devtools/support/editorbench.h"

#include "core/c_game.h"
#include "core/globals.h"
#include "devtools/trevio_desktoptextarea.h"
#include "devtools/wdweditor.h"
#include "platform/timer.h"
#include "play/wdwgame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using editortest::EditorBench;

namespace {

// Drives the level editor through an EditorBench and checks its path search by reading back the
// shared highlight map, the cat and mouse cells from the game, and the messages the bench's
// platform records. Each slot opens the editor on its own bench, chooses a level and then presses
// Simulate, Random or the mode control, either directly or with a simulated click. The bench's
// platform supplies the random draws and counts the clock's pumps. That lets eventsDuringASearch
// run a queued lambda while a search pauses, and check which controls are locked. Cells are
// compared against yellow for the search and red for the path.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// The highlighted cells as "column,row" -> colour.
QHash<QString, QColor> highlights()
{
    // An unset map reads as empty, so size and emptiness can be checked before any search has set
    // it.
    return globals::highlightedCells.value_or(QHash<QString, QColor>());
}

// Pairs are (row, column), the reverse of the "column,row" highlight keys; the cat at row 1,
// column 2 sits in cell "2,1".
QPair<qint64, qint64> catOf(wdwEditor *editor)
{
    return {editor->game()->getCatRowMazeEditor(), editor->game()->getCatColumnMazeEditor()};
}

QPair<qint64, qint64> mouseOf(wdwEditor *editor)
{
    return {editor->game()->getMouseRowMazeEditor(), editor->game()->getMouseColumnMazeEditor()};
}

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    // Paint events seen since the filter was installed; read after the test triggers a repaint.
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes every event on to the watched widget, so counting never stops the
        // canvas from painting.
        return false;
    }
};

} // namespace

class TestPath : public QObject {
    Q_OBJECT
private slots:
    void simulateRightAfterAChoice();
    void laterSimulatesDrawNewCells_data();
    void laterSimulatesDrawNewCells();
    void noPathFoundRepeatsUntilAnotherChoice();
    void randomMovesOnlyThePieces();
    void noCellForRandomPieces_data();
    void noCellForRandomPieces();
    void modeSwitch();
    void fixedCellsOutsideASmallMaze();
    void repaintTimer();
    void eventsDuringASearch_data();
    void eventsDuringASearch();
};

void TestPath::simulateRightAfterAChoice()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    QTest::mouseClick(editor->btnSimulate(), Qt::LeftButton);

    // From the text's C at (1, 1) to its M at (1, 5): the top row is the way.
    const QHash<QString, QColor> cells = highlights();
    for (const char *key : {"2,1", "3,1", "4,1", "5,1"})
        QCOMPARE(cells.value(QLatin1String(key)), kRed);
    for (const char *key : {"1,2", "1,3", "2,3"})
        QCOMPARE(cells.value(QLatin1String(key)), kYellow);
    // Seven cells in all: four red on the path and three yellow searched cells, with the start
    // left out.
    QCOMPARE(cells.size(), 7);
    QVERIFY(!cells.contains(QStringLiteral("1,1")));  // the start keeps its colour
    // The cat takes one step along the path, from column 1 to column 2, while the mouse stays put.
    QCOMPARE(catOf(editor), (QPair<qint64, qint64>{1, 2}));
    QCOMPARE(mouseOf(editor), (QPair<qint64, qint64>{1, 5}));
    // A search that found a path leaves newMaze false; a failed one leaves it true, as
    // noPathFoundRepeatsUntilAnotherChoice checks.
    QVERIFY(!editor->newMaze());
    QVERIFY(bench.platform.messages.texts.isEmpty());
}

void TestPath::laterSimulatesDrawNewCells_data()
{
    // keptFromTheFirst lists the first search's cells that must survive the second; highlighted is
    // the expected total afterwards.
    QTest::addColumn<playtest::Level>("level");
    QTest::addColumn<QStringList>("keptFromTheFirst");
    QTest::addColumn<int>("highlighted");
    // The first search reaches the mouse with a node still queued: the next
    // one starts afresh from the stored level, highlights cleared.
    QTest::newRow("nodes were left") << editortest::loopLevel() << QStringList{} << 2;
    // In a corridor the queue is empty when the mouse is found: the next
    // search adds to the old highlights.
    QTest::newRow("no node was left") << editortest::corridorLevel() << QStringList{"3,3", "4,3", "5,3"} << 4;
}

void TestPath::laterSimulatesDrawNewCells()
{
    QFETCH(playtest::Level, level);
    QFETCH(QStringList, keptFromTheFirst);
    QFETCH(int, highlighted);

    EditorBench bench({level});
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    // The first search after the choice runs on the board as chosen.
    editor->btnSimulate_Pressed();
    // Edits since the choice are not on a rebuilt board.
    editor->txtLevel()->setText(editortest::textOf(level.rows).replace(QStringLiteral("#C"), QStringLiteral("C.")));

    // Random cells: the first accepted cell for the cat, the next for the mouse.
    editor->btnSimulate_Pressed();
    QCOMPARE(catOf(editor), (QPair<qint64, qint64>{3, 2}));  // one step on from (3, 1)
    // Both pieces end on (3, 2), because the cat's single step lands it on the mouse's cell.
    QCOMPARE(mouseOf(editor), (QPair<qint64, qint64>{3, 2}));
    const QHash<QString, QColor> cells = highlights();
    // Key "2,3" is column 2, row 3, which is the cell (3, 2) the cat stepped onto.
    QCOMPARE(cells.value(QStringLiteral("2,3")), kRed);
    for (const QString &key : keptFromTheFirst)
        QVERIFY2(cells.contains(key), qPrintable(key));
    // Two in the loop case, where the old marks were cleared; four in the corridor, three kept
    // plus the new red cell.
    QCOMPARE(cells.size(), highlighted);
    QVERIFY(editor->game()->aMaze->at(1, 0));  // the stored wall, not the edit
}

void TestPath::noPathFoundRepeatsUntilAnotherChoice()
{
    EditorBench bench({editortest::walledInLevel(), editortest::loopLevel()});
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    editor->btnSimulate_Pressed();
    // One message is recorded per failed search, and none for successful ones.
    QCOMPARE(bench.platform.messages.texts, QStringList{QStringLiteral("No path found")});
    // The region the cat can reach stays yellow; the board keeps its cells.
    const QHash<QString, QColor> cells = highlights();
    // The three yellow cells, with the start (1, 1) excluded, are the closed region around the
    // cat.
    QCOMPARE(cells.size(), 3);
    for (const char *key : {"2,1", "1,2", "2,2"})
        QCOMPARE(cells.value(QLatin1String(key)), kYellow);
    QCOMPARE(catOf(editor), (QPair<qint64, qint64>{1, 1}));
    // newMaze stays true after a failure, so the next Simulate searches the same board again
    // instead of moving on.
    QVERIFY(editor->newMaze());
    QVERIFY(editor->btnSimulate()->isEnabled());
    QVERIFY(!editor->isSearching());

    // The same board again, the same answer.
    QTest::mouseClick(editor->btnSimulate(), Qt::LeftButton);
    // A second identical failure adds a second message, and the cat still does not move.
    QCOMPARE(bench.platform.messages.texts.size(), 2);
    QCOMPARE(catOf(editor), (QPair<qint64, qint64>{1, 1}));

    // Another choice ends it.
    EditorBench::choose(editor, 1);
    editor->btnSimulate_Pressed();
    QCOMPARE(bench.platform.messages.texts.size(), 2);
    QCOMPARE(catOf(editor), (QPair<qint64, qint64>{1, 2}));
}

void TestPath::randomMovesOnlyThePieces()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    const QString text = editor->txtLevel()->text();
    const BoolGrid walls = *editor->game()->aMaze;
    // The cat may start on (3, 1) to (3, 5); the mouse on those but the cat's.
    bench.platform.random.integers = {2, 1};
    QTest::mouseClick(editor->btnRandom(), Qt::LeftButton);
    QCOMPARE(catOf(editor), (QPair<qint64, qint64>{3, 3}));
    QCOMPARE(mouseOf(editor), (QPair<qint64, qint64>{3, 2}));
    // Walls and the level text are untouched; only the two pieces moved.
    QCOMPARE(*editor->game()->aMaze, walls);
    QCOMPARE(editor->txtLevel()->text(), text);
    QCOMPARE(editor->lblStatus()->text(), QStringLiteral("xxxxxxxxxx"));
}

void TestPath::noCellForRandomPieces_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    // Sizes typed into the columns and rows fields, each leaving no usable cell for both pieces.
    QTest::newRow("two columns") << "2" << "23";
    QTest::newRow("one row") << "31" << "1";
    QTest::newRow("one open cell") << "3" << "5";
}

void TestPath::noCellForRandomPieces()
{
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    EditorBench bench;
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    editor->txtColunas()->setText(columns);
    editor->txtLinhas()->setText(rows);
    // Builds a new maze of the typed size, replacing the chosen level's board.
    editor->btnGerar_Pressed();
    QVERIFY(editor->game());
    const auto cat = catOf(editor);
    const auto mouse = mouseOf(editor);

    editor->btnRandom_Pressed();
    // With no free cell, Random reports noFreeCellText and leaves the mouse where it was.
    QCOMPARE(editor->lblStatus()->text(), wdwEditor::noFreeCellText());
    QCOMPARE(mouseOf(editor), mouse);
    // In the single open cell case the cat's cell is not compared, only the mouse's.
    if (columns != QLatin1String("3"))
        QCOMPARE(catOf(editor), cat);

    // Simulate draws random cells too, and the editor stays usable.
    editor->btnSimulate_Pressed();
    QVERIFY(!editor->isSearching());
    QVERIFY(editor->btnSimulate()->isEnabled());
    // A valid level typed afterwards is taken up by Random, whose board then has five rows.
    editor->txtLevel()->setText(editortest::textOf(editortest::loopLevel().rows));
    editor->btnRandom_Pressed();
    QVERIFY(editor->game()->aMaze->rows() == 5);
}

void TestPath::modeSwitch()
{
    EditorBench bench({editortest::openLevel()});
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    editor->btnSimulate_Pressed();
    QVERIFY(!highlights().isEmpty());
    SegmentedControl *mode = editor->sBtnEdit();

    // Each click on this spot toggles the mode: first to view mode, later back to edit mode.
    QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(!editor->editMode());
    QCOMPARE(mode->caption(0), QStringLiteral("View Mode"));
    // Leaving edit mode empties the highlight map but keeps it set.
    QVERIFY(globals::highlightedCells && globals::highlightedCells->isEmpty());
    // View mode puts the pieces on fixed cells: the mouse at (11, 1) and the cat at (11, 29).
    QCOMPARE(mouseOf(editor), (QPair<qint64, qint64>{11, 1}));
    QCOMPARE(catOf(editor), (QPair<qint64, qint64>{11, 29}));

    editor->btnSimulate_Pressed();
    QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(editor->editMode());
    QCOMPARE(mode->caption(0), QStringLiteral("Edit Mode"));
    // Switching back to edit mode clears the marks of the view-mode search, and the cat stays on
    // its fixed cell.
    QVERIFY(highlights().isEmpty());
    QCOMPARE(catOf(editor), (QPair<qint64, qint64>{11, 29}));
}

void TestPath::fixedCellsOutsideASmallMaze()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    EditorBench::choose(editor, 0);
    // Switches to view mode the way the control does: deselect segment 0, then run the press
    // handler.
    editor->sBtnEdit()->setSelected(0, false);
    editor->sBtnEdit_Pressed(0);
    // The fixed cat cell (11, 29) lies outside this default small maze.
    QCOMPARE(catOf(editor), (QPair<qint64, qint64>{11, 29}));
    // Still the first search after the choice: the board as it stands.
    editor->btnSimulate_Pressed();
    // With the pieces off the board the search finds no path and marks nothing, and Simulate is
    // enabled again.
    QCOMPARE(bench.platform.messages.texts, QStringList{QStringLiteral("No path found")});
    QVERIFY(highlights().isEmpty());
    QVERIFY(editor->btnSimulate()->isEnabled());
}

void TestPath::repaintTimer()
{
    EditorBench bench;
    wdwEditor *editor = bench.open();
    // Waits for the window to show and drains pending events so that earlier paints are not
    // counted.
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QCoreApplication::processEvents();
    PaintCounter counter;
    editor->myCanvas()->installEventFilter(&counter);
    // Firing the timer only schedules a repaint; the paint arrives through the event loop, which
    // QTRY_COMPARE spins.
    editor->hunterTimer()->fire();
    QCOMPARE(counter.paints, 0);  // deferred
    QTRY_COMPARE(counter.paints, 1);
}

void TestPath::eventsDuringASearch_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("Simulate again") << "simulate";
    QTest::newRow("close the window") << "close";
    QTest::newRow("Play") << "play";
    QTest::newRow("type a new level") << "text";
    QTest::newRow("switch the mode") << "mode";
    QTest::newRow("choose another level") << "choose";
}

void TestPath::eventsDuringASearch()
{
    QFETCH(QString, event);
    EditorBench bench({editortest::openLevel(), editortest::loopLevel()});
    wdwEditor *editor = bench.open();
    // QPointer turns null if the editor is deleted, which the close and play cases expect.
    QPointer<wdwEditor> alive(editor);
    EditorBench::choose(editor, 0);
    // Makes the clock's pauses inside a search process real events, so the queued lambda runs
    // mid-search.
    bench.platform.clock.processRealEvents = true;

    bool ran = false;
    int pumpsAtClose = 0;
    qsizetype highlightsAtClose = 0;
    // A zero-delay timer can only fire once events are processed, which here happens at the first
    // pause of the search started below.
    QTimer::singleShot(0, editor, [&] {
        ran = true;
        QVERIFY(editor->isSearching());
        // Every control that could start or replace a search is disabled, and the text is
        // read-only while the search runs.
        for (QWidget *control : {static_cast<QWidget *>(editor->btnSimulate()), static_cast<QWidget *>(editor->btnRandom()),
                                 static_cast<QWidget *>(editor->sBtnEdit()), static_cast<QWidget *>(editor->lbxLevels()),
                                 static_cast<QWidget *>(editor->btnJogar()), static_cast<QWidget *>(editor->btnGerar()),
                                 static_cast<QWidget *>(editor->btnGenerateNewMaze())})
            QVERIFY(!control->isEnabled());
        QVERIFY(editor->txtLevel()->isReadOnly());
        if (event == QLatin1String("simulate")) {
            const int pumps = bench.platform.clock.pumps;
            editor->btnSimulate_Pressed();
            QCOMPARE(bench.platform.clock.pumps, pumps);  // no second search ran
        } else if (event == QLatin1String("close")) {
            editor->close();
            QVERIFY(!editor->isVisible());
            // Recorded so the checks after the search can show it made no further pauses or marks
            // once closed.
            pumpsAtClose = bench.platform.clock.pumps;
            highlightsAtClose = highlights().size();
        } else if (event == QLatin1String("play")) {
            editor->btnJogar_Pressed();
        } else if (event == QLatin1String("text")) {
            editor->txtLevel()->setText(editortest::textOf(editortest::loopLevel().rows));
        } else if (event == QLatin1String("mode")) {
            editor->sBtnEdit()->setSelected(0, false);
            editor->sBtnEdit_Pressed(0);
        } else if (event == QLatin1String("choose")) {
            EditorBench::choose(editor, 1);
        }
    });
    // Returns only after the search ends; ran confirms the lambda fired during it.
    editor->btnSimulate_Pressed();
    QVERIFY(ran);
    editortest::settle();
    // No case shows a message, including "No path found".
    QVERIFY(bench.platform.messages.texts.isEmpty());

    // Closing or playing destroys the editor and clears its open flags; only play leaves a game
    // window open.
    if (event == QLatin1String("close") || event == QLatin1String("play")) {
        QVERIFY(!alive);
        QVERIFY(!wdwEditor::openWindow());
        QVERIFY(!globals::wdwEditorIsOpen);
        QCOMPARE(wdwGame::openWindow() != nullptr, event == QLatin1String("play"));
        if (event == QLatin1String("close")) {
            // The rest of the search ran without pauses and marked nothing.
            QCOMPARE(bench.platform.clock.pumps, pumpsAtClose);
            QCOMPARE(highlights().size(), highlightsAtClose);
        }
        return;
    }
    // In the other cases the editor survives with its search over and its controls unlocked again.
    QVERIFY(alive);
    QVERIFY(!editor->isSearching());
    QVERIFY(!editor->txtLevel()->isReadOnly());
    QVERIFY(editor->btnSimulate()->isEnabled());
    QVERIFY(editor->sBtnEdit()->isEnabled());
    QVERIFY(editor->lbxLevels()->isEnabled());
    if (event == QLatin1String("simulate")) {
        // The one search's step: from (11, 29) towards (11, 1).
        QCOMPARE(catOf(editor), (QPair<qint64, qint64>{11, 28}));
        QVERIFY(!editor->newMaze());
    } else {
        // The board that replaced the searched one stands; the search's step
        // is dropped.
        const QPair<qint64, qint64> expected = event == QLatin1String("mode") ? QPair<qint64, qint64>{11, 29}
                                                                               : QPair<qint64, qint64>{1, 1};
        // The mode switch gives view mode's fixed cat cell (11, 29); new text or choosing level 1
        // gives the start (1, 1).
        QCOMPARE(catOf(editor), expected);
        QVERIFY(editor->newMaze());
    }
}

// Generates main(), which runs every slot of TestPath under an application object.
QTEST_MAIN(TestPath)
#include "test_devtools_path.moc"
