#pragma once

// Sizes and colours of the play field, derived from the tile size and the look.

class QObject;

namespace globals {

// Snack size (tile / 4) and wall width (tile / 8), truncated; the play canvas
// size from them and the grid size of the maze loaded last; and the colours of
// walls, snacks and header texts for the looks "original", "modern" and
// "custom" (any other look keeps the colours in force). The background is
// never touched. The canvas is not used: the play window sizes its canvas
// from gameCanvasWidth and gameCanvasHeight itself.
void setupGameAppearance(QObject *canvas = nullptr);

} // namespace globals
