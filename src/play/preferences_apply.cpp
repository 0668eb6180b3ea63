/*
 * Reads the stored preferences into the game's globals, correcting invalid values in memory, and
 * rebuilds an open play window so the settings take effect. recordGameSnapshot keeps the mouse and
 * cat cells and the snack state beforehand; restartPlayWindow puts them back only when the
 * snapshot came from the board being replaced, tracked through a weak pointer. A paused game
 * resumes through the level-start countdown on the new window.
 */
#include "play/preferences_apply.h"

#include "core/c_game.h"
#include "core/choices.h"
#include "core/globals.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "storage/preferences.h"

#include <QStringList>
#include <memory>

namespace globals {

namespace {

// The board the snapshot was taken on; a snapshot is put back only onto the
// window whose board it came from.
std::weak_ptr<c_game> g_snapshotBoard;

// The stored value when it is one of the allowed ones; otherwise the default
// (the first allowed value), also put into the store in memory.
QString textIn(PreferencesModule::Prefs &store, const QString &key, const QStringList &allowed)
{
    if (const std::optional<QString> known = choices::knownValue(allowed, store.Get(key).toString()))
        return *known;
    // Only the in-memory store is corrected here; nothing is saved.
    store.Set(key, allowed.first());
    return allowed.first();
}

qint64 tileSizeIn(PreferencesModule::Prefs &store)
{
    const QVariant stored = store.Get(QStringLiteral("tileSize"));
    bool ok = false;
    const qint64 value = stored.toLongLong(&ok);
    // A value that is not an integer, or is not an offered size, is replaced by the first offered
    // size.
    if (ok && choices::isTileSize(value))
        return value;
    store.Set(QStringLiteral("tileSize"), choices::tileSizes().first());
    return choices::tileSizes().first();
}

bool cellOf(const std::optional<QVariantMap> &state, MazePosition &cell)
{
    if (!state || !state->contains(QStringLiteral("row")) || !state->contains(QStringLiteral("column")))
        return false;
    // Missing keys mean no cell; present but non-numeric values convert to 0.
    cell = {state->value(QStringLiteral("row")).toLongLong(), state->value(QStringLiteral("column")).toLongLong()};
    return true;
}

void restartPlayWindow()
{
    wdwGame *old = wdwGame::openWindow();
    const std::shared_ptr<c_game> oldBoard = old ? old->game() : nullptr;
    // Decided before reopen replaces the window, against the board being replaced; an expired
    // snapshot board locks to null and never matches.
    const bool restore = oldBoard && g_snapshotBoard.lock() == oldBoard;

    wdwGame::reopen();
    wdwGame *window = wdwGame::instance();
    const std::shared_ptr<c_game> board = window->game();
    if (restore && board && board->aMaze) {
        if (snackState)
            board->restoreSnackState(*snackState);
        MazePosition cell;
        // A stored cell outside the new maze's bounds is ignored and the piece stays where the new
        // board put it.
        if (board->myMouse && cellOf(mouseState, cell) && board->aMaze->contains(cell[0], cell[1]))
            board->setMouse(cell);
        if (board->myCat && cellOf(catState, cell) && board->aMaze->contains(cell[0], cell[1]))
            board->setCat(cell);
        // The new board is now the one the snapshot stands for.
        g_snapshotBoard = board;
    }
    // Applied whether or not the snapshot was restored.
    window->setCatPeriodFromGlobals();
    if (gamePaused) {
        // Paused by a countdown or a catch: the new window runs neither, so
        // resume through the level-start countdown.
        pauseCountdown = 5;
        newLevelCountDown = true;
        // The period is set before the run mode, because setPeriod on a stopped timer does not
        // start it, while setRunMode starts it with the period it finds.
        window->levelPauseTimer().setPeriod(100);
        window->levelPauseTimer().setRunMode(platform::GameTimer::RunMode::Multiple);
    }
    // Requested last, after snacks and pieces are placed.
    window->requestCanvasRepaint();
}

} // namespace

void recordGameSnapshot()
{
    wdwGame *window = wdwGame::openWindow();
    // Without both pieces the earlier snapshot is left untouched.
    if (!window || !window->game() || !window->game()->myMouse || !window->game()->myCat)
        return;
    const std::shared_ptr<c_game> board = window->game();
    mouseState = QVariantMap{{QStringLiteral("row"), board->myMouse->row},
                             {QStringLiteral("column"), board->myMouse->column}};
    catState = QVariantMap{{QStringLiteral("row"), board->myCat->row},
                           {QStringLiteral("column"), board->myCat->column}};
    snackState = board->saveSnackState();
    // Held weakly, so the snapshot never keeps a closed board alive.
    g_snapshotBoard = board;
}

bool snapshotBelongsToOpenGame()
{
    wdwGame *window = wdwGame::openWindow();
    return window && window->game() && g_snapshotBoard.lock() == window->game();
}

void setPreferences()
{
    // Without a loaded store nothing is applied and the play window is not rebuilt.
    if (!PreferencesModule::Preferences)
        return;
    PreferencesModule::Prefs &store = *PreferencesModule::Preferences;
    // At most two passes: the second runs only after the first replaced unreadable move keys with
    // the first offered set; if that set still fails to read, kUp to kLeft keep their old values.
    for (int pass = 0; pass < 2; ++pass) {
        appearance = textIn(store, QStringLiteral("appearance"), choices::looks());
        gameTileSize = tileSizeIn(store);
        difficulty = textIn(store, QStringLiteral("difficulty"), choices::difficulties());
        const QString keys = store.Get(QStringLiteral("moveKeys")).toString();
        if (const std::optional<choices::MoveKeyCodes> codes = choices::moveKeyCodes(keys)) {
            kUp = codes->up;
            kRight = codes->right;
            kDown = codes->down;
            kLeft = codes->left;
        } else if (pass == 0) {
            store.Set(QStringLiteral("moveKeys"), choices::moveKeys().first());
            // Unlike the other corrections, this one is saved at once; a failed save only shows a
            // message and applying goes on.
            if (!store.Save())
                platform::messages().show(QStringLiteral("Could not save preferences."));
            continue; // apply once more, now with "arrows"
        }
        break;
    }
    // Only an open play window is rebuilt.
    if (wdwGameIsOpen)
        restartPlayWindow();
}

} // namespace globals
