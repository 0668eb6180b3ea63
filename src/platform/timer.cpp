#include "platform/timer.h"

#include "platform/guard.h"

#include <QAbstractEventDispatcher>

namespace platform {

namespace {
bool g_realTimers = true;
}

void GameTimer::setRealTimersEnabled(bool enabled) { g_realTimers = enabled; }
bool GameTimer::realTimersEnabled() { return g_realTimers; }

GameTimer::GameTimer(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &GameTimer::tick);
}

void GameTimer::tick()
{
    if (m_mode == RunMode::Off || m_dead) {
        m_timer.stop();
        return;
    }
    if (m_waking) {
        // The first tick after a doze: from here the timer repeats on its own
        // again, so a coarse one keeps its steady place among the others.
        m_waking = false;
        m_timer.setSingleShot(false);
        m_timer.start(m_period < 0 ? 0 : m_period);
    }
    m_lastTick.start();
    const quint64 restarts = m_restarts;
    fire();
    // A timer whose action restarted or stopped it has its next tick settled.
    if (m_idle && m_watchingLoop && restarts == m_restarts && m_mode == RunMode::Multiple && !m_dead && m_idle()) {
        m_timer.stop();
        m_dozing = true;
    }
}

void GameTimer::setIdleTest(std::function<bool()> idle)
{
    m_idle = std::move(idle);
    if (m_idle && !m_watchingLoop) {
        // Without an event loop to watch, nothing could wake the timer again:
        // it then never dozes.
        if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance(thread())) {
            // Before the loop waits, and in each pass of a loop that pumps
            // events without waiting (a short pause inside a handler).
            connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &GameTimer::wakeIfBusy);
            connect(loop, &QAbstractEventDispatcher::awake, this, &GameTimer::wakeIfBusy);
            m_watchingLoop = true;
        }
    }
    if (m_mode != RunMode::Off)
        restart();
}

int GameTimer::untilNextBoundary(qint64 elapsed, int period)
{
    if (period <= 0)
        return 0;
    if (elapsed < 0)
        elapsed = 0;
    return period - int(elapsed % period);
}

void GameTimer::wakeIfBusy()
{
    if (!m_dozing || m_dead || m_mode != RunMode::Multiple || !g_realTimers || m_idle())
        return;
    m_dozing = false;
    m_waking = true;
    m_timer.setSingleShot(true);
    m_timer.start(untilNextBoundary(m_lastTick.elapsed(), m_period));
}

void GameTimer::setCoarse(bool coarse)
{
    m_timer.setTimerType(coarse ? Qt::CoarseTimer : Qt::PreciseTimer);
}

void GameTimer::setRunMode(RunMode mode)
{
    if (m_dead)
        return;
    m_mode = mode;
    restart();
}

void GameTimer::setPeriod(int milliseconds)
{
    m_period = milliseconds;
    if (m_mode != RunMode::Off)
        restart();
}

void GameTimer::restart()
{
    ++m_restarts;
    m_timer.stop();
    m_dozing = false;
    m_waking = false;
    if (m_mode == RunMode::Off || m_dead || !g_realTimers)
        return;
    m_timer.setSingleShot(m_mode == RunMode::Single);
    m_lastTick.start();
    m_timer.start(m_period < 0 ? 0 : m_period);
}

void GameTimer::fire()
{
    if (m_dead)
        return;
    if (m_mode == RunMode::Single) {
        m_mode = RunMode::Off;
        m_timer.stop();
    }
    if (m_action)
        guarded(m_action);
}

void GameTimer::stopForGood()
{
    m_dead = true;
    m_mode = RunMode::Off;
    m_dozing = false;
    m_waking = false;
    m_timer.stop();
}

} // namespace platform
