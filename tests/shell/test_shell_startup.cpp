#include "core/globals.h"
#include "core/texts.h"
#include "platform/guard.h"
#include "platform/lineend.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/version.h"
#include "shell/app.h"
#include "shell/updatecheck.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "storage/levelserver.h"
#include "storage/preferences.h"
#include "storage/support/serverdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

// A port on loopback where nothing listens.
int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

QByteArray updateDocument(const QString &version)
{
    QJsonObject entry{{"app_name", updatecheck::programName(platform::executableFileName())},
                      {"latest_version", version},
                      {"new_features", QJsonArray{"Faster cats"}},
                      {"update_url", "https://example.com/purrow/download"}};
    return QJsonDocument(QJsonArray{entry}).toJson();
}

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

const QJsonObject kDefaults{{"version", "1.1.1"},
                            {"tileSize", 16},
                            {"appearance", "original"},
                            {"difficulty", "easy"},
                            {"moveKeys", "arrows"}};

const QString kNotConnected = QStringLiteral("Não conectou ao banco de dados");
const QString kCouldNotSave = QStringLiteral("Could not save preferences.");

// The number of levels in a level database file, read through a connection of
// its own; -1 when it cannot be read.
qint64 levelCount(const QString &path)
{
    const QString name = QStringLiteral("startup-test-count");
    qint64 count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM levels")) && query.next())
                count = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private:
    struct Bench {
        platform::testing::TestPlatform platform{QStringLiteral(PURROW_RESOURCES_DIR)};
        Bench(const QString &publishedVersion = QString::fromLatin1(version::kShortVersion))
        {
            globals::resetToDefaults();
            platform.https.response.ok = true;
            platform.https.response.status = 200;
            platform.https.response.body = updateDocument(publishedVersion);
            App *application = app();
            application->newAppVersion = false;
            application->levelServerSettings = levelserver::LevelServerSettings();
            application->levelServerSettings.host = QStringLiteral("127.0.0.1");
            application->levelServerSettings.port = closedPort();
            application->levelServerSettings.connectTimeoutSeconds = 2;
        }
        ~Bench()
        {
            TrevioModules::closeSharedConnections();
            PreferencesModule::Preferences.reset();
            globals::resetToDefaults();
        }
        QString prefsFile() const
        {
            return QDir(platform::userFolder()).filePath(platform::executableFileName() + QStringLiteral(".pref"));
        }
        QString workingCopy() const
        {
            return QDir(platform::userFolder()).filePath(globals::kLevelDatabaseFileName);
        }
        // The end of one run, so that the next Event_Opening is a new start
        // on the same per-user files.
        void endRun()
        {
            app()->Event_Closing();
            TrevioModules::closeSharedConnections();
            PreferencesModule::Preferences.reset();
            globals::resetToDefaults();
            platform.messages.texts.clear();
            platform.https.requests.clear();
        }
    };

private slots:
    void firstStartWritesTheDefaultsAndCopiesTheLevels_data();
    void firstStartWritesTheDefaultsAndCopiesTheLevels();
    void defaultsThatCannotBeSavedAreStillApplied();
    void laterStartWritesNothingUntilClosing_data();
    void laterStartWritesNothingUntilClosing();
    void levelServerLevelsArriveForTheNextStart();
    void newerVersionEndsTheProgramWithoutSaving();
    void newerVersionEndsARunningEventLoop();
    void failedLevelCountIsShownAndEndsTheOpeningStep();
    void damagedLevelDatabaseIsKeptAsideAndPlayGoesOn();
    void closingWithoutAStoreSavesNothing();
};

void TestStartup::firstStartWritesTheDefaultsAndCopiesTheLevels_data()
{
    QTest::addColumn<QByteArray>("existing");  // null: no preferences file
    QTest::newRow("no preferences file") << QByteArray();
    QTest::newRow("preferences file that is not JSON") << QByteArray(R"({"tileSize": 24, "appearance": )");
}

