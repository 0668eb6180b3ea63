#include "core_fakes.h"

#include "core/globals.h"

#include <algorithm>

namespace coretest {

RecordingWindows::RecordingWindows(QStringList *log, QString name) : m_log(log), m_name(std::move(name)) {}

void RecordingWindows::record(const QString &entry)
{
    // The prefix appears only when a name was given, e.g. "old: closePlayWindow".
    m_log->append(m_name.isEmpty() ? entry : m_name + QStringLiteral(": ") + entry);
}

void RecordingWindows::setMouseTimerPeriod(qint64 milliseconds)
{
    // The period is stored so that mouseTimerPeriod() reports the value the board last set.
    period = milliseconds;
    record(QStringLiteral("setMouseTimerPeriod %1").arg(milliseconds));
}

void RecordingWindows::startSpeedBoostTimer(qint64 milliseconds)
{
    record(QStringLiteral("startSpeedBoostTimer %1").arg(milliseconds));
}

void RecordingWindows::armLevelPauseTimer(qint64 milliseconds, platform::GameTimer::RunMode mode)
{
    // Indexed by the enum's integer value, so the names follow RunMode's order.
    const char *modes[] = {"Off", "Single", "Multiple"};
    record(QStringLiteral("armLevelPauseTimer %1 %2").arg(milliseconds).arg(QLatin1String(modes[int(mode)])));
}

void RecordingWindows::setDeathState(const QString &state)
{
    record(QStringLiteral("setDeathState ") + state);
}

void RecordingWindows::startDeathDispatcher()
{
    record(QStringLiteral("startDeathDispatcher"));
}

void RecordingWindows::restartPlayWindow()
{
    record(QStringLiteral("restartPlayWindow"));
    // Lets a test open a replacement window while the restart is still running.
    if (onRestart)
        onRestart();
}

void RecordingWindows::closePlayWindow()
{
    record(QStringLiteral("closePlayWindow"));
}

void RecordingWindows::showEndOfGameWindow()
{
    record(QStringLiteral("showEndOfGameWindow"));
}

InstalledWindows::InstalledWindows()
{
    setPlayWindowHooks(&window);
    setEndOfGameWindowHooks(&window);
}

InstalledWindows::~InstalledWindows()
{
    setPlayWindowHooks(nullptr);
    setEndOfGameWindowHooks(nullptr);
}

BoolGrid gridFromRows(const QStringList &rows)
{
    qsizetype columns = 0;
    for (const QString &row : rows)
        columns = std::max(columns, row.size());
    // The width is the longest row's; e.g. rows "##" and "#" give a 2 × 2 grid whose second row
    // ends in an open cell.
    BoolGrid grid(int(rows.size()), int(columns));
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            grid.set(r, c, rows[r][c] == QLatin1Char('#'));
    return grid;
}

std::shared_ptr<BoolGrid> useMaze(const QStringList &rows)
{
    auto grid = std::make_shared<BoolGrid>(gridFromRows(rows));
    globals::gameMazeRows = grid->rows();
    globals::gameMazeColumns = grid->columns();
    // A new, clear grid of the maze's size, so snacks from an earlier test do not carry over.
    globals::aSnack = BoolGrid(grid->rows(), grid->columns());
    return grid;
}

QStringList withHeader(const QStringList &mazeRows)
{
    // The width comes from the first row only; with no rows, both header rows are empty.
    const qsizetype columns = mazeRows.isEmpty() ? 0 : mazeRows.first().size();
    const QString walls(columns, QLatin1Char('#'));
    return QStringList{walls, walls} + mazeRows;
}

} // namespace coretest
