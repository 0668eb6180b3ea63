// The preferences file: the input is its content. Whatever it holds, the
// values in force afterwards come from their sets.

#include "fuzzing.h"

#include "core/choices.h"
#include "core/globals.h"
#include "play/preferences_apply.h"
#include "storage/preferences.h"

#include <QDir>

// Writes the fuzzed bytes as the preferences file, loads and applies it, then checks that the
// look, tile size, difficulty and movement keys in force each belong to their allowed sets. The
// store is reset at the end, so the next input starts it afresh.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzzing::require;
    fuzzing::startInput();
    const QString appName = QStringLiteral("Purrow");
    fuzzing::writeFile(QDir(platform::userFolder()).filePath(appName + QStringLiteral(".pref")),
                       fuzzing::bytes(data, size));

    globals::resetToDefaults();
    PreferencesModule::Initialize(appName);
    PreferencesModule::Prefs &store = *PreferencesModule::Preferences;
    // When loading fails, the store must still be empty, so nothing half-read gets applied.
    if (!store.Load())
        require(store.preferences().isEmpty(), "a file that cannot be loaded leaves the store as it was");
    globals::setPreferences();

    require(choices::looks().contains(globals::appearance), "the look in force is one of the looks");
    require(choices::tileSizes().contains(globals::gameTileSize), "the tile size in force is one of the sizes");
    require(choices::difficulties().contains(globals::difficulty),
            "the difficulty in force is one of the difficulties");
    bool knownKeys = false;
    for (const QString &set : choices::moveKeys()) {
        // The keys count as known only when all four codes match the same single set.
        const choices::MoveKeyCodes keys = *choices::moveKeyCodes(set);
        knownKeys = knownKeys
            || (globals::kUp == keys.up && globals::kRight == keys.right && globals::kDown == keys.down
                && globals::kLeft == keys.left);
    }
    require(knownKeys, "the movement keys in force are one of the sets");
    // Dropping the store here makes the next Initialize build a new one.
    PreferencesModule::Preferences.reset();
    return 0;
}
