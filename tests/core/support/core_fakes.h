#pragma once

// Shared helpers of the core suites: a recording stand-in for the play window
// and the end-of-game window, and small mazes written as text rows.

#include "core/grid.h"
#include "core/playwindow_hooks.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace coretest {

// Records every call the board makes on the windows above it, in one log
// shared by both windows, e.g. "setMouseTimerPeriod 50" or
// "armLevelPauseTimer 250 Single". `name` prefixes each entry when set
// ("new: restartPlayWindow"), to tell two play windows apart.
class RecordingWindows final : public PlayWindowHooks, public EndOfGameWindowHooks {
public:
    explicit RecordingWindows(QStringList *log, QString name = QString());

    qint64 mouseTimerPeriod() override { return period; }
    void setMouseTimerPeriod(qint64 milliseconds) override;
    void startSpeedBoostTimer(qint64 milliseconds) override;
    void armLevelPauseTimer(qint64 milliseconds, platform::GameTimer::RunMode mode) override;
    void setDeathState(const QString &state) override;
    void startDeathDispatcher() override;
    void restartPlayWindow() override;
    void closePlayWindow() override;
    void showEndOfGameWindow() override;

    qint64 period = 100;             // the mouse-step timer's period
    std::function<void()> onRestart; // runs inside restartPlayWindow (a new window opening)

private:
    void record(const QString &entry);
    QStringList *m_log;
    QString m_name;
};

// Installs a RecordingWindows as both hooks for as long as it lives.
class InstalledWindows {
public:
    InstalledWindows();
    ~InstalledWindows();
    InstalledWindows(const InstalledWindows &) = delete;
    InstalledWindows &operator=(const InstalledWindows &) = delete;

    QStringList log;
    RecordingWindows window{&log};
};

// A grid from text rows: '#' is a wall, every other character an open cell.
// Shorter rows leave their missing cells open.
BoolGrid gridFromRows(const QStringList &rows);

// Makes the rows the current maze: sets globals::gameMazeRows/Columns and gives
// globals::aSnack the grid's bounds, all clear. Returns the shared grid.
std::shared_ptr<BoolGrid> useMaze(const QStringList &rows);

// The maze rows below the two header rows of the play window (walls only,
// as wide as the first maze row).
QStringList withHeader(const QStringList &mazeRows);

} // namespace coretest
