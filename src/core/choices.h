#pragma once

// The player's choices as the preferences keep them: the look, the tile size,
// the difficulty and the movement keys. Each has its list of allowed values,
// the first of which is the default; the look and the difficulty are texts,
// the tile size a number of pixels per maze cell. This is also where the game
// learns what a look or a difficulty means. Stored texts are compared without
// regard to letter case ("Modern" is the look "modern").

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace choices {

// The allowed values, in the order the preferences window offers them.
const QStringList &looks();        // "original", "modern", "custom"
const QList<qint64> &tileSizes();  // 16, 24, 32
const QStringList &difficulties(); // "easy", "medium", "hard", "insane"
const QStringList &moveKeys();     // "arrows", "ijkl"

// The position in `allowed` of the value that `stored` names, or -1.
qsizetype indexIn(const QStringList &allowed, const QString &stored);
// The allowed value that `stored` names, as the game writes it, or nothing.
std::optional<QString> knownValue(const QStringList &allowed, const QString &stored);
// Whether the board can be drawn at this tile size with the game's pictures.
bool isTileSize(qint64 pixels);

// What a look is: the 80's look, the modern one, or the custom one of
// developer builds (modern pictures and colours, bonus cheese and speed stars).
bool isOriginal(const QString &look);
bool isModern(const QString &look);
bool isCustom(const QString &look);
// The modern pictures and colours: the looks "modern" and "custom".
bool hasModernPictures(const QString &look);
// Plain cheese only: the looks "original" and "modern".
bool hasPlainSnacks(const QString &look);

// What a difficulty asks of the game: the cat steps this many milliseconds
// sooner than the level's own period, and a snack is worth this many points.
struct DifficultyRule {
    qint64 catPeriodCut = 0;
    qint64 pointsPerSnack = 0;
};
// The rule of a difficulty, or nothing for a value that names none.
std::optional<DifficultyRule> difficultyRule(const QString &difficulty);

// The keys a set of movement keys steers the mouse with, as the key state
// numbers them (the arrows, or I, L, K and J).
struct MoveKeyCodes {
    qint64 up = 0;
    qint64 right = 0;
    qint64 down = 0;
    qint64 left = 0;
};
// The keys of a set, or nothing for a value that names none.
std::optional<MoveKeyCodes> moveKeyCodes(const QString &moveKeys);

} // namespace choices
