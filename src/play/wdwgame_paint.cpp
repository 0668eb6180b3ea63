// The play window's frames: the top canvas (pieces, snacks, header values or
// the whole frame in one-canvas mode, the level box or the paw, the search
// overlay of developer builds) and the lower canvas (walls and header texts),
// and the fingerprint that tells the repaint tick whether a frame changed.

#include "play/wdwgame.h"

#include "core/c_game.h"
#include "core/globals.h"
#include "core/surface.h"
#include "platform/developer.h"

std::optional<size_t> wdwGame::frameFingerprint()
{
    // The search overlay is drawn on one frame only: never paint it twice.
    if (!m_canvas || (developerBuild && globals::highlightedCells))
        return std::nullopt;
    FrameFingerprint frame(m_canvas->width(), m_canvas->height());
    myCanvas_Paint(frame);
    return frame.value();
}

void wdwGame::myCanvas_Paint(Surface &g)
{
    if (!globals::gameHasLevels || !m_game)
        return;
    const std::shared_ptr<c_game> board = m_game;
    if (!globals::useLayers) {
        g.setColor(globals::gameBackgroudColor);
        g.fillRect(0, 0, g.width(), g.height());
        board->paintWalls(g);
        board->paintScore(g);
        board->paintMiceLifes(g);
    } else {
        board->paintScoreValue(g);
        board->paintMiceValue(g);
    }
    board->paintSnacks(g);
    if (board->myCat)
        board->myCat->draw(g);
    if (board->myMouse && globals::gameMices > 0)
        board->myMouse->draw(g);
    if ((vanishEffect || showEffect) && board->myMouse)
        board->myMouse->drawMagicEffect(g);
    if (m_hunterTimer.runMode() == platform::GameTimer::RunMode::Off || globals::gamePaused)
        board->paintLevelText(g, globals::gameLevel);
    else if (globals::showPaw)
        board->paintPaw(g);
    if (developerBuild)
        paintSearchOverlay(g);
}

void wdwGame::paintSearchOverlay(Surface &g)
{
    if (!globals::highlightedCells)
        return;
    const qint64 tile = globals::gameTileSize;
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
    globals::highlightedCells.reset();
}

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
