#pragma once

// Direction words as the play window passes them to the pieces: "UP",
// "RIGHT", "DOWN", "LEFT" (any letter case).

#include <QString>
#include <optional>

struct WordStep {
    qint64 rowOffset = 0;
    qint64 columnOffset = 0;
    std::optional<qint64> orientation;  // degrees: 0 up, 90 right, 180 down, 270 left
};

// The one-cell step of a direction word; an unknown word steps nowhere and
// leaves the facing alone.
WordStep stepOfWord(const QString &direction);
