#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

// A window's timer with the run modes the game speaks in: Off, Single (fires
// once after its period, then Off) or Multiple (fires every period until Off).
// Its action runs behind the handler guard. A timer whose window closed is
// stopped for good: later run-mode changes are ignored.
class GameTimer : public QObject {
    Q_OBJECT
public:
    enum class RunMode { Off = 0, Single = 1, Multiple = 2 };

    explicit GameTimer(QObject *parent = nullptr);

    void setAction(std::function<void()> action) { m_action = std::move(action); }

    RunMode runMode() const { return m_mode; }
    void setRunMode(RunMode mode);

    int period() const { return m_period; }
    // A new period restarts a running timer from now.
    void setPeriod(int milliseconds);

    bool isRunning() const { return m_mode != RunMode::Off; }

    // Runs the action now as if the period had run out (Single falls back to
    // Off first). Lets tests drive the game loop tick by tick.
    void fire();

    // Stops the timer and refuses to start it again (the window has closed).
    void stopForGood();
    bool isStoppedForGood() const { return m_dead; }

    // Timers that really run on the event loop can be switched off for tests,
    // which then call fire() themselves. Applies to timers started afterwards.
    static void setRealTimersEnabled(bool enabled);
    static bool realTimersEnabled();

private:
    void restart();

    QTimer m_timer;
    std::function<void()> m_action;
    RunMode m_mode = RunMode::Off;
    int m_period = 1000;
    bool m_dead = false;
};

} // namespace platform
