/*
 * Defines the maze editor's test fixtures: four small mazes as play-test levels, and an
 * EditorBench that resets the path search storage when it is made and again when it goes. On
 * teardown it closes any open editor, lets deferred deletions run, and clears the Shift probe, so
 * one test's state does not reach the next. The free helpers turn a cell into the pixel at its
 * centre, join rows with the platform line end, list the cells where two grids differ, and flush
 * pending deletions.
 */
#include "devtools/support/editorbench.h"

#include "core/globals.h"
#include "core/pathsearch.h"
#include "devtools/mazegenerator.h"
#include "devtools/wdweditor.h"
#include "platform/lineend.h"
#include "platform/modifierkeys.h"

#include <QCoreApplication>
#include <QTreeWidget>

namespace editortest {

playtest::Level loopLevel()
{
    return {{
        QStringLiteral("#######"),
        QStringLiteral("#C...M#"),
        QStringLiteral("#.###.#"),
        QStringLiteral("#.....#"),
        QStringLiteral("#######"),
    }};
}

playtest::Level corridorLevel()
{
    return {{
        QStringLiteral("#######"),
        QStringLiteral("#######"),
        QStringLiteral("#######"),
        QStringLiteral("#C...M#"),
        QStringLiteral("#######"),
    }};
}

playtest::Level walledInLevel()
{
    return {{
        QStringLiteral("#######"),
        QStringLiteral("#C.#M.#"),
        QStringLiteral("#..#..#"),
        QStringLiteral("#######"),
    }};
}

playtest::Level openLevel()
{
    // blankMaze gives text joined by platform line ends, so splitting on the same string yields
    // the rows.
    return {mazeeditor::blankMaze(31, 23).split(platform::lineEnd())};
}

EditorBench::EditorBench(const QList<playtest::Level> &levels) : PlayBench(levels)
{
    catAlgorithmFrom2020Opt::resetSearchStorage();
}

EditorBench::~EditorBench()
{
    if (wdwEditor *editor = wdwEditor::openWindow())
        editor->close();
    // Lets the closed editor be deleted before the search storage is reset.
    settle();
    platform::setShiftKeyProbe({});
    catAlgorithmFrom2020Opt::resetSearchStorage();
}

wdwEditor *EditorBench::open()
{
    wdwEditor *editor = wdwEditor::instance();
    editor->show();
    return editor;
}

void EditorBench::choose(wdwEditor *editor, int row)
{
    editor->lbxLevels()->setCurrentItem(editor->lbxLevels()->topLevelItem(row));
}

QPoint cellPoint(int row, int column)
{
    const int side = int(globals::mazeEditorCellSize);
    // For example, at cell size 20, row 2 and column 3 give the pixel (70, 50).
    return QPoint(column * side + side / 2, row * side + side / 2);
}

QString textOf(const QStringList &rows)
{
    return rows.join(platform::lineEnd());
}

QSet<QPair<int, int>> changedCells(const BoolGrid &before, const BoolGrid &after)
{
    QSet<QPair<int, int>> cells;
    // Loops over the larger of the two sizes, so grids of different shapes are compared over both.
    for (int r = 0; r < std::max(before.rows(), after.rows()); ++r)
        for (int c = 0; c < std::max(before.columns(), after.columns()); ++c)
            if (before.at(r, c) != after.at(r, c))
                cells.insert({r, c});
    return cells;
}

void settle()
{
    // A null receiver delivers pending deletions for every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace editortest
