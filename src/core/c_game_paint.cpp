// The board's painting: wall lines, snacks, the score header and the editor
// and preview drawings.

#include "core/c_game.h"
#include "core/editor_paint.h"
#include "core/header_paint.h"
#include "core/surface.h"

// Appends the wall lines built from the maze and the current globals::gameMazeRows and
// globals::gameMazeColumns to the walls already held. Nothing is cleared first, so a second call
// adds the same lines again.
void c_game::addLineWalls()
{
    // With no maze, aWalls is left exactly as it was.
    if (!aMaze)
        return;
    const std::vector<c_wall> lines =
        wallLinesOf(*aMaze, globals::gameMazeRows, globals::gameMazeColumns);
    aWalls.insert(aWalls.end(), lines.begin(), lines.end());
}

void c_game::paintWalls(Surface &g) const
{
    // Walls are drawn in the order they were stored, so a later wall paints over an earlier one
    // where they overlap.
    for (const c_wall &wall : aWalls)
        wall.drawLine(g);
}

void c_game::paintSnacks(Surface &g) const
{
    for (const c_snack &snack : aSnacks)
        snack.draw(g);
}

void c_game::paintScore(Surface &g) const
{
    scoreheader::paintScore(g);
}

void c_game::paintMiceLifes(Surface &g) const
{
    scoreheader::paintMiceLifes(g);
}

void c_game::paintLevelText(Surface &g, qint64 level) const
{
    scoreheader::paintLevelText(g, level);
}

void c_game::paintPaw(Surface &g)
{
    // Unlike the other header methods, this one passes the board's own paw picture and position on
    // to scoreheader.
    scoreheader::paintPaw(g, myPaw, myPawX, myPawY);
}

void c_game::generateNumbers(Surface &g, qint64 x, qint64 y, qint64 value) const
{
    scoreheader::generateNumbers(g, x, y, value);
}

void c_game::generateMiceLifes(Surface &g, qint64 x, qint64 y, qint64 mice) const
{
    scoreheader::generateMiceLifes(g, x, y, mice);
}

// x is passed by reference, so scoreheader can move the caller's x past the drawn lives.
void c_game::drawMouseLifes(Surface &g, qint64 &x, qint64 y) const
{
    scoreheader::drawMouseLifes(g, x, y);
}

void c_game::paintScoreText(Surface &g) const
{
    scoreheader::paintScoreText(g);
}

void c_game::paintScoreValue(Surface &g) const
{
    scoreheader::paintScoreValue(g);
}

void c_game::paintMiceText(Surface &g) const
{
    scoreheader::paintMiceText(g);
}

void c_game::paintMiceValue(Surface &g) const
{
    scoreheader::paintMiceValue(g);
}

void c_game::paintDebug(Surface &g, qint64 x, qint64 y, const QString &text) const
{
    scoreheader::paintDebug(g, x, y, text);
}

void c_game::PrintLabMazeEditor(Surface &g, bool lines)
{
    // true selects the line editor, which updates aWalls; false selects the square editor, which
    // only paints.
    if (lines)
        PrintLineLabMazeEditor(g);
    else
        PrintSquareLabMazeEditor(g);
}

void c_game::PrintLineLabMazeEditor(Surface &g)
{
    // In the line editor, having no maze also empties aWalls, so no wall lines from an earlier
    // maze stay behind to be painted.
    if (!aMaze) {
        aWalls.clear();
        return;
    }
    // aWalls is handed over writable, so this call can change the board's wall list as well as
    // paint.
    editorpaint::PrintLineLabMazeEditor(g, *aMaze, aWalls);
}

void c_game::PrintSquareLabMazeEditor(Surface &g) const
{
    if (!aMaze)
        return;
    // The editor's cat and mouse cells are passed so the square view can draw both pieces on the
    // maze.
    editorpaint::PrintSquareLabMazeEditor(g, *aMaze, catRowMazeEditor, catColumnMazeEditor,
                                          mouseRowMazeEditor, mouseColumnMazeEditor);
}

void c_game::checkSingleHash() const
{
    if (aMaze)
        editorpaint::checkSingleHash(*aMaze);
}

bool c_game::mazeIsValid() const
{
    // The answer comes from editorpaint alone; the board's maze is not passed in.
    return editorpaint::mazeIsValid();
}
