/*
 * Checks how globals::setPreferences turns the stored preferences into game globals, and how it
 * restarts an open game. Values of moveKeys, appearance, tileSize and difficulty are checked
 * against their known sets; an unknown or absent value takes the default, and moveKeys and
 * difficulty are also written back to the store. An unknown moveKeys is saved to the preferences
 * file, and a failed save is reported through the bench's message list. With a play window open,
 * globals::recordGameSnapshot captures the mouse, cat, snacks, score and mice. setPreferences then
 * opens a new window that restores whatever part of that snapshot fits its new board, and resumes
 * play through the level countdown.
 */
#include "core/c_game.h"
#include "core/globals.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "play/preferences_apply.h"
#include "play/wdwgame.h"
#include "storage/preferences.h"
#include "support/playfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using playtest::PlayBench;
using Mode = platform::GameTimer::RunMode;

// Registering MazePosition lets it serve as a QTest data column, as in the rows for the ijkl keys.
Q_DECLARE_METATYPE(MazePosition)

namespace {
// This dereferences the module pointer, so the store must be set up before any call.
PreferencesModule::Prefs &store() { return *PreferencesModule::Preferences; }

// The result is an empty object when the file cannot be opened or holds no JSON object. A lookup
// in it then gives an empty string rather than failing.
QJsonObject savedFile()
{
    QFile file(store().preferencesFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
} // namespace

class TestPlayPreferences : public QObject {
    Q_OBJECT
private slots:
    void moveKeysGiveKeyCodes_data();
    void moveKeysGiveKeyCodes();
    void failedRepairSaveIsReportedAndArrowsApply();
    void valuesOutsideTheirSetsTakeTheDefault();
    void withoutAGameOnlyModuleValuesChange();
    void runningGameRestartsWithItsSnapshot();
    void snapshotOfAnEarlierBoardIsNotRestored();
    void incompleteSnapshotRestoresWhatItCan_data();
    void incompleteSnapshotRestoresWhatItCan();
    void gameWithoutASnapshotKeepsTheNewBoard();
    void ijklKeysSteerTheMouse_data();
    void ijklKeysSteerTheMouse();
    void pausedGameResumesThroughTheCountdown_data();
    void pausedGameResumesThroughTheCountdown();
};

void TestPlayPreferences::moveKeysGiveKeyCodes_data()
{
    // Rows cover both known values in two letter cases, plus an absent value and an unknown one.
    // Only the last two are repaired to "arrows".
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QList<qint64>>("codes");
    QTest::addColumn<bool>("repaired");
    QTest::newRow("arrows") << QVariant("arrows") << QList<qint64>{126, 124, 125, 123} << false;
    QTest::newRow("ijkl") << QVariant("ijkl") << QList<qint64>{34, 37, 40, 38} << false;
    QTest::newRow("IJKL by hand") << QVariant("IJKL") << QList<qint64>{34, 37, 40, 38} << false;
    QTest::newRow("Arrows by hand") << QVariant("Arrows") << QList<qint64>{126, 124, 125, 123} << false;
    QTest::newRow("absent") << QVariant() << QList<qint64>{126, 124, 125, 123} << true;
    QTest::newRow("other text") << QVariant("wasd") << QList<qint64>{126, 124, 125, 123} << true;
}

void TestPlayPreferences::moveKeysGiveKeyCodes()
{
    QFETCH(QVariant, stored);
    QFETCH(QList<qint64>, codes);
    QFETCH(bool, repaired);
    PlayBench bench({playtest::corridorLevel()});
    // For the absent row, nothing is set and a freshly initialized, loaded store is used instead,
    // so moveKeys has no value at all. The comma operator runs Initialize and then Load.
    if (stored.isValid())
        store().Set(QStringLiteral("moveKeys"), stored);
    else
        PreferencesModule::Initialize(QStringLiteral("PurrowTest")), store().Load();
    globals::setPreferences();
    // The codes are compared in the order up, right, down, left.
    QCOMPARE((QList<qint64>{globals::kUp, globals::kRight, globals::kDown, globals::kLeft}), codes);
    if (repaired) {
        QCOMPARE(store().Get(QStringLiteral("moveKeys")).toString(), QStringLiteral("arrows"));
        QCOMPARE(savedFile().value(QStringLiteral("moveKeys")).toString(), QStringLiteral("arrows"));
    } else {
        // A known value stays as the player wrote it, and nothing is saved.
        QCOMPARE(store().Get(QStringLiteral("moveKeys")), stored);
        // The missing file shows that no save happened.
        QVERIFY(!QFile::exists(store().preferencesFile()));
    }
    // Neither a known value nor a successful repair shows any message.
    QVERIFY(bench.platform.messages.texts.isEmpty());
}

void TestPlayPreferences::failedRepairSaveIsReportedAndArrowsApply()
{
    PlayBench bench({playtest::corridorLevel()});
    // A folder where the file should be: the save cannot be written.
    QVERIFY(QDir().mkpath(store().preferencesFile()));
    store().Set(QStringLiteral("moveKeys"), QStringLiteral("wasd"));
    globals::setPreferences();
    QCOMPARE(bench.platform.messages.texts, QStringList{QStringLiteral("Could not save preferences.")});
    // The keys still fall back to the arrows, and the store holds "arrows" in memory, even though
    // saving failed.
    QCOMPARE((QList<qint64>{globals::kUp, globals::kRight, globals::kDown, globals::kLeft}),
             (QList<qint64>{126, 124, 125, 123}));
    QCOMPARE(store().Get(QStringLiteral("moveKeys")).toString(), QStringLiteral("arrows"));
}

void TestPlayPreferences::valuesOutsideTheirSetsTakeTheDefault()
{
    PlayBench bench({playtest::corridorLevel()});
    // All three values lie outside their sets: "neon", a tile size of 0, and "brutal".
    store().Set(QStringLiteral("appearance"), QStringLiteral("neon"));
    store().Set(QStringLiteral("tileSize"), 0);
    store().Set(QStringLiteral("difficulty"), QStringLiteral("brutal"));
    globals::setPreferences();
    QCOMPARE(globals::appearance, QStringLiteral("original"));
    QCOMPARE(globals::gameTileSize, qint64(16));
    QCOMPARE(globals::difficulty, QStringLiteral("easy"));
    // The difficulty is written back to the store as well as to the global.
    QCOMPARE(store().Get(QStringLiteral("difficulty")).toString(), QStringLiteral("easy"));

    // Values inside their sets are kept as given, including a tile size other than the default.
    store().Set(QStringLiteral("appearance"), QStringLiteral("custom"));
    store().Set(QStringLiteral("tileSize"), 24);
    store().Set(QStringLiteral("difficulty"), QStringLiteral("insane"));
    globals::setPreferences();
    QCOMPARE(globals::appearance, QStringLiteral("custom"));
    QCOMPARE(globals::gameTileSize, qint64(24));
    QCOMPARE(globals::difficulty, QStringLiteral("insane"));
}

void TestPlayPreferences::withoutAGameOnlyModuleValuesChange()
{
    PlayBench bench({playtest::corridorLevel()});
    // With no window open, a mouse state set by hand is left untouched: row 9 survives the call.
    globals::mouseState = QVariantMap{{QStringLiteral("row"), 9}};
    globals::setPreferences();
    QVERIFY(!globals::wdwGameIsOpen);
    QCOMPARE(wdwGame::openWindow(), nullptr);
    QCOMPARE(globals::mouseState->value(QStringLiteral("row")).toInt(), 9);
}

void TestPlayPreferences::runningGameRestartsWithItsSnapshot()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    board->setMouse({5, 3});
    board->setCat({5, 7});
    // Eat all but two snacks.
    board->aSnacks.erase(board->aSnacks.begin() + 2, board->aSnacks.end());
    QList<MazePosition> left;
    for (const c_snack &snack : board->aSnacks)
        left.append({snack.row, snack.column});
    globals::gameScore = 40;
    globals::gameMices = 2;
    window->hunterTimer().setRunMode(Mode::Multiple);
    // The snapshot is taken after the score, mice and positions are set. Only what it holds can
    // come back in the new window.
    globals::recordGameSnapshot();

    store().Set(QStringLiteral("appearance"), QStringLiteral("modern"));
    store().Set(QStringLiteral("tileSize"), 32);
    globals::setPreferences();

    // bench.window() returns the window open now. setPreferences replaced the old one.
    wdwGame *fresh = bench.window();
    QVERIFY(fresh != window);
    const auto newBoard = fresh->game();
    QCOMPARE(newBoard->getMouseRow(), qint64(5));
    QCOMPARE(newBoard->getMouseColumn(), qint64(3));
    QCOMPARE(newBoard->getCatRow(), qint64(5));
    QCOMPARE(newBoard->getCatColumn(), qint64(7));
    QCOMPARE(qint64(newBoard->aSnacks.size()), qint64(2));
    for (const c_snack &snack : newBoard->aSnacks)
        QVERIFY(left.contains(MazePosition{snack.row, snack.column}));
    QCOMPARE(globals::gameScore, qint64(40));
    QCOMPARE(globals::gameMices, qint64(2));
    QCOMPARE(globals::gameTileSize, qint64(32));
    // The "modern" look gives this wall colour. The tile size comes from the new preference, not
    // from the snapshot.
    QCOMPARE(globals::gameWallColor, QColor(0x00, 0x00, 0xFF));
    // The cat's timer was running before, yet the new window starts with it Off and with the
    // period from globals::hunterTimerPeriod.
    QCOMPARE(fresh->hunterTimer().runMode(), Mode::Off);
    QCOMPARE(qint64(fresh->hunterTimer().period()), globals::hunterTimerPeriod);
    QVERIFY(!globals::gamePaused);
}

void TestPlayPreferences::snapshotOfAnEarlierBoardIsNotRestored()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    window->game()->aSnacks.erase(window->game()->aSnacks.begin() + 1, window->game()->aSnacks.end());
    globals::recordGameSnapshot();
    // The reopen puts a new board in place after the snapshot was taken.
    wdwGame::reopen();  // the game moved on to a new window meanwhile
    // The full count is read from the reopened window, so the check below shows the earlier
    // board's single snack was not restored.
    const qint64 full = qint64(bench.window()->game()->aSnacks.size());
    QVERIFY(full > 1);
    globals::setPreferences();
    QCOMPARE(qint64(bench.window()->game()->aSnacks.size()), full);
}

