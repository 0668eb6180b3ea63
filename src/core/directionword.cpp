/*
 * Matches a direction word against a fixed table without regard to case and returns its row and
 * column offsets and its facing in degrees.
 */
#include "core/directionword.h"

WordStep stepOfWord(const QString &direction)
{
    static const struct {
        const char *word;
        WordStep step;
    } steps[] = {{"UP", {-1, 0, 0}}, {"RIGHT", {0, 1, 90}}, {"DOWN", {1, 0, 180}}, {"LEFT", {0, -1, 270}}};
    for (const auto &candidate : steps)
        if (direction.compare(QLatin1String(candidate.word), Qt::CaseInsensitive) == 0)
            return candidate.step;
    // An unknown word gets zero offsets and an empty orientation.
    return {};
}
