// The start of the game against a level server that never lets a per-read
// time-out fire: the level server step ends at its deadline with its one
// message, and the About window opens.

#include "core/globals.h"
#include "platform/testing/doubles.h"
#include "platform/version.h"
#include "shell/app.h"
#include "shell/updatecheck.h"
#include "storage/database.h"
#include "storage/preferences.h"
#include "support/hostile_mysql.h"
#include "windows/startup.h"
#include "windows/wdwabout.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestWindowsStartup : public QObject {
    Q_OBJECT
private slots:
    void slowLevelServerStillOpensTheAboutWindow_data();
    void slowLevelServerStillOpensTheAboutWindow();
};

void TestWindowsStartup::slowLevelServerStillOpensTheAboutWindow_data()
{
    QTest::addColumn<bool>("afterLogin");
    QTest::addColumn<QString>("message");
    QTest::newRow("greeting dripped") << false << QStringLiteral("Não conectou ao banco de dados");
    QTest::newRow("answer after login dripped") << true << QStringLiteral("Database Error: The level server took "
                                                                          "too long; the remaining levels are "
                                                                          "left for another start.");
}

void TestWindowsStartup::slowLevelServerStillOpensTheAboutWindow()
{
    QFETCH(bool, afterLogin);
    QFETCH(QString, message);

    // Globals are reset at both ends of the test so that values from another row or test cannot
    // reach the checks.
    globals::resetToDefaults();
    platform::testing::TestPlatform platform{QStringLiteral(PURROW_RESOURCES_DIR)};
    // The update check finds this very version: nothing to say.
    const QJsonObject entry{{"app_name", updatecheck::programName(platform::executableFileName())},
                            {"latest_version", QString::fromLatin1(version::kShortVersion)},
                            {"new_features", QJsonArray{}},
                            {"update_url", "https://example.com/purrow/download"}};
    platform.https.response.ok = true;
    platform.https.response.body = QJsonDocument(QJsonArray{entry}).toJson();

    levelserver::LevelServerSettings &server = app()->levelServerSettings;
    // Starts from default level server settings, so only the fields set below differ from the
    // defaults.
    server = levelserver::LevelServerSettings();
    hostilemysql::Script script;
    // In this row the scripted server relays to a real level server, so login succeeds and the
    // script only acts from the level query on; without the environment variables the row is
    // skipped. The other row leaves the script at its defaults, which the row name ties to the
    // greeting.
    if (afterLogin) {
        if (qEnvironmentVariableIsEmpty("PURROW_TEST_MYSQL_PORT"))
            QSKIP("No level server: scripts/test starts one (scripts/lib/server-mariadb.sh)");
        script.upstreamHost = qEnvironmentVariable("PURROW_TEST_MYSQL_HOST", QStringLiteral("127.0.0.1"));
        script.upstreamPort = quint16(qEnvironmentVariableIntValue("PURROW_TEST_MYSQL_PORT"));
        server.userName = qEnvironmentVariable("PURROW_TEST_MYSQL_USER");
        server.password = qEnvironmentVariable("PURROW_TEST_MYSQL_PASSWORD");
        server.databaseName = qEnvironmentVariable("PURROW_TEST_MYSQL_DATABASE", server.databaseName);
        script.trigger = 0x16;  // the level query
    }
    const hostilemysql::Server hostile(script);
    // A port of 0 would mean the scripted server is not listening.
    QVERIFY(hostile.port() != 0);
    server.host = QStringLiteral("127.0.0.1");
    server.port = hostile.port();
    // The level server step gets 1500 ms in all.
    server.deadlineMs = 1500;

    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(openFirstWindow(*app()));
    const qint64 tookMs = elapsed.elapsed();

    // Allows 2000 ms beyond the deadline for the rest of start-up; with deadlineMs at 1500 that
    // makes 3500 ms in all.
    QVERIFY2(tookMs < server.deadlineMs + 2000, qPrintable(QStringLiteral("took %1 ms").arg(tookMs)));
    // Exactly one message is shown, and it is the row's own text, so no second message comes from
    // the update check or a later step.
    QCOMPARE(platform.messages.texts, QStringList{message});
    QVERIFY(wdwAbout::instance()->isVisible());
    QCOMPARE(globals::gameLastLevel, qint64(31));

    // The window, the shared connections and the preferences are cleared before the final reset,
    // so the next row starts again from nothing.
    wdwAbout::instance()->close();
    TrevioModules::closeSharedConnections();
    PreferencesModule::Preferences.reset();
    globals::resetToDefaults();
}

int main(int argc, char *argv[])
{
    // The App is built before qExec, because the test reaches it through app().
    App application(argc, argv);
    TestWindowsStartup suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "test_windows_startup.moc"