void TestPlayPreferences::incompleteSnapshotRestoresWhatItCan_data()
{
    QTest::addColumn<QVariantMap>("mouse");
    QTest::addColumn<bool>("mouseRestored");
    // Only a complete position inside the grid counts. A missing column, or column 40, leaves the
    // new board's own start cell in place.
    QTest::newRow("whole") << QVariantMap{{"row", 5}, {"column", 3}} << true;
    QTest::newRow("no column") << QVariantMap{{"row", 5}} << false;
    QTest::newRow("outside the grid") << QVariantMap{{"row", 5}, {"column", 40}} << false;
}

void TestPlayPreferences::incompleteSnapshotRestoresWhatItCan()
{
    QFETCH(QVariantMap, mouse);
    QFETCH(bool, mouseRestored);
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    window->game()->setCat({5, 7});
    globals::recordGameSnapshot();
    // The mouse part of the snapshot is replaced with the row's map, while the cat and snack parts
    // stay as recorded.
    globals::mouseState = mouse;
    globals::snackState->insert(QStringLiteral("90,90"), true);  // off the board: passed over
    globals::setPreferences();
    const auto board = bench.window()->game();
    const MazePosition placed{board->getMouseRow(), board->getMouseColumn()};
    QCOMPARE(placed == (MazePosition{5, 3}), mouseRestored);
    if (!mouseRestored)
        QCOMPARE(placed, (MazePosition{3, 1}));  // where the new board put it
    QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}), (MazePosition{5, 7}));
    // Every recorded snack except the off-board one comes back, so the board holds one fewer than
    // the snapshot.
    QCOMPARE(qsizetype(board->aSnacks.size()), qsizetype(globals::snackState->size() - 1));
}

