#pragma once

// What the board needs of the windows above the core. The play window and the
// end-of-game window live in higher layers; they implement these interfaces
// and install them, and the board reaches them only through the accessors
// below. When nothing is installed, the board's calls do nothing.
//
// The board looks the hooks up afresh for every call: after
// restartPlayWindow() the calls reach whatever the new play window installed.

#include "platform/timer.h"

#include <QString>

// The running play window (wdwGame), as the board's rules use it.
class PlayWindowHooks {
public:
    virtual ~PlayWindowHooks() = default;

    // Period in ms of the mouse-step timer (runnerTimer).
    virtual qint64 mouseTimerPeriod() = 0;
    virtual void setMouseTimerPeriod(qint64 milliseconds) = 0;

    // The end of a speed boost (runnerEffectTimer): period = milliseconds,
    // started once.
    virtual void startSpeedBoostTimer(qint64 milliseconds) = 0;

    // The level countdown (levelPauseTimer): the given period, then the run
    // mode (Single after the last snack, Multiple for the countdown of a new
    // level).
    virtual void armLevelPauseTimer(qint64 milliseconds, platform::GameTimer::RunMode mode) = 0;

    // The catch sequence's state (wdwGame.state), e.g. "vanish".
    virtual void setDeathState(const QString &state) = 0;
    // Starts the catch sequence's dispatcher (magicEffectFullTimer) repeating.
    virtual void startDeathDispatcher() = 0;

    // Closes the play window and shows a new one through its accessor (the new
    // window opens on globals::gameLevel with a new board). Called from inside
    // a handler of the old window, which stays alive until that handler ends.
    virtual void restartPlayWindow() = 0;
    // Closes the play window.
    virtual void closePlayWindow() = 0;
};

// The end-of-game window (wdwGameVersion2), shown after the last level.
class EndOfGameWindowHooks {
public:
    virtual ~EndOfGameWindowHooks() = default;
    // Shows the end-of-game window (creating it when none is open), with no
    // parent window.
    virtual void showEndOfGameWindow() = 0;
};

// The installed hooks, or nullptr. The installer keeps the object alive while
// it is installed and uninstalls it (nullptr) before it goes away.
PlayWindowHooks *playWindowHooks();
void setPlayWindowHooks(PlayWindowHooks *hooks);

EndOfGameWindowHooks *endOfGameWindowHooks();
void setEndOfGameWindowHooks(EndOfGameWindowHooks *hooks);
