// The play window's frames: the top canvas (pieces, snacks, header values or
// the whole frame in one-canvas mode, the level box or the paw, the search
// overlay of developer builds) and the lower canvas (walls and header texts),
// and the record of what the top canvas shows, from which a repaint asks for
// just the parts of the frame that changed.

#include "play/wdwgame.h"

#include "core/c_game.h"
#include "core/footprint.h"
#include "core/globals.h"
#include "core/surface.h"
#include "platform/developer.h"

#include <QRegion>

// Paints every part of the frame in FramePart order, 0 to kFrameParts - 1, so a later part lands
// over an earlier one. Nothing is drawn without levels or a board.
void wdwGame::myCanvas_Paint(Surface &g)
{
    if (!globals::gameHasLevels || !m_game)
        return;
    // The local shared_ptr keeps the board alive for the whole paint, even if m_game is replaced
    // while it runs.
    const std::shared_ptr<c_game> board = m_game;
    for (int part = 0; part < kFrameParts; ++part)
        paintPart(FramePart(part), g, *board);
}

// Also run on a FootprintSurface by footprintOf to measure the pixels a part covers. Whatever a
// case draws here is exactly what a partial repaint will clear and redraw.
void wdwGame::paintPart(FramePart part, Surface &g, c_game &board)
{
    switch (part) {
    // In two-layer mode this part draws nothing, and the lower canvas paints the background and
    // walls in myCanvas_layer0_Paint.
    case FramePart::base:
        // One-canvas mode; in two-layer mode the lower canvas carries these.
        if (!globals::useLayers) {
            g.setColor(globals::gameBackgroudColor);
            g.fillRect(0, 0, g.width(), g.height());
            board.paintWalls(g);
        }
        break;
    // With layers, only the value is drawn here, because the lower canvas already holds the header
    // text.
    case FramePart::score:
        if (globals::useLayers)
            board.paintScoreValue(g);
        else
            board.paintScore(g);
        break;
    case FramePart::mice:
        if (globals::useLayers)
            board.paintMiceValue(g);
        else
            board.paintMiceLifes(g);
        break;
    case FramePart::snacks:
        board.paintSnacks(g);
        break;
    case FramePart::cat:
        if (board.myCat)
            board.myCat->draw(g);
        break;
    case FramePart::mouse:
        // With no mice left, the mouse is not drawn, and frameRecord marks it as not shown for the
        // same reason.
        if (board.myMouse && globals::gameMices > 0)
            board.myMouse->draw(g);
        break;
    case FramePart::effect:
        if ((vanishEffect || showEffect) && board.myMouse)
            board.myMouse->drawMagicEffect(g);
        break;
    // This condition must match the one in frameRecord. The level box shows while the cat waits
    // for its first key or the game is paused; otherwise the paw shows if enabled.
    case FramePart::levelBox:
        if (m_hunterTimer.runMode() == platform::GameTimer::RunMode::Off || globals::gamePaused)
            board.paintLevelText(g, globals::gameLevel);
        else if (globals::showPaw)
            board.paintPaw(g);
        break;
    case FramePart::overlay:
        if (developerBuild)
            paintSearchOverlay(g);
        break;
    }
}

// ---- What changed ----------------------------------------------------------------