void TestPlayPreferences::gameWithoutASnapshotKeepsTheNewBoard()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const qsizetype full = qsizetype(window->game()->aSnacks.size());
    window->game()->aSnacks.clear();
    // No snapshot was recorded, so all three state parts are empty.
    QVERIFY(!globals::snackState && !globals::mouseState && !globals::catState);
    globals::setPreferences();
    wdwGame *fresh = bench.window();
    QVERIFY(fresh != window);
    // The snacks cleared on the old board are not carried over: the new board has its full count
    // again.
    QCOMPARE(qsizetype(fresh->game()->aSnacks.size()), full);
    // Column 1 is the mouse's start cell in the corridor maze.
    QCOMPARE(fresh->game()->getMouseColumn(), qint64(1));
    QVERIFY(bench.platform.messages.texts.isEmpty());
}

void TestPlayPreferences::ijklKeysSteerTheMouse_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<MazePosition>("to");
    // From the middle of the loop maze's crossing.
    QTest::newRow("I up") << 34 << MazePosition{4, 4};
    QTest::newRow("L right") << 37 << MazePosition{5, 5};
    QTest::newRow("K down") << 40 << MazePosition{6, 4};
    QTest::newRow("J left") << 38 << MazePosition{5, 3};
    QTest::newRow("arrows no longer steer") << 126 << MazePosition{5, 4};
}

