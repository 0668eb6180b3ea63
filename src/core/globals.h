#pragma once

// The game's shared state and settings: one process-wide set of values that
// every part of the game reads and writes directly. The defaults are in place
// before main() runs; resetToDefaults() puts them back (tests).

#include "core/grid.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace globals {

// ---- Level and progress -----------------------------------------------------
inline qint64 gameLevel = 1;          // level being played, from 1
inline qint64 gameLastLevel = 0;      // number of levels in the per-user database
inline qint64 gameLevelLimit = 31;    // highest level the debug keys step to
inline bool gameHasLevels = true;     // a level could be loaded (never set back to true)
inline bool levelLoaded = false;      // the last level asked for was accepted
inline bool noMoreLevels = false;     // a level above 31 was asked of the level files
inline bool loadFromFile = false;     // levels from the level files instead of the database

// ---- Score and lives --------------------------------------------------------
inline qint64 gameScore = 0;
inline qint64 gameScoreIncrement = 1;  // points per snack (by difficulty)
inline qint64 gameMices = 3;           // mice, the one in play included

// ---- Step periods and difficulty --------------------------------------------
inline qint64 gameMiceSpeed = 100;     // normal mouse step period, ms
inline qint64 hunterSpeed = 300;       // base cat step period, ms
inline qint64 hunterTimerPeriod = 0;   // cat step period in force, ms
inline QString difficulty;             // "easy", "medium", "hard" or "insane"

// ---- Pause, countdown and flow ----------------------------------------------
inline bool gamePaused = false;
inline bool catEatedMouse = false;     // a catch is being handled
inline qint64 pauseCountdown = 0;      // ticks left of the level-start countdown
inline bool newLevelCountDown = false;
inline bool pauseHunter = false;       // the player's "p": the cat holds still
inline bool gameStarted = false;
inline bool showPaw = false;           // blink phase of the header paw
inline bool activated = false;         // the play window is the active window

// ---- Windows ----------------------------------------------------------------
inline bool wdwGameIsOpen = false;     // play mode (true) or editor mode (false)
inline bool wdwEditorIsOpen = false;
inline QString wdwTitle;

// ---- Movement input ---------------------------------------------------------
inline qint64 kUp = 0;
inline qint64 kRight = 0;
inline qint64 kDown = 0;
inline qint64 kLeft = 0;
inline bool acceptDiagonals = false;
inline bool singlePlayer = true;

// ---- Maze grid geometry (set by the level text parser) ----------------------
inline qint64 gameMazeRows = 0;
inline qint64 gameMazeColumns = 0;
inline qint64 newMouseBornRow = -1;
inline qint64 newMouseBornColumn = -1;
inline qint64 newCatBornRow = -1;
inline qint64 newCatBornColumn = -1;
inline qint64 portalUp = 0;            // column of the top opening
inline qint64 portalDown = 0;          // column of the bottom opening
inline qint64 portalLeft = 0;          // row of the left opening
inline qint64 portalRight = 0;         // row of the right opening
inline qint64 gameTotalLevelSpace = 0;
inline qint64 gameStartLevelPosition = 0;
inline BoolGrid aSnack;                // true where a snack lies
inline BoolGrid aSingleHash;           // true on an isolated wall cell (editor marks)

// ---- Look and sizes ---------------------------------------------------------
inline QString appearance;             // "original", "modern" or "custom"
inline qint64 gameTileSize = 20;
inline qint64 gameSnackSize = 0;
inline qint64 gameWallWidth = 4;
inline qint64 gameCanvasWidth = 0;
inline qint64 gameCanvasHeight = 0;
inline qint64 mazeEditorCellSize = 20;
inline QColor gameBackgroudColor = QColor(0x00, 0x00, 0x00);
inline QColor gameCatColor = QColor(0xFF, 0xD7, 0x00);
inline QColor gameMouseColor = QColor(0x00, 0x00, 0x00);
inline QColor gameWallColor = QColor(0x00, 0x00, 0xFF);
inline QColor gameSnackColor = QColor(0x00, 0x00, 0x00);
inline QColor gameHeaderTextColor = QColor(0xE5, 0xE5, 0xE5);
inline bool useLayers = false;

// ---- Catch animation --------------------------------------------------------
inline QList<QImage> magicEffectFrames;
inline qint64 magicEffectFrameIndex = 0;

// ---- Snapshots and search display -------------------------------------------
// Nil is an empty optional.
inline std::optional<QVariantMap> mouseState;
inline std::optional<QVariantMap> catState;
inline std::optional<QVariantMap> snackState;
// Cells explored by the cat's search: key "column,row", value the colour.
inline std::optional<QHash<QString, QColor>> highlightedCells;

// ---- Directions -------------------------------------------------------------
enum class eMazeDirection : qint64 { none = 0, up = 1, right = 2, down = 3, left = 4 };

// Row offset: -1 up, +1 down, 0 for anything else.
qint64 directionGetRow(eMazeDirection direction);
// Column offset: +1 right, -1 left, 0 for anything else.
qint64 directionGetColumn(eMazeDirection direction);
// A new array: up, right, down, left (the order the search visits neighbours).
std::vector<eMazeDirection> getAllDirections();

// The values of a new game: not paused, no catch, mouse period 100, score 0,
// level 1, three mice. Nothing else changes.
void resetGameParameters();

// Every value back to its program-start default (tests).
void resetToDefaults();

} // namespace globals
