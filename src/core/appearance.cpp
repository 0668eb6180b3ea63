#include "core/appearance.h"

#include "core/globals.h"

#include <QColor>

namespace globals {

void setupGameAppearance(QObject *canvas)
{
    Q_UNUSED(canvas);
    gameSnackSize = qint64(double(gameTileSize) / 4);
    gameWallWidth = qint64(double(gameTileSize) / 8);
    gameCanvasWidth = gameWallWidth + gameTileSize * (gameMazeColumns - 1);
    gameCanvasHeight = gameWallWidth + gameTileSize * (gameMazeRows - 1);

    if (appearance == QLatin1String("original")) {
        gameWallColor = QColor(0xE5, 0xE5, 0xE5);
        gameSnackColor = QColor(0xE5, 0xE5, 0xE5);
        gameHeaderTextColor = QColor(0xE5, 0xE5, 0xE5);
    } else if (appearance == QLatin1String("modern") || appearance == QLatin1String("custom")) {
        gameWallColor = QColor(0x00, 0x00, 0xFF);
        gameSnackColor = QColor(0xFF, 0xD7, 0x00);
        gameHeaderTextColor = QColor(0xFF, 0xD7, 0x00);
    }
}

} // namespace globals
