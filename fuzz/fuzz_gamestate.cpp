// The game-state file: the input is its text, put on a board of a shipped
// level. A refused game state changes nothing; an accepted one reads back
// unchanged.

#include "fuzzing.h"

#include "core/c_game.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "platform/lineend.h"

#include <QFile>
#include <memory>

namespace {

// Fuzzes the game-state text. Each input is loaded onto a fresh board of the first shipped level
// and checked against two rules: a refused load leaves the saved state as it was, and an accepted
// state comes back the same through save and load. Shared globals are reset before every input, so
// no run depends on the one before.
QString shippedLevel()
{
    QFile file(QStringLiteral(PURROW_SOURCE_DIR "/data/levels/level001.txt"));
    fuzzing::require(file.open(QIODevice::ReadOnly), "the fuzz target can read a shipped level");
    QString text = QString::fromUtf8(file.readAll());
    // Line ends are made the platform's, so the level text matches what the game reads there.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QStringLiteral("\n"), platform::lineEnd());
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzzing::require;
    fuzzing::startInput();
    // Read once per process; if the file cannot be opened, require aborts the run.
    static const QString level = shippedLevel();

    globals::resetToDefaults();
    globals::wdwGameIsOpen = true;
    globals::gameLevel = 1;
    auto grid = std::make_shared<BoolGrid>(globals::loadLevel(level));
    require(!grid->isEmpty(), "the shipped level loads");
    const auto board = std::make_shared<c_game>(grid);

    const QString before = board->saveGameState();
    const bool loaded = board->loadGameState(QString::fromUtf8(fuzzing::bytes(data, size)));
    const QString after = board->saveGameState();
    if (!loaded) {
        require(after == before, "a refused game state changes nothing");
    } else {
        require(board->loadGameState(after), "a game state the board wrote reads back");
        require(board->saveGameState() == after, "a game state reads back unchanged");
    }
    return 0;
}
