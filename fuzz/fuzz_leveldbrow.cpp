// One row of the level database, as a level server could plant it in the
// working copy. The first byte picks how the level is stored (text, bytes,
// a number, nothing), the next eight give hunterSpeed, the rest is the level.

#include "fuzzing.h"

#include "core/globals.h"
#include "core/leveltext.h"
#include "storage/database.h"
#include "storage/leveldb.h"

#include <QSqlQuery>
#include <QtEndian>

// Plants one fuzzed row as level 2 of the working copy of the level database and checks how
// openLevelFromDB treats it. An input must hold at least nine bytes: a selector byte, an
// eight-byte little-endian speed, then the level bytes. A returned text must pass levelTextProblem
// and set levelLoaded. An empty return must leave hunterSpeed alone and report exactly one
// message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzzing::require;
    platform::testing::TestPlatform &platform = fuzzing::startInput();
    fuzzing::shipLevelDatabase();
    if (size < 9)
        return 0;
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    require(TrevioModules::mySQLiteDB->isConnected(), "the fuzz target can open its level database");
    const qint64 speed = qFromLittleEndian<qint64>(data + 1);
    const QByteArray level = fuzzing::bytes(data + 9, size - 9);
    QVariant stored;
    // The selector byte modulo 4 picks the stored type: 0 text, 1 blob, 2 the bytes parsed as a
    // number (0 when they are not one), 3 NULL. For example, 0x07 gives 3 and stores NULL.
    switch (data[0] % 4) {
    case 0: stored = QString::fromUtf8(level); break;
    case 1: stored = level; break;
    case 2: stored = level.toLongLong(); break;
    default: break;  // NULL
    }
    QSqlQuery update(TrevioModules::mySQLiteDB->database());
    update.prepare(QStringLiteral("UPDATE levels SET level = ?, hunterSpeed = ? WHERE idLevel = 2"));
    update.addBindValue(stored);
    update.addBindValue(speed);
    require(update.exec(), "the fuzz target can store its row");

    globals::resetToDefaults();
    // Taken after the reset, so the comparison is against the default speed and not the previous
    // input's.
    const qint64 speedBefore = globals::hunterSpeed;
    platform.messages.texts.clear();
    const QString text = globals::openLevelFromDB(2);

    require(text.isEmpty() || globals::levelTextProblem(text, 2).isEmpty(),
            "only an accepted level text is handed back");
    require(globals::levelLoaded == !text.isEmpty(), "levelLoaded says whether a level came back");
    if (text.isEmpty()) {
        require(globals::hunterSpeed == speedBefore, "a refused row leaves the cat's speed alone");
        require(platform.messages.texts == QStringList{QStringLiteral("bad level file")},
                "a refused row says \"bad level file\", once");
    } else {
        // A stored speed of zero keeps the default.
        require(globals::hunterSpeed == (speed != 0 ? speed : speedBefore), "a played row sets its speed");
        require(platform.messages.texts.isEmpty(), "a played row says nothing");
    }
    TrevioModules::closeSharedConnections();
    return 0;
}
