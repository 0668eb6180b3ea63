#include "platform/timer.h"

#include "platform/guard.h"

namespace platform {

namespace {
bool g_realTimers = true;
}

void GameTimer::setRealTimersEnabled(bool enabled) { g_realTimers = enabled; }
bool GameTimer::realTimersEnabled() { return g_realTimers; }

GameTimer::GameTimer(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_mode == RunMode::Off || m_dead) {
            m_timer.stop();
            return;
        }
        fire();
    });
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
    m_timer.stop();
    if (m_mode == RunMode::Off || m_dead || !g_realTimers)
        return;
    m_timer.setSingleShot(m_mode == RunMode::Single);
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
    m_timer.stop();
}

} // namespace platform