void TestStartup::firstStartWritesTheDefaultsAndCopiesTheLevels()
{
    QFETCH(QByteArray, existing);
    Bench bench;
    if (!existing.isNull()) {
        QDir().mkpath(platform::userFolder());
        QFile file(bench.prefsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(existing);
    }
    app()->Event_Opening();
    QVERIFY(!app()->newAppVersion);
    // Written at once, whole, replacing what was there.
    QCOMPARE(readJson(bench.prefsFile()), kDefaults);
    QVERIFY(QFileInfo(QDir(platform::userFolder()).filePath(QStringLiteral("PurrowDB.sqlite"))).isWritable());
    QCOMPARE(globals::gameLastLevel, qint64(31));
    QCOMPARE(globals::appearance, QStringLiteral("original"));
    QCOMPARE(globals::gameTileSize, qint64(16));
    QCOMPARE(globals::kUp, qint64(126));
    // The level server was out of reach: one message, and play goes on.
    QCOMPARE(bench.platform.messages.texts, QStringList{kNotConnected});
    QCOMPARE(bench.platform.https.requests.size(), 1);
}

// The preferences file cannot be written (a folder stands in its place): the
// failure is shown, the defaults are in force all the same and the rest of
// the opening step runs; the closing step fails the same way.
void TestStartup::defaultsThatCannotBeSavedAreStillApplied()
{
    Bench bench;
    QVERIFY(QDir().mkpath(bench.prefsFile()));
    app()->Event_Opening();
    QCOMPARE(bench.platform.messages.texts, (QStringList{kCouldNotSave, kNotConnected}));
    QCOMPARE(globals::appearance, QStringLiteral("original"));
    QCOMPARE(globals::gameTileSize, qint64(16));
    QCOMPARE(globals::difficulty, QStringLiteral("easy"));
    QCOMPARE(globals::kLeft, qint64(123));
    QCOMPARE(globals::gameLastLevel, qint64(31));

    bench.platform.messages.texts.clear();
    app()->Event_Closing();
    QCOMPARE(bench.platform.messages.texts, QStringList{kCouldNotSave});
    QVERIFY(QFileInfo(bench.prefsFile()).isDir());
}

void TestStartup::laterStartWritesNothingUntilClosing_data()
{
    QTest::addColumn<QJsonObject>("stored");
    QTest::newRow("as the game writes them") << QJsonObject{{"version", "1.1.1"}, {"tileSize", 24},
                                                            {"appearance", "modern"}, {"difficulty", "hard"},
                                                            {"moveKeys", "ijkl"}};
    // Edited by hand: the same choices in other letter cases.
    QTest::newRow("capitalised") << QJsonObject{{"version", "1.1.1"}, {"tileSize", 24}, {"appearance", "Modern"},
                                                {"difficulty", "Hard"}, {"moveKeys", "IJKL"}};
}

void TestStartup::laterStartWritesNothingUntilClosing()
{
    QFETCH(QJsonObject, stored);
    Bench bench;
    QDir().mkpath(platform::userFolder());
    {
        QFile file(bench.prefsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(stored).toJson(QJsonDocument::Compact));
    }
    const QByteArray before = [&] {
        QFile file(bench.prefsFile());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    app()->Event_Opening();
    QFile after(bench.prefsFile());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    QCOMPARE(globals::gameTileSize, qint64(24));
    QCOMPARE(globals::appearance, QStringLiteral("modern"));
    QCOMPARE(globals::kUp, qint64(34));

    PreferencesModule::Preferences->Set(QStringLiteral("difficulty"), QStringLiteral("insane"));
    app()->Event_Closing();
    QCOMPARE(readJson(bench.prefsFile()).value(QStringLiteral("difficulty")).toString(), QStringLiteral("insane"));
}

// With the level server up, the opening step fetches the levels above the
// shipped count into the working copy; they count from the next start, which
// fetches nothing more. The server's levels live in a database of this test's
// own, so that the level server suite can run at the same time.
void TestStartup::levelServerLevelsArriveForTheNextStart()
{
    if (!storagetest::ServerDatabase::available())
        QSKIP("No level server: scripts/test starts one (scripts/lib/server-mariadb.sh)");
    constexpr int kServerLevels = 35;
    const storagetest::ServerDatabase database(QStringLiteral("purrow_startup_test"));
    QVERIFY2(database.isReady(), qPrintable(database.error()));
    {
        QSqlQuery sql(database.root());
        const QString row = QStringLiteral("#####") + platform::lineEnd() + QStringLiteral("#M.C#")
            + platform::lineEnd() + QStringLiteral("#####");
        for (int n = 1; n <= kServerLevels; ++n) {
            sql.prepare(QStringLiteral("INSERT INTO levels (level, mazeColumns, mazeRows, author, created) "
                                       "VALUES (?, 5, 3, ?, '2025-01-01')"));
            sql.addBindValue(row);
            sql.addBindValue(QStringLiteral("server %1").arg(n));
            QVERIFY2(sql.exec(), qPrintable(sql.lastError().text()));
        }
    }

    Bench bench;
    levelserver::LevelServerSettings &server = app()->levelServerSettings;
    server.host = qEnvironmentVariable("PURROW_TEST_MYSQL_HOST", QStringLiteral("127.0.0.1"));
    server.port = qEnvironmentVariableIntValue("PURROW_TEST_MYSQL_PORT");
    server.userName = qEnvironmentVariable("PURROW_TEST_MYSQL_USER");
    server.password = QString::fromUtf8(qgetenv("PURROW_TEST_MYSQL_PASSWORD"));
    server.databaseName = database.name();

    app()->Event_Opening();
    QCOMPARE(bench.platform.messages.texts, QStringList{globals::kNewLevelsAdded()});
    QCOMPARE(globals::gameLastLevel, qint64(31));  // the new levels are for the next start
    QCOMPARE(levelCount(bench.workingCopy()), qint64(kServerLevels));
    QVERIFY(TrevioModules::mySQLDB && TrevioModules::mySQLDB->isConnected());

    bench.endRun();
    app()->Event_Opening();
    QCOMPARE(bench.platform.https.requests.size(), 1);
    QCOMPARE(bench.platform.messages.texts, QStringList());
    QCOMPARE(globals::gameLastLevel, qint64(kServerLevels));
    QCOMPARE(levelCount(bench.workingCopy()), qint64(kServerLevels));
}

void TestStartup::newerVersionEndsTheProgramWithoutSaving()
{
    Bench bench(QStringLiteral("1.1.1.10"));
    app()->Event_Opening();
    QVERIFY(app()->newAppVersion);
    QCOMPARE(bench.platform.urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/purrow/download"))});
    QCOMPARE(bench.platform.messages.texts.size(), 1);  // the news, nothing from later steps
    QVERIFY(!TrevioModules::mySQLiteDB);
    QVERIFY(!TrevioModules::mySQLDB);
    app()->Event_Closing();
    QVERIFY(!QFileInfo::exists(bench.prefsFile()));
}

// Should the opening step ever run inside the event loop, the quit it asks for
// ends that loop with exit code 0.
void TestStartup::newerVersionEndsARunningEventLoop()
{
    Bench bench(QStringLiteral("1.1.1.10"));
    QTimer::singleShot(0, app(), [] { app()->Event_Opening(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, app(), [] { QCoreApplication::exit(99); });
    stuck.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(app()->newAppVersion);
    QVERIFY(!PreferencesModule::Preferences);
}

void TestStartup::failedLevelCountIsShownAndEndsTheOpeningStep()
{
    Bench bench;
    // A working copy whose list of tables is sound but whose levels cannot be
    // counted: the first page of the levels table is scrambled.
    QDir().mkpath(platform::userFolder());
    QFile shipped(QDir(QStringLiteral(PURROW_RESOURCES_DIR)).filePath(QStringLiteral("PurrowDB.sqlite")));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QByteArray bytes = shipped.readAll();
    const int pageSize = (quint8(bytes.at(16)) << 8) | quint8(bytes.at(17));
    QVERIFY(bytes.size() > 2 * pageSize);
    bytes.replace(pageSize, 12, QByteArray(12, char(0xEE)));
    {
        QFile broken(bench.workingCopy());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(bytes);
    }
    QVERIFY(!platform::guarded([] { app()->Event_Opening(); }));
    QVERIFY(!bench.platform.messages.texts.isEmpty());
    QVERIFY(!bench.platform.messages.texts.contains(kNotConnected));
    QVERIFY(!TrevioModules::mySQLDB);
    // Nothing was moved or replaced.
    QCOMPARE(QDir(platform::userFolder()).entryList({"PurrowDB*"}, QDir::Files), QStringList{"PurrowDB.sqlite"});
}

void TestStartup::damagedLevelDatabaseIsKeptAsideAndPlayGoesOn()
{
    Bench bench;
    // A working copy that is no database at all.
    QDir().mkpath(platform::userFolder());
    {
        QFile broken(bench.workingCopy());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
    }
    QVERIFY(platform::guarded([] { app()->Event_Opening(); }));
    // The shipped levels are counted and the level server is asked as usual.
    QCOMPARE(globals::gameLastLevel, qint64(31));
    QCOMPARE(levelCount(bench.workingCopy()), 31);
    const QStringList kept = QDir(platform::userFolder()).entryList({"PurrowDB damaged *.sqlite"}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    const QString aside = QDir(platform::userFolder()).filePath(kept.first());
    QFile old(aside);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray(4096, 'x'));
    QCOMPARE(bench.platform.messages.texts.size(), 2);
    QVERIFY(bench.platform.messages.texts.first().endsWith(QDir::toNativeSeparators(aside)));
    QCOMPARE(bench.platform.messages.texts.last(), kNotConnected);

    // The next start finds a sound copy and says nothing of it.
    bench.endRun();
    QVERIFY(platform::guarded([] { app()->Event_Opening(); }));
    QCOMPARE(bench.platform.messages.texts, QStringList{kNotConnected});
    QCOMPARE(globals::gameLastLevel, qint64(31));
}

void TestStartup::closingWithoutAStoreSavesNothing()
{
    Bench bench;
    PreferencesModule::Preferences.reset();
    app()->Event_Closing();
    QVERIFY(bench.platform.messages.texts.isEmpty());
    QVERIFY(!QFileInfo::exists(bench.prefsFile()));
}

int main(int argc, char *argv[])
{
    App application(argc, argv);
    TestStartup suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "test_shell_startup.moc"