void TestPlayPreferences::ijklKeysSteerTheMouse()
{
    QFETCH(int, code);
    QFETCH(MazePosition, to);
    PlayBench bench({playtest::loopLevel()});
    store().Set(QStringLiteral("moveKeys"), QStringLiteral("ijkl"));
    // The preferences are applied before the window opens, so no snapshot restart is involved, and
    // the ijkl codes are in the key globals when the step reads them.
    globals::setPreferences();
    wdwGame *window = bench.open();
    window->game()->setMouse({5, 4});
    platform::keyState().press(code);
    // The step reads the held key and moves the mouse at once.
    window->runnerTimer_Action();
    QCOMPARE((MazePosition{window->game()->getMouseRow(), window->game()->getMouseColumn()}), to);
}

void TestPlayPreferences::pausedGameResumesThroughTheCountdown_data()
{
    QTest::addColumn<bool>("countingDown");
    QTest::newRow("catch sequence") << false;
    QTest::newRow("level countdown") << true;
}

void TestPlayPreferences::pausedGameResumesThroughTheCountdown()
{
    QFETCH(bool, countingDown);
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // The snapshot is recorded before either paused phase is set up.
    globals::recordGameSnapshot();
    globals::gamePaused = true;
    // The two rows cover the two paused phases: a level countdown with two ticks left, and a catch
    // in its "vanish" state.
    if (countingDown) {
        globals::newLevelCountDown = true;
        globals::pauseCountdown = 2;
        window->levelPauseTimer().setPeriod(100);
        window->levelPauseTimer().setRunMode(Mode::Multiple);
    } else {
        window->state = QStringLiteral("vanish");
        window->magicEffectFullTimer().setRunMode(Mode::Multiple);
    }
    globals::setPreferences();
    wdwGame *fresh = bench.window();
    QVERIFY(fresh != window);
    // Both phases end the same way: the new window has no catch state and runs the level countdown
    // timer every 100 ms.
    QVERIFY(fresh->state.isEmpty());
    QCOMPARE(fresh->levelPauseTimer().runMode(), Mode::Multiple);
    QCOMPARE(fresh->levelPauseTimer().period(), 100);
    QVERIFY(globals::newLevelCountDown);
    // Five ticks still leave the game paused in both rows, even where the countdown had stood at
    // 2. The sixth tick resumes play, as in the countdown test of the timers.
    PlayBench::tick(fresh->levelPauseTimer(), 5);
    QVERIFY(globals::gamePaused);
    PlayBench::tick(fresh->levelPauseTimer());
    QVERIFY(!globals::gamePaused);
    QVERIFY(!globals::newLevelCountDown);
    QCOMPARE(fresh->levelPauseTimer().runMode(), Mode::Off);
}

QTEST_MAIN(TestPlayPreferences)
#include "test_play_preferences.moc"