FrameRecord wdwGame::frameRecord() const
{
    // The whole part collects everything whose change forces a full repaint. The other fields
    // track the parts that are repainted on their own.
    FrameRecord record;
    FrameRecord::Whole &whole = record.whole;
    // The raw pointer is compared only as an identity, so a different board object counts as a
    // change to the whole.
    whole.board = m_game.get();
    whole.drawn = globals::gameHasLevels && m_game;
    whole.layers = globals::useLayers;
    whole.overlay = developerBuild && globals::highlightedCells.has_value();
    whole.canvasWidth = m_canvas ? m_canvas->width() : 0;
    whole.canvasHeight = m_canvas ? m_canvas->height() : 0;
    whole.tile = globals::gameTileSize;
    whole.wallWidth = globals::gameWallWidth;
    whole.snackSize = globals::gameSnackSize;
    whole.mazeRows = globals::gameMazeRows;
    whole.mazeColumns = globals::gameMazeColumns;
    whole.layout[0] = globals::gameStartLevelPosition;
    whole.layout[1] = globals::gameTotalLevelSpace;
    whole.portals[0] = globals::portalUp;
    whole.portals[1] = globals::portalDown;
    whole.portals[2] = globals::portalLeft;
    whole.portals[3] = globals::portalRight;
    whole.appearance = globals::appearance;
    whole.colours[0] = globals::gameBackgroudColor.rgba();
    whole.colours[1] = globals::gameWallColor.rgba();
    whole.colours[2] = globals::gameSnackColor.rgba();
    whole.colours[3] = globals::gameHeaderTextColor.rgba();
    // Without a board, the per-part fields keep their default values.
    if (!m_game)
        return record;
    const c_game &board = *m_game;
    whole.walls = board.aWalls.size();
    record.score = globals::gameScore;
    record.mice = globals::gameMices;
    record.snacks = board.aSnacks.size();
    if (board.myCat)
        record.cat = {true, board.myCat->row, board.myCat->column, board.myCat->orientation};
    if (board.myMouse) {
        const c_mouse &mouse = *board.myMouse;
        record.mouse = {globals::gameMices > 0, mouse.row, mouse.column, mouse.orientation};
        if (vanishEffect || showEffect) {
            const qint64 index = globals::magicEffectFrameIndex;
            // An index outside the frame list records 0 as the picture key.
            const bool inRange = index >= 0 && index < globals::magicEffectFrames.size();
            record.effect = {true, mouse.magicEffectRow, mouse.magicEffectColumn,
                             inRange ? globals::magicEffectFrames.at(index).cacheKey() : 0};
        }
    }
    if (m_hunterTimer.runMode() == platform::GameTimer::RunMode::Off || globals::gamePaused) {
        record.levelBox = FrameRecord::LevelBox::level;
        record.level = globals::gameLevel;
    } else if (globals::showPaw) {
        record.levelBox = FrameRecord::LevelBox::paw;
    }
    return record;
}

// Returns the bounds the part would paint now on a canvas-sized footprint surface. The overlay and
// a missing board or canvas give an empty rect.
QRect wdwGame::footprintOf(FramePart part)
{
    if (!globals::gameHasLevels || !m_game || !m_canvas || part == FramePart::overlay)
        return QRect();
    FootprintSurface footprint(m_canvas->width(), m_canvas->height());
    paintPart(part, footprint, *m_game);
    return footprint.bounds();
}

namespace {
// The parts whose footprints are kept: those that change on their own.
constexpr FramePart kTrackedParts[] = {FramePart::score, FramePart::mice,   FramePart::cat,
                                       FramePart::mouse, FramePart::effect, FramePart::levelBox};

bool sameSnack(const c_snack &a, const c_snack &b)
{
    return a.row == b.row && a.column == b.column && a.type == b.type && a.effect == b.effect
           && a.value == b.value;
}
} // namespace

// Runs when a paint covers the whole canvas and from requestWholeRepaint. The footprints and
// snacks it stores are the baseline that requestRepaint diffs against.
void wdwGame::rememberShown()
{
    m_shown = frameRecord();
    for (FramePart part : kTrackedParts)
        m_shownFootprints[std::size_t(part)] = footprintOf(part);
    if (m_game)
        m_shownSnacks = m_game->aSnacks;
    else
        m_shownSnacks.clear();
}

void wdwGame::requestWholeRepaint()
{
    if (!m_canvas)
        return;
    rememberShown();
    m_canvas->update();
}

// With no canvas, this returns true, so the game tick stays idle. Before anything was recorded it
// returns false, so the first tick paints. A frame with the overlay is never current.
bool wdwGame::frameIsCurrent() const
{
    if (!m_canvas)
        return true;
    if (!m_shown)
        return false;
    const FrameRecord now = frameRecord();
    return !now.whole.overlay && now == *m_shown;
}

