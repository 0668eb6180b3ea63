// The level database file: the input is the per-user working copy as it lies
// on the disk. The game opens it (moving a damaged one aside), counts its
// levels and reads the first ones.

#include "fuzzing.h"

#include "core/globals.h"
#include "core/leveltext.h"
#include "platform/errors.h"
#include "storage/database.h"
#include "storage/leveldb.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzzing::require;
    platform::testing::TestPlatform &platform = fuzzing::startInput();
    fuzzing::shipLevelDatabase();

    QDir user(platform::userFolder());
    user.removeRecursively();
    fuzzing::writeFile(user.filePath(globals::kLevelDatabaseFileName), fuzzing::bytes(data, size));

    globals::resetToDefaults();
    platform.messages.texts.clear();
    try {
        TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
        globals::openPurrowDB();
        globals::setLastLevelFromDB();
        require(globals::gameLastLevel >= 0, "the level count is never negative");
        for (qint64 level = 1; level <= 3; ++level) {
            const QString text = globals::openLevelFromDB(level);
            require(text.isEmpty() || globals::levelTextProblem(text, level).isEmpty(),
                    "only an accepted level text is handed back");
        }
    } catch (const PurrowError &) {
        // Reported to the player by the start-up's guard; nothing to check.
    }
    TrevioModules::closeSharedConnections();
    return 0;
}
