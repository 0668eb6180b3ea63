/*
 * Keeps the allowed-value lists as function-local statics built on first use, and maps stored
 * preference text onto them. Every comparison goes through same, so letter case never matters. The
 * look predicates build on isOriginal, isModern and isCustom. Difficulties and movement keys map
 * to small fixed tables of rules and key codes.
 */
#include "core/choices.h"

namespace choices {

namespace {

// A preferences file edited by hand may hold "Modern" or "IJKL": stored
// values are told apart without regard to letter case.
bool same(const QString &stored, const QString &value)
{
    return stored.compare(value, Qt::CaseInsensitive) == 0;
}

} // namespace

const QStringList &looks()
{
    // Built once on first call; the returned reference stays valid for the rest of the program.
    static const QStringList values{QStringLiteral("original"), QStringLiteral("modern"), QStringLiteral("custom")};
    return values;
}

const QList<qint64> &tileSizes()
{
    static const QList<qint64> values{16, 24, 32};
    return values;
}

const QStringList &difficulties()
{
    static const QStringList values{QStringLiteral("easy"), QStringLiteral("medium"), QStringLiteral("hard"),
                                    QStringLiteral("insane")};
    return values;
}

const QStringList &moveKeys()
{
    static const QStringList values{QStringLiteral("arrows"), QStringLiteral("ijkl")};
    return values;
}

// A linear search that returns the first case-insensitive match.
qsizetype indexIn(const QStringList &allowed, const QString &stored)
{
    for (qsizetype i = 0; i < allowed.size(); ++i) {
        if (same(stored, allowed.at(i)))
            return i;
    }
    return -1;
}

// Returns the allowed spelling rather than the stored one, so "Modern" comes back as "modern".
std::optional<QString> knownValue(const QStringList &allowed, const QString &stored)
{
    const qsizetype index = indexIn(allowed, stored);
    if (index < 0)
        return std::nullopt;
    return allowed.at(index);
}

bool isTileSize(qint64 pixels)
{
    // Exact numeric membership; 20, for example, is not an allowed tile size.
    return tileSizes().contains(pixels);
}

bool isOriginal(const QString &look)
{
    return same(look, QStringLiteral("original"));
}

bool isModern(const QString &look)
{
    return same(look, QStringLiteral("modern"));
}

bool isCustom(const QString &look)
{
    return same(look, QStringLiteral("custom"));
}

bool hasModernPictures(const QString &look)
{
    return isModern(look) || isCustom(look);
}

bool hasPlainSnacks(const QString &look)
{
    // "custom" has modern pictures but not plain snacks, so the two predicates differ only for
    // "original" and "custom".
    return isOriginal(look) || isModern(look);
}

std::optional<DifficultyRule> difficultyRule(const QString &difficulty)
{
    struct Row {
        const char *name;
        DifficultyRule rule;
    };
    // For example, "hard" steps the cat 75 ms sooner and gives 25 points per snack; "easy" cuts
    // nothing and gives 5.
    static const Row rows[] = {{"easy", {0, 5}}, {"medium", {50, 10}}, {"hard", {75, 25}}, {"insane", {150, 50}}};
    for (const Row &row : rows) {
        if (same(difficulty, QString::fromLatin1(row.name)))
            return row.rule;
    }
    return std::nullopt;
}

std::optional<MoveKeyCodes> moveKeyCodes(const QString &moveKeys)
{
    // The four codes fill up, right, down and left in that order.
    if (same(moveKeys, QStringLiteral("arrows")))
        return MoveKeyCodes{126, 124, 125, 123};
    if (same(moveKeys, QStringLiteral("ijkl")))
        return MoveKeyCodes{34, 37, 40, 38};
    return std::nullopt;
}

} // namespace choices
