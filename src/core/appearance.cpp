/*
 * Derives the play field's sizes from the tile size and the maze grid, then picks the wall, snack
 * and header colours by look. The canvas argument is ignored.
 */
#include "core/appearance.h"

#include "core/choices.h"
#include "core/globals.h"

#include <QColor>

namespace globals {

void setupGameAppearance(QObject *canvas)
{
    Q_UNUSED(canvas);
    // Both sizes are truncated. A tile of 24 gives snacks of 6 and walls of 3, and with 30 columns
    // the canvas is 3 + 24 * 29 = 699 wide.
    gameSnackSize = qint64(double(gameTileSize) / 4);
    gameWallWidth = qint64(double(gameTileSize) / 8);
    gameCanvasWidth = gameWallWidth + gameTileSize * (gameMazeColumns - 1);
    gameCanvasHeight = gameWallWidth + gameTileSize * (gameMazeRows - 1);

    if (choices::isOriginal(appearance)) {
        gameWallColor = QColor(0xE5, 0xE5, 0xE5);
        gameSnackColor = QColor(0xE5, 0xE5, 0xE5);
        gameHeaderTextColor = QColor(0xE5, 0xE5, 0xE5);
    } else if (choices::hasModernPictures(appearance)) {
        gameWallColor = QColor(0x00, 0x00, 0xFF);
        gameSnackColor = QColor(0xFF, 0xD7, 0x00);
        gameHeaderTextColor = QColor(0xFF, 0xD7, 0x00);
    }
}

} // namespace globals
