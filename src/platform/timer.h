#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <limits>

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

    // The longest period a timer runs: periods are whole milliseconds in an
    // int, about 24.8 days.
    static constexpr qint64 kLongestPeriod = std::numeric_limits<int>::max();

    int period() const { return m_period; }
    // A new period restarts a running timer from now.
    void setPeriod(int milliseconds);

    bool isRunning() const { return m_mode != RunMode::Off; }

    // A coarse timer may fire up to 5 % of its period early or late, so that
    // timers whose ticks fall close together fire in one wake-up of the
    // program. Periods of 20 ms or less stay exact. Timers are exact unless
    // set coarse; the setting counts from the timer's next start.
    void setCoarse(bool coarse);

    // A Multiple timer may doze while its action would find nothing to do.
    // The idle test is asked after each tick and in each pass of the event
    // loop (before it waits, and when a handler pumps events itself), so
    // after every handler that could have given the action work. While it
    // answers true the timer does not wake the program; once it answers
    // false the timer fires at its next period boundary, counted from its
    // last tick, as if it had ticked all along, and ticks every period from
    // there. Its run mode and period stay what they were set to.
    void setIdleTest(std::function<bool()> idle);
    // The idle test's answer now (false without one).
    bool isIdle() const { return m_idle && m_idle(); }
    // Whether the timer is dozing: running, but not waking the program.
    bool isDozing() const { return m_dozing; }
    // Milliseconds from elapsed (since the last tick) to the next boundary of
    // a period: 1 to period (0 for a period of 0).
    static int untilNextBoundary(qint64 elapsed, int period);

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
    void tick();
    void wakeIfBusy();

    QTimer m_timer;
    std::function<void()> m_action;
    std::function<bool()> m_idle;
    QElapsedTimer m_lastTick;     // the period boundaries count from here
    quint64 m_restarts = 0;       // tells a tick whether its action restarted the timer
    bool m_dozing = false;
    bool m_waking = false;        // the next tick is the first after a doze
    bool m_watchingLoop = false;
    RunMode m_mode = RunMode::Off;
    int m_period = 1000;
    bool m_dead = false;
};

} // namespace platform
