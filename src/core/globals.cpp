/*
 * Converts directions into grid steps and restores the shared state declared in globals.h.
 * resetGameParameters restores only the per-game subset. resetToDefaults assigns every listed
 * global the same value as its initializer in the header. A global added to the header is restored
 * only if it is also assigned here.
 */
#include "core/globals.h"

namespace globals {

qint64 directionGetRow(eMazeDirection direction)
{
    // none, and any other value, falls to the default offset of 0.
    switch (direction) {
    case eMazeDirection::up:
        return -1;
    case eMazeDirection::down:
        return 1;
    default:
        return 0;
    }
}

qint64 directionGetColumn(eMazeDirection direction)
{
    switch (direction) {
    case eMazeDirection::right:
        return 1;
    case eMazeDirection::left:
        return -1;
    default:
        return 0;
    }
}

std::vector<eMazeDirection> getAllDirections()
{
    // Each call returns a fresh vector in the order up, right, down, left.
    return {eMazeDirection::up, eMazeDirection::right, eMazeDirection::down, eMazeDirection::left};
}

void resetGameParameters()
{
    // The level limit, the difficulty, the step periods other than the mouse's, and the countdown
    // are left as they are.
    gamePaused = false;
    catEatedMouse = false;
    gameMiceSpeed = 100;
    gameScore = 0;
    gameLevel = 1;
    gameMices = 3;
}

void resetToDefaults()
{
    gameLevel = 1;
    gameLastLevel = 0;
    gameLevelLimit = 31;
    gameHasLevels = true;
    levelLoaded = false;
    noMoreLevels = false;
    loadFromFile = false;

    gameScore = 0;
    gameScoreIncrement = 1;
    gameMices = 3;

    gameMiceSpeed = 100;
    hunterSpeed = 300;
    hunterTimerPeriod = 0;
    difficulty.clear();

    gamePaused = false;
    catEatedMouse = false;
    pauseCountdown = 0;
    newLevelCountDown = false;
    pauseHunter = false;
    gameStarted = false;
    showPaw = false;
    activated = false;

    wdwGameIsOpen = false;
    wdwEditorIsOpen = false;
    wdwTitle.clear();

    kUp = kRight = kDown = kLeft = 0;
    acceptDiagonals = false;
    singlePlayer = true;

    gameMazeRows = 0;
    gameMazeColumns = 0;
    newMouseBornRow = newMouseBornColumn = -1;
    newCatBornRow = newCatBornColumn = -1;
    portalUp = portalDown = portalLeft = portalRight = 0;
    gameTotalLevelSpace = 0;
    gameStartLevelPosition = 0;
    // The grids are replaced by default-constructed ones.
    aSnack = BoolGrid();
    aSingleHash = BoolGrid();

    appearance.clear();
    // The tile size, wall width, editor cell size and colours below match the header's
    // initializers.
    gameTileSize = 20;
    gameSnackSize = 0;
    gameWallWidth = 4;
    gameCanvasWidth = 0;
    gameCanvasHeight = 0;
    mazeEditorCellSize = 20;
    gameBackgroudColor = QColor(0x00, 0x00, 0x00);
    gameCatColor = QColor(0xFF, 0xD7, 0x00);
    gameMouseColor = QColor(0x00, 0x00, 0x00);
    gameWallColor = QColor(0x00, 0x00, 0xFF);
    gameSnackColor = QColor(0x00, 0x00, 0x00);
    gameHeaderTextColor = QColor(0xE5, 0xE5, 0xE5);
    useLayers = false;

    magicEffectFrames.clear();
    magicEffectFrameIndex = 0;

    // All four optionals become empty, which is the nil state.
    mouseState.reset();
    catState.reset();
    snackState.reset();
    highlightedCells.reset();
}

} // namespace globals
