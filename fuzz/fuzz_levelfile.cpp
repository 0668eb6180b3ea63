// The level files: the input is the content of a level file, the first byte
// picks its number (1 to 31).

#include "fuzzing.h"

#include "core/globals.h"
#include "core/leveltext.h"
#include "storage/levelfiles.h"

#include <QDir>

// Writes the fuzzed bytes as one level file in the resources folder and checks openLevel on it. An
// accepted text must pass levelTextProblem and keep levels available with no message. A refused
// file must clear gameHasLevels and report "bad level file" once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzzing::require;
    platform::testing::TestPlatform &platform = fuzzing::startInput();
    if (size == 0)
        return 0;
    // The first byte picks the level number: with a limit of 31, byte 40 gives 40 % 31 + 1 = 10.
    const qint64 level = data[0] % globals::kLevelFileLimit + 1;
    const QDir levels(QDir(platform.resourcesFolder()).filePath(QStringLiteral("Levels")));
    fuzzing::writeFile(levels.filePath(globals::levelFileName(level)), fuzzing::bytes(data + 1, size - 1));

    globals::resetToDefaults();
    platform.messages.texts.clear();
    const QString text = globals::openLevel(level);

    require(text.isEmpty() || globals::levelTextProblem(text, level).isEmpty(),
            "only an accepted level text is handed back");
    require(globals::levelLoaded == !text.isEmpty(), "levelLoaded says whether a level came back");
    require(text.isEmpty() == !globals::gameHasLevels, "a refused level file ends the levels");
    require(platform.messages.texts == (text.isEmpty() ? QStringList{QStringLiteral("bad level file")}
                                                       : QStringList()),
            "a refused level file says \"bad level file\", once");
    return 0;
}
