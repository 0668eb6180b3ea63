#pragma once

// What the top canvas of the play window shows, as a few numbers. The repaint
// tick builds one for the game as it stands and compares it with the record
// of what the canvas was last asked to show; only the parts that differ are
// painted again. Building and comparing one costs next to nothing, so the
// tick can also ask it whenever the game is about to wait, and sleep while
// the two are the same.

#include <QRgb>
#include <QString>
#include <cstddef>

// The parts of a frame, in the order they are painted.
enum class FramePart { base, score, mice, snacks, cat, mouse, effect, levelBox, overlay };
constexpr int kFrameParts = int(FramePart::overlay) + 1;

struct FrameRecord {
    // A difference here repaints the whole canvas: a new board, look, tile
    // size or canvas, or the search overlay of developer builds.
    struct Whole {
        const void *board = nullptr;
        bool drawn = false;   // a level to draw
        bool layers = false;  // the two-canvas mode
        bool overlay = false;
        int canvasWidth = 0;
        int canvasHeight = 0;
        qint64 tile = 0;
        qint64 wallWidth = 0;
        qint64 snackSize = 0;
        qint64 mazeRows = 0;
        qint64 mazeColumns = 0;
        qint64 layout[2] = {};  // the header's level box
        qint64 portals[4] = {};
        QString appearance;
        QRgb colours[4] = {};
        std::size_t walls = 0;
        bool operator==(const Whole &) const = default;
    };
    struct Piece {
        bool shown = false;
        qint64 row = 0;
        qint64 column = 0;
        qint64 orientation = 0;
        bool operator==(const Piece &) const = default;
    };
    struct Effect {
        bool shown = false;
        qint64 row = 0;
        qint64 column = 0;
        qint64 picture = 0;  // the frame's picture
        bool operator==(const Effect &) const = default;
    };
    enum class LevelBox { empty, level, paw };

    Whole whole;
    qint64 score = 0;
    qint64 mice = 0;
    std::size_t snacks = 0;
    Piece cat;
    Piece mouse;
    Effect effect;
    LevelBox levelBox = LevelBox::empty;
    qint64 level = 0;
    bool operator==(const FrameRecord &) const = default;
};