// Compares the current record with the shown one, and the region it sends to update covers only
// the parts that differ.
void wdwGame::requestRepaint()
{
    if (!m_canvas)
        return;
    FrameRecord now = frameRecord();
    // A new board, look, size or canvas, and the search overlay (drawn on
    // one frame only, then gone again): everything.
    if (!m_shown || now.whole != m_shown->whole || now.whole.overlay) {
        requestWholeRepaint();
        return;
    }
    QRegion changed;
    const auto partChanged = [&](FramePart part, bool differs) {
        if (!differs)
            return;
        // The old footprint is added before it is replaced by the new one, so the region clears
        // where a piece was and draws where it is. A mouse moving from (3,4) to (3,5) repaints
        // both cells.
        QRect &footprint = m_shownFootprints[std::size_t(part)];
        changed += footprint;
        footprint = footprintOf(part);
        changed += footprint;
    };
    partChanged(FramePart::score, now.score != m_shown->score);
    partChanged(FramePart::mice, now.mice != m_shown->mice);
    partChanged(FramePart::cat, now.cat != m_shown->cat);
    partChanged(FramePart::mouse, now.mouse != m_shown->mouse);
    partChanged(FramePart::effect, now.effect != m_shown->effect);
    partChanged(FramePart::levelBox, now.levelBox != m_shown->levelBox || now.level != m_shown->level);
    // Walks both lists in order. With shown [A,B,C] and left [A,C], A matches, B fails against C
    // so its bounds are added, then C matches and next reaches 2. A snack in left that is not in
    // shown leaves next short of left.size().
    if (now.snacks != m_shown->snacks) {
        // Snacks are only ever eaten: the board's list is the one shown less
        // the eaten ones. Anything else repaints everything.
        const std::vector<c_snack> &left = m_game->aSnacks;
        FootprintSurface eaten(m_canvas->width(), m_canvas->height());
        std::size_t next = 0;
        for (const c_snack &snack : m_shownSnacks) {
            if (next < left.size() && sameSnack(snack, left[next])) {
                ++next;
                continue;
            }
            // The surface is reset before each eaten snack, so its bounds cover that snack alone.
            eaten.reset();
            snack.draw(eaten);
            changed += eaten.bounds();
        }
        if (next != left.size()) {
            requestWholeRepaint();
            return;
        }
        m_shownSnacks = left;
    }
    m_shown = std::move(now);
    if (!changed.isEmpty())
        m_canvas->update(changed);
}

// Each key reads "column,row", and a key with fewer than two comma-separated parts is skipped.
void wdwGame::paintSearchOverlay(Surface &g)
{
    if (!globals::highlightedCells)
        return;
    const qint64 tile = globals::gameTileSize;
    // With wall width 2 and snack size 4, the offset is 4*2 - 4/2 = 6. On 16-pixel tiles, column 3
    // and row 2 then give an 11-by-11 square at (54, 38).
    const qint64 offset = qint64(4.0 * double(globals::gameWallWidth) - double(globals::gameSnackSize) / 2.0);
    const QHash<QString, QColor> cells = *globals::highlightedCells;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char(','));
        if (parts.size() < 2)
            continue;
        const qint64 column = parts.at(0).toLongLong();
        const qint64 row = parts.at(1).toLongLong();
        g.setColor(it.value());
        g.fillRect(double(column * tile + offset), double(row * tile + offset), 11, 11);
    }
    // Clearing the cells makes the overlay last one frame. The next requestRepaint sees the
    // overlay gone from the whole record and repaints everything, which removes it.
    globals::highlightedCells.reset();
}

// The lower canvas is painted only in two-layer mode: the background, the walls and the header
// labels, whose values the top canvas draws.
void wdwGame::myCanvas_layer0_Paint(Surface &g)
{
    if (!globals::useLayers || !globals::gameHasLevels || !m_game)
        return;
    g.setColor(globals::gameBackgroudColor);
    g.fillRect(0, 0, g.width(), g.height());
    m_game->paintWalls(g);
    m_game->paintScoreText(g);
    m_game->paintMiceText(g);
}
