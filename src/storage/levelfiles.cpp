/*
 * Maps a level number to its file in the resources folder's "Levels" folder and reads it as level
 * text, checking it with levelTextProblem; openLevel builds the path through levelFileName, and
 * every outcome sets the shared flags levelLoaded and gameHasLevels.
 */
#include "storage/levelfiles.h"

#include "core/globals.h"
#include "core/leveltext.h"
#include "core/trevio.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>

namespace globals {

QString levelFileName(qint64 level)
{
    if (level > kLevelFileLimit)
        return QStringLiteral("noMoreLevels.txt");
    // At least three digits, leading zeros filling up (a sign goes first).
    const QString digits = QString::number(qAbs(level)).rightJustified(3, QLatin1Char('0'));
    // For example, 7 gives "level007.txt" and -5 gives "level-005.txt", since the sign goes before
    // the padded digits.
    return QStringLiteral("level") + (level < 0 ? QStringLiteral("-") : QString()) + digits
           + QStringLiteral(".txt");
}

QString openLevel(qint64 level)
{
    if (level > kLevelFileLimit)
        noMoreLevels = true;
    const QFileInfo file(QDir(platform::resourcesFolder()).filePath(QStringLiteral("Levels/") + levelFileName(level)));

    // Every failure path clears both flags and returns the empty text.
    const auto fail = [] {
        gameHasLevels = false;
        levelLoaded = false;
        return QString();
    };
    if (!file.isFile())
        return fail();
    const QString extension = TrevioModules::ext_extension(file, true);
    if (extension != QLatin1String(".txt") && extension != QLatin1String(".mzl"))
        return fail();

    const QString text = TrevioModules::ext_readText(file, true);
    if (levelTextProblem(text, level).isEmpty()) {
        levelLoaded = true;
        return text;
    }
    // Only unplayable text is reported; a missing file or a wrong extension fails silently.
    platform::messages().show(QStringLiteral("bad level file"));
    return fail();
}

} // namespace globals
