#include "core/globals.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/version.h"
#include "shell/app.h"
#include "shell/updatecheck.h"
#include "storage/database.h"
#include "storage/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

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
    };

private slots:
    void firstStartWritesTheDefaultsAndCopiesTheLevels();
    void laterStartWritesNothingUntilClosing();
    void newerVersionEndsTheProgramWithoutSaving();
    void failedLevelCountIsShownAndEndsTheOpeningStep();
    void closingWithoutAStoreSavesNothing();
};

void TestStartup::firstStartWritesTheDefaultsAndCopiesTheLevels()
{
    Bench bench;
    app()->Event_Opening();
    QVERIFY(!app()->newAppVersion);
    const QJsonObject saved = readJson(bench.prefsFile());
    QCOMPARE(saved, (QJsonObject{{"version", "1.1.1"},
                                 {"tileSize", 16},
                                 {"appearance", "original"},
                                 {"difficulty", "easy"},
                                 {"moveKeys", "arrows"}}));
    QVERIFY(QFileInfo(QDir(platform::userFolder()).filePath(QStringLiteral("PurrowDB.sqlite"))).isWritable());
    QCOMPARE(globals::gameLastLevel, qint64(31));
    QCOMPARE(globals::appearance, QStringLiteral("original"));
    QCOMPARE(globals::gameTileSize, qint64(16));
    QCOMPARE(globals::kUp, qint64(126));
    // The level server was out of reach: one message, and play goes on.
    QCOMPARE(bench.platform.messages.texts, QStringList{QStringLiteral("Não conectou ao banco de dados")});
    QCOMPARE(bench.platform.https.requests.size(), 1);
}

void TestStartup::laterStartWritesNothingUntilClosing()
{
    Bench bench;
    QDir().mkpath(platform::userFolder());
    const QJsonObject stored{{"version", "1.1.1"}, {"tileSize", 24}, {"appearance", "modern"},
                             {"difficulty", "hard"}, {"moveKeys", "ijkl"}};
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

void TestStartup::failedLevelCountIsShownAndEndsTheOpeningStep()
{
    Bench bench;
    // A working copy that is no database at all.
    QDir().mkpath(platform::userFolder());
    {
        QFile broken(QDir(platform::userFolder()).filePath(QStringLiteral("PurrowDB.sqlite")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
    }
    QVERIFY(!platform::guarded([] { app()->Event_Opening(); }));
    QVERIFY(!bench.platform.messages.texts.isEmpty());
    QVERIFY(!bench.platform.messages.texts.contains(QStringLiteral("Não conectou ao banco de dados")));
    QVERIFY(!TrevioModules::mySQLDB);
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
