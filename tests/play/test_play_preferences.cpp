#include "core/c_game.h"
#include "core/globals.h"
#include "platform/timer.h"
#include "play/preferences_apply.h"
#include "play/wdwgame.h"
#include "storage/preferences.h"
#include "support/playfixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using playtest::PlayBench;
using Mode = platform::GameTimer::RunMode;

namespace {
PreferencesModule::Prefs &store() { return *PreferencesModule::Preferences; }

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
    void valuesOutsideTheirSetsTakeTheDefault();
    void withoutAGameOnlyModuleValuesChange();
    void runningGameRestartsWithItsSnapshot();
    void snapshotOfAnEarlierBoardIsNotRestored();
    void pausedGameResumesThroughTheCountdown();
};

void TestPlayPreferences::moveKeysGiveKeyCodes_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QList<qint64>>("codes");
    QTest::addColumn<bool>("repaired");
    QTest::newRow("arrows") << QVariant("arrows") << QList<qint64>{126, 124, 125, 123} << false;
    QTest::newRow("ijkl") << QVariant("ijkl") << QList<qint64>{34, 37, 40, 38} << false;
    QTest::newRow("absent") << QVariant() << QList<qint64>{126, 124, 125, 123} << true;
    QTest::newRow("other text") << QVariant("wasd") << QList<qint64>{126, 124, 125, 123} << true;
}

void TestPlayPreferences::moveKeysGiveKeyCodes()
{
    QFETCH(QVariant, stored);
    QFETCH(QList<qint64>, codes);
    QFETCH(bool, repaired);
    PlayBench bench({playtest::corridorLevel()});
    if (stored.isValid())
        store().Set(QStringLiteral("moveKeys"), stored);
    else
        PreferencesModule::Initialize(QStringLiteral("PurrowTest")), store().Load();
    globals::setPreferences();
    QCOMPARE((QList<qint64>{globals::kUp, globals::kRight, globals::kDown, globals::kLeft}), codes);
    if (repaired) {
        QCOMPARE(store().Get(QStringLiteral("moveKeys")).toString(), QStringLiteral("arrows"));
        QCOMPARE(savedFile().value(QStringLiteral("moveKeys")).toString(), QStringLiteral("arrows"));
    }
    QVERIFY(bench.platform.messages.texts.isEmpty());
}

void TestPlayPreferences::valuesOutsideTheirSetsTakeTheDefault()
{
    PlayBench bench({playtest::corridorLevel()});
    store().Set(QStringLiteral("appearance"), QStringLiteral("neon"));
    store().Set(QStringLiteral("tileSize"), 0);
    store().Set(QStringLiteral("difficulty"), QStringLiteral("brutal"));
    globals::setPreferences();
    QCOMPARE(globals::appearance, QStringLiteral("original"));
    QCOMPARE(globals::gameTileSize, qint64(16));
    QCOMPARE(globals::difficulty, QStringLiteral("easy"));
    QCOMPARE(store().Get(QStringLiteral("difficulty")).toString(), QStringLiteral("easy"));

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
    globals::recordGameSnapshot();

    store().Set(QStringLiteral("appearance"), QStringLiteral("modern"));
    store().Set(QStringLiteral("tileSize"), 32);
    globals::setPreferences();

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
    QCOMPARE(globals::gameWallColor, QColor(0x00, 0x00, 0xFF));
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
    wdwGame::reopen();  // the game moved on to a new window meanwhile
    const qint64 full = qint64(bench.window()->game()->aSnacks.size());
    QVERIFY(full > 1);
    globals::setPreferences();
    QCOMPARE(qint64(bench.window()->game()->aSnacks.size()), full);
}

void TestPlayPreferences::pausedGameResumesThroughTheCountdown()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    globals::recordGameSnapshot();
    window->state = QStringLiteral("vanish");
    globals::gamePaused = true;  // a catch sequence was running
    globals::setPreferences();
    wdwGame *fresh = bench.window();
    QCOMPARE(fresh->levelPauseTimer().runMode(), Mode::Multiple);
    PlayBench::tick(fresh->levelPauseTimer(), 6);
    QVERIFY(!globals::gamePaused);
}

QTEST_MAIN(TestPlayPreferences)
#include "test_play_preferences.moc"
