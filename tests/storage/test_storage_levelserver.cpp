// The level server: the run-time password, and against a real MariaDB server
// (started by scripts/test, see scripts/lib/server-mariadb.sh) the download of
// new levels at start-up, the connection failures and the maze editor's store.

#include "core/globals.h"
#include "core/texts.h"
#include "platform/errors.h"
#include "platform/lineend.h"
#include "platform/settings.h"
#include "platform/testing/doubles.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "storage/levelserver.h"
#include "support/allocation_meter.h"
#include "support/hostile_mysql.h"
#include "support/leveldbfixture.h"
#include "support/serverdatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QtTest>
#include <memory>

using levelserver::LevelServerSettings;
using storagetest::LevelRow;

namespace {

// Name of the administration connection; admin(), adminExec and cleanupTestCase all find it by
// this name.
const QString kAdminConnection = QStringLiteral("levelserver-test-admin");
// resetServer gives this author to one server level, and the trigger that makeShippedCopy adds
// aborts with kRefusal for it, so inserting that level into the working copy fails with exactly
// this text.
const QString kRefusedAuthor = QStringLiteral("refuse me");
const QString kRefusal = QStringLiteral("level refused by the working copy");
// Levels in the shipped copy; server levels numbered above this are the new ones a start
// downloads.
constexpr qint64 kLocalLevels = 31;

QList<qint64> numbers(qint64 first, qint64 last)
{
    // Inclusive on both ends, and empty when first is greater than last.
    QList<qint64> list;
    for (qint64 n = first; n <= last; ++n)
        list.append(n);
    return list;
}

// Level n as the server holds it: every column differs from level to level,
// and every third level has hunterSpeed 0.
LevelRow serverLevel(qint64 n)
{
    LevelRow row;
    row.idLevel = n;
    // Columns cycle 7, 9, 11 and speed 0, 125, 250 with n mod 3; for example n = 34 gives 9
    // columns and speed 125. The day in created is n mod 28 plus one, padded to two digits.
    row.mazeColumns = 7 + 2 * (n % 3);
    row.mazeRows = 5;
    row.level = storagetest::boxLevel(int(row.mazeColumns), int(row.mazeRows), QStringLiteral("\n"));
    row.hunterSpeed = (n % 3) * 125;
    row.author = QStringLiteral("server author %1").arg(n);
    row.created = QStringLiteral("2025-03-%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    return row;
}

LevelRow localLevel(qint64 n)
{
    // Every local level is the same 9 by 5 box with speed 0, so a local row told apart from a
    // server row mostly by its author and date.
    LevelRow row;
    row.idLevel = n;
    row.mazeColumns = 9;
    row.mazeRows = 5;
    row.level = storagetest::boxLevel(9, 5, QStringLiteral("\n"));
    row.hunterSpeed = 0;
    row.author = QStringLiteral("local author %1").arg(n);
    row.created = QStringLiteral("2024-01-01");
    return row;
}

QString describe(const LevelRow &row)
{
    // One line per row, so a failed QCOMPARE on the string lists shows which row and field differ;
    // line feeds in the level become slashes to keep the line whole.
    return QStringLiteral("%1 | %2x%3 | speed %4 | %5 | %6 | %7")
        .arg(row.idLevel)
        .arg(row.mazeColumns)
        .arg(row.mazeRows)
        .arg(row.hunterSpeed)
        .arg(row.author, row.created, QString(row.level).replace(QLatin1Char('\n'), QLatin1Char('/')));
}

QStringList describe(const QList<LevelRow> &rows)
{
    QStringList lines;
    for (const LevelRow &row : rows)
        lines.append(describe(row));
    return lines;
}

// Runs statements on a SQLite file through a connection of its own.
void execOnFile(const QString &path, const QString &sql)
{
    // The inner scope destroys the database handle and query before removeDatabase, so the
    // connection is no longer in use when it is removed.
    const QString name = QStringLiteral("levelserver-test-file");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

QByteArray env(const char *name)
{
    // Empty when the variable is unset, which every caller takes as absent.
    return qgetenv(name);
}

} // namespace

// Written as a macro, not a helper, so that QSKIP returns from the test slot itself.
#define REQUIRE_SERVER()                                                                                    \
    do {                                                                                                    \
        if (!m_haveServer)                                                                                  \
            QSKIP("No level server: PURROW_TEST_MYSQL_PORT is not set (scripts/test starts one, "           \
                  "or run scripts/lib/server-mariadb.sh --foreground and export its settings)");            \
    } while (false)

class TestStorageLevelServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void buildsPassword_data();
    void buildsPassword();
    void refusesPasswordMaterial_data();
    void refusesPasswordMaterial();
    void builtInSettings();

    void testAccountPasswordFromMaterial();
    void connects();
    void connectFails_data();
    void connectFails();

    void download_data();
    void download();
    void nextStartFetchesNothing();
    void queryErrorAddsNothing();
    void missingWorkingCopy();
    void deadlineEndsTheStep_data();
    void deadlineEndsTheStep();
    void wholeStepThroughTheDeadlineRelay();
    void deadlinePassesWhileWriting();

    void level34IsCheckedBeforeItIsStored_data();
    void level34IsCheckedBeforeItIsStored();
    void boundedWhateverTheServerSends_data();
    void boundedWhateverTheServerSends();
    void manySmallLevels();
    void oneStartTakesInAtMostItsBudget();

    void serverStore_data();
    void serverStore();
    void editorStoreGoesToServerAndShippedCopy();

private:
    // Server side, through an administration connection of the test user.
    QSqlDatabase admin() const { return QSqlDatabase::database(kAdminConnection, false); }
    void adminExec(const QString &sql);
    void resetServer(const QList<qint64> &levels, qint64 refused = 0);
    void hideServerTable();
    void restoreServerTable();
    void serveView(const QString &select);
    void serveWithLevel34(const QString &column, const QString &value);
    QList<LevelRow> serverLevels();
    qint64 serverHunterSpeedDefault();

    // Game side.
    QString shippedCopy() const;
    QString workingCopy() const;
    void makeShippedCopy(qint64 levels);
    bool startGame(const LevelServerSettings &settings);
    void openLocalLevels();

    // Set from PURROW_TEST_MYSQL_PORT in initTestCase; each server test checks it through
    // REQUIRE_SERVER.
    bool m_haveServer = false;
    // Settings of the test server, filled from the environment; tests copy and alter this to make
    // a connection fail or time out.
    LevelServerSettings m_server;
    // Exists only when PURROW_TEST_MYSQL_SOCKET is set; its database then replaces the one named
    // by the environment.
    std::unique_ptr<storagetest::ServerDatabase> m_suiteDatabase;
    // Made anew for each test; collects the messages the code under test shows.
    std::unique_ptr<platform::testing::TestPlatform> m_platform;
};

// ---- Fixtures -----------------------------------------------------------------

void TestStorageLevelServer::initTestCase()
{
    m_haveServer = !env("PURROW_TEST_MYSQL_PORT").isEmpty();
    // With no port the suite still runs its tests that need no server; all others skip.
    if (!m_haveServer)
        return;
    m_server.host = env("PURROW_TEST_MYSQL_HOST").isEmpty() ? QStringLiteral("127.0.0.1")
                                                             : QString::fromUtf8(env("PURROW_TEST_MYSQL_HOST"));
    m_server.port = env("PURROW_TEST_MYSQL_PORT").toInt();
    if (!env("PURROW_TEST_MYSQL_USER").isEmpty())
        m_server.userName = QString::fromUtf8(env("PURROW_TEST_MYSQL_USER"));
    if (!env("PURROW_TEST_MYSQL_DATABASE").isEmpty())
        m_server.databaseName = QString::fromUtf8(env("PURROW_TEST_MYSQL_DATABASE"));
    m_server.password = QString::fromUtf8(env("PURROW_TEST_MYSQL_PASSWORD"));
    // With password material present, the password comes from buildPassword over the secret and
    // the comma-separated positions, replacing PURROW_TEST_MYSQL_PASSWORD;
    // testAccountPasswordFromMaterial then checks that both agree.
    if (!env("PURROW_TEST_MYSQL_SECRET").isEmpty()) {
        QList<int> positions;
        for (const QByteArray &position : env("PURROW_TEST_MYSQL_POSITIONS").split(','))
            positions.append(position.trimmed().toInt());
        m_server.password = levelserver::buildPassword(QString::fromUtf8(env("PURROW_TEST_MYSQL_SECRET")),
                                                       positions);
    }

    // This suite empties, refills and renames its table: it does so in a
    // database of its own when the server's root account can make one.
    if (!env("PURROW_TEST_MYSQL_SOCKET").isEmpty()) {
        // QVERIFY2 here fails initTestCase, which stops the whole suite rather than one test.
        m_suiteDatabase = std::make_unique<storagetest::ServerDatabase>(QStringLiteral("purrow_levelserver_suite"));
        QVERIFY2(m_suiteDatabase->isReady(), qPrintable(m_suiteDatabase->error()));
        m_server.databaseName = m_suiteDatabase->name();
    }

    // The administration connection uses the same account as the game, so what it reads back is
    // what the game's account sees, views included.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kAdminConnection);
    db.setHostName(m_server.host);
    db.setPort(m_server.port);
    db.setDatabaseName(m_server.databaseName);
    db.setUserName(m_server.userName);
    db.setPassword(m_server.password);
    QVERIFY2(db.open(), qPrintable(QStringLiteral("The test level server refused the test account: ")
                                   + db.lastError().text()));
}

void TestStorageLevelServer::cleanupTestCase()
{
    // Guarded because without a server the connection was never added.
    if (QSqlDatabase::contains(kAdminConnection)) {
        admin().close();
        QSqlDatabase::removeDatabase(kAdminConnection);
    }
    // The suite database is dropped only after the connection that points into it is closed.
    m_suiteDatabase.reset();
}

void TestStorageLevelServer::init()
{
    globals::resetToDefaults();
    m_platform = std::make_unique<platform::testing::TestPlatform>();
}

void TestStorageLevelServer::cleanup()
{
    // Closes the game's shared connections while the platform still exists, so none opened by this
    // test is open in the next.
    TrevioModules::closeSharedConnections();
    m_platform.reset();
    globals::resetToDefaults();
}

void TestStorageLevelServer::adminExec(const QString &sql)
{
    QSqlQuery query(admin());
    QVERIFY2(query.exec(sql), qPrintable(sql + QStringLiteral(": ") + query.lastError().text()));
}

// The server's table holds exactly the given levels; the level numbered
// `refused` carries the author that the working copy's trigger refuses.
void TestStorageLevelServer::resetServer(const QList<qint64> &levels, qint64 refused)
{
    // Any view or renamed table from an earlier test is undone first, so DELETE and INSERT act on
    // the real table.
    restoreServerTable();
    adminExec(QStringLiteral("DELETE FROM levels"));
    // Puts the counter back so a level added without a number gets the next one after the rows
    // inserted below; serverStore expects 36 after levels 1 to 35.
    adminExec(QStringLiteral("ALTER TABLE levels AUTO_INCREMENT = 1"));
    for (qint64 n : levels) {
        LevelRow row = serverLevel(n);
        // Only the author changes, so the row is still a good level and fails solely on the
        // working copy's trigger.
        if (n == refused)
            row.author = kRefusedAuthor;
        QSqlQuery insert(admin());
        insert.prepare(QStringLiteral("INSERT INTO levels (idLevel, level, mazeColumns, mazeRows, hunterSpeed, "
                                      "author, created) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant &value : {QVariant(row.idLevel), QVariant(row.level), QVariant(row.mazeColumns),
                                      QVariant(row.mazeRows), QVariant(row.hunterSpeed), QVariant(row.author),
                                      QVariant(row.created)})
            insert.addBindValue(value);
        // Inserts one row per level, each with its own prepared statement, binding values in the
        // column order of the statement.
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }
}

// A query error on the server: the table is there under another name.
void TestStorageLevelServer::hideServerTable()
{
    // The game's query names the table levels, so after the rename it fails on the server.
    adminExec(QStringLiteral("RENAME TABLE levels TO levels_away"));
}

void TestStorageLevelServer::restoreServerTable()
{
    // serveView and serveWithLevel34 may have put a view under the table's name; it has to go
    // before the table can take the name back.
    adminExec(QStringLiteral("DROP VIEW IF EXISTS levels"));
    QSqlQuery hidden(admin());
    // Counts tables named levels_away in the current database: 1 after hideServerTable, else 0.
    QVERIFY(hidden.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'levels_away'")));
    QVERIFY(hidden.next());
    if (hidden.value(0).toInt() > 0)
        adminExec(QStringLiteral("RENAME TABLE levels_away TO levels"));
}

// The server's levels are a view that computes its rows: a server of any size
// and shape that stores nothing. The view takes the suite's own database.
void TestStorageLevelServer::serveView(const QString &select)
{
    // Views are made only in the suite's own database, which the root account provides.
    if (!m_suiteDatabase)
        QSKIP("The level server's root account is needed for a database of the suite's own");
    // resetServer with no levels leaves the real table empty before it is hidden, so only the view
    // supplies rows.
    resetServer({});
    hideServerTable();
    adminExec(QStringLiteral("CREATE VIEW levels AS ") + select);
}

// Levels 1 to 35 as the server holds them, with level 34's column given the
// value of an SQL expression.
void TestStorageLevelServer::serveWithLevel34(const QString &column, const QString &value)
{
    if (!m_suiteDatabase)
        QSKIP("The level server's root account is needed for a database of the suite's own");
    resetServer(numbers(1, 35));
    hideServerTable();
    QStringList columns;
    for (const char *name : {"idLevel", "level", "mazeColumns", "mazeRows", "hunterSpeed", "author", "created"}) {
        const QString each = QString::fromLatin1(name);
        // Only the named column is wrapped; for hunterSpeed with value -1 it reads IF(idLevel =
        // 34, -1, hunterSpeed) AS hunterSpeed, and the other columns pass through.
        columns << (each == column ? QStringLiteral("IF(idLevel = 34, %1, %2) AS %2").arg(value, each) : each);
    }
    adminExec(QStringLiteral("CREATE VIEW levels AS SELECT %1 FROM levels_away").arg(columns.join(u", ")));
}

QList<LevelRow> TestStorageLevelServer::serverLevels()
{
    // Reads the rows through the game's account, and through the view when one is in place; a
    // failed query gives an empty list and a warning.
    QList<LevelRow> rows;
    QSqlQuery query(admin());
    if (!query.exec(QStringLiteral("SELECT idLevel, level, mazeColumns, mazeRows, hunterSpeed, author, created "
                                   "FROM levels ORDER BY idLevel"))) {
        qWarning() << query.lastError().text();
        return rows;
    }
    while (query.next()) {
        LevelRow row;
        row.idLevel = query.value(0).toLongLong();
        row.level = query.value(1).toString();
        row.mazeColumns = query.value(2).toLongLong();
        row.mazeRows = query.value(3).toLongLong();
        row.hunterSpeed = query.value(4).toLongLong();
        row.author = query.value(5).toString();
        row.created = query.value(6).toString();
        rows.append(row);
    }
    return rows;
}

qint64 TestStorageLevelServer::serverHunterSpeedDefault()
{
    QSqlQuery query(admin());
    // The column default is what a new level gets when the editor sends no speed; -1 signals the
    // lookup failed.
    if (!query.exec(QStringLiteral("SELECT COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                   "DATABASE() AND TABLE_NAME = 'levels' AND COLUMN_NAME = 'hunterSpeed'"))
        || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

QString TestStorageLevelServer::shippedCopy() const
{
    // Shipped and working copies share one file name: the shipped one sits in the resources
    // folder, the working one in the user folder.
    return QDir(m_platform->resourcesFolder()).filePath(globals::kLevelDatabaseFileName);
}

QString TestStorageLevelServer::workingCopy() const
{
    return QDir(platform::userFolder()).filePath(globals::kLevelDatabaseFileName);
}

// The shipped level database with `levels` levels, and a trigger that refuses
// any level by kRefusedAuthor (it travels into the working copy).
void TestStorageLevelServer::makeShippedCopy(qint64 levels)
{
    QList<LevelRow> rows;
    for (qint64 n = 1; n <= levels; ++n)
        rows.append(localLevel(n));
    // makeLevelDatabase writes the rows first; the trigger is added to the finished file.
    storagetest::makeLevelDatabase(shippedCopy(), rows);
    // arg fills %1 with the author the trigger compares and %2 with the message RAISE aborts with.
    execOnFile(shippedCopy(), QStringLiteral("CREATE TRIGGER refuse_marked BEFORE INSERT ON levels WHEN NEW.author "
                                             "= '%1' BEGIN SELECT RAISE(ABORT, '%2'); END")
                                  .arg(kRefusedAuthor, kRefusal));
}

// One start of the game as far as the levels go: the shared connection to the
// working copy, the level count, then the level server and the download.
bool TestStorageLevelServer::startGame(const LevelServerSettings &settings)
{
    // openLocalLevels sets gameLastLevel from the working copy before the download compares the
    // server's numbers with it.
    openLocalLevels();
    // A failed connection ends the start with false, before any download.
    if (!levelserver::mySQLConnected(*TrevioModules::mySQLDB, settings))
        return false;
    levelserver::checkForNewLevels(*TrevioModules::mySQLDB);
    return true;
}

// The start as far as the level server step: the shared connection to the
// working copy, the level count, a new server connection object.
void TestStorageLevelServer::openLocalLevels()
{
    // Order matters: the SQLite connection must exist before openPurrowDB uses it, and
    // setLastLevelFromDB reads the count through it; the server connection object is made last for
    // startGame or fetchNewLevels to use.
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    globals::setLastLevelFromDB();
    TrevioModules::mySQLDB = TrevioModules::newMySQLConnection();
}

// ---- The run-time password --------------------------------------------------

void TestStorageLevelServer::buildsPassword_data()
{
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QString>("password");

    // Each row gives a 17-character secret and 24 positions into it; the row names give the
    // password's length in bytes, 18, 17 or 16 as padding grows.
    QTest::newRow("18 bytes, every character of the secret used")
        << "HEilXbthVdZ31yWLc"
        << QList<int>{5, 14, 8, 11, 15, 14, 12, 3, 9, 13, 12, 6, 10, 4, 16, 6, 16, 0, 8, 13, 16, 2, 1, 7}
        << "mew-mew-mew-purr!!";
    QTest::newRow("17 bytes, one padding character")
        << "XAGwdy=h13tcCYFBL"
        << QList<int>{11, 2, 14, 9, 16, 0, 15, 7, 4, 5, 8, 3, 13, 0, 11, 10, 11, 2, 14, 9, 16, 0, 1, 6}
        << "paw-paw-paw-paw-p";
    QTest::newRow("16 bytes, two padding characters")
        << "XBLwdy=h13tcAYGFQ"
        << QList<int>{11, 14, 15, 9, 2, 0, 1, 7, 4, 5, 8, 3, 13, 0, 11, 10, 11, 14, 15, 9, 2, 16, 6, 6}
        << "paw-paw-paw-paw-";
    // The bytes are read as UTF-8: nine two-byte characters make up 18 bytes.
    QTest::newRow("UTF-8 bytes") << "AOoHEIDF68GCJBjPw"
                                 << QList<int>{16, 8, 15, 6, 2, 9, 1, 14, 16, 8, 15, 6,
                                               2, 9, 1, 14, 16, 8, 15, 6, 2, 9, 1, 14}
                                 << QStringLiteral("ããããããããã");
}

void TestStorageLevelServer::buildsPassword()
{
    QFETCH(QString, secret);
    QFETCH(QList<int>, positions);
    QFETCH(QString, password);
    // The whole password is compared, so one wrong position shows as a mismatch.
    QCOMPARE(levelserver::buildPassword(secret, positions), password);
}

void TestStorageLevelServer::refusesPasswordMaterial_data()
{
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QList<int>>("positions");

    // good is a valid list of 24 positions for a 17-character secret; each refused row below
    // changes one thing in the secret or in this list.
    const QList<int> good{11, 2, 14, 9, 16, 0, 15, 7, 4, 5, 8, 3, 13, 0, 11, 10, 11, 2, 14, 9, 16, 0, 1, 6};
    QList<int> outside = good;
    outside[3] = 17;
    QList<int> negative = good;
    negative[0] = -1;
    QList<int> paddingFirst = good;
    paddingFirst[0] = 6;  // "=" opens the text

    // The rows show the rules: a secret of exactly 17 characters, exactly 24 positions, each in 0
    // to 16, no padding first, and only Base64 characters that fit in Latin-1.
    QTest::newRow("secret of 16 characters") << "XAGwdy=h13tcCYFB" << good;
    QTest::newRow("secret of 18 characters") << "XAGwdy=h13tcCYFBLZ" << good;
    QTest::newRow("23 positions") << "XAGwdy=h13tcCYFBL" << good.mid(0, 23);
    QTest::newRow("25 positions") << "XAGwdy=h13tcCYFBL" << (QList<int>(good) << 0);
    QTest::newRow("position 17") << "XAGwdy=h13tcCYFBL" << outside;
    QTest::newRow("position -1") << "XAGwdy=h13tcCYFBL" << negative;
    QTest::newRow("padding at the start") << "XAGwdy=h13tcCYFBL" << paddingFirst;
    QTest::newRow("character outside Base64") << "XAGwdy*h13tcCYFBL" << good;
    QTest::newRow("character outside Latin-1") << QStringLiteral("XAGwdyéh13tcCYFBL") << good;
}

void TestStorageLevelServer::refusesPasswordMaterial()
{
    QFETCH(QString, secret);
    QFETCH(QList<int>, positions);
    // Every refused input throws InvalidArgumentError rather than giving a password.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, levelserver::buildPassword(secret, positions));
}

void TestStorageLevelServer::builtInSettings()
{
    // A default-built LevelServerSettings is the built-in server the game uses.
    const LevelServerSettings builtIn;
    QCOMPARE(builtIn.host, QString::fromUtf8(settings::kLevelServerHost));
    QCOMPARE(builtIn.port, settings::kLevelServerPort);
    QCOMPARE(builtIn.databaseName, QStringLiteral("trevio_purrow"));
    QCOMPARE(builtIn.userName, QStringLiteral("trevio_purrow"));
    QCOMPARE(builtIn.password, levelserver::builtInPassword());
    // An unreachable server must not hold up the start for long.
    QVERIFY(builtIn.connectTimeoutSeconds > 0 && builtIn.connectTimeoutSeconds <= 10);
    QVERIFY(builtIn.readTimeoutSeconds > 0 && builtIn.readTimeoutSeconds <= 30);
    // The whole step's deadline defaults to 20 seconds; the deadline tests lower it to 1500 ms.
    QCOMPARE(builtIn.deadlineMs, 20000);
}

// ---- Connecting -------------------------------------------------------------

void TestStorageLevelServer::testAccountPasswordFromMaterial()
{
    REQUIRE_SERVER();
    if (env("PURROW_TEST_MYSQL_SECRET").isEmpty())
        QSKIP("The test server gave no password material (PURROW_TEST_MYSQL_SECRET)");
    // The server helper derives the account's password from the same material
    // with the system's Base64 decoder.
    QCOMPARE(m_server.password, QString::fromUtf8(env("PURROW_TEST_MYSQL_PASSWORD")));
}

void TestStorageLevelServer::connects()
{
    REQUIRE_SERVER();
    TrevioModules::DatabaseConnection connection(QStringLiteral("QMYSQL"));
    // lastErrorMessage explains a failure in the test log.
    QVERIFY2(levelserver::mySQLConnected(connection, m_server), qPrintable(connection.lastErrorMessage()));
    QVERIFY(connection.isConnected());
    // The options built from the settings reach the driver's connection unchanged.
    QCOMPARE(connection.database().connectOptions(), m_server.connectOptions());
    QVERIFY(m_platform->messages.texts.isEmpty());
}

void TestStorageLevelServer::connectFails_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("wrong password") << "wrong password";
    QTest::newRow("unknown account") << "unknown account";
    QTest::newRow("closed port") << "closed port";
    QTest::newRow("server that never answers") << "silent server";
}

// Every failure gives False, says nothing, and returns within the connect
// time-out (a server that never answers is the slowest case).
void TestStorageLevelServer::connectFails()
{
    REQUIRE_SERVER();
    QFETCH(QString, failure);

    LevelServerSettings settings = m_server;
    // Declared outside the branches so the silent listener stays open while the connection is
    // tried.
    QTcpServer silent;
    if (failure == QLatin1String("wrong password")) {
        settings.password += QLatin1Char('x');
    } else if (failure == QLatin1String("unknown account")) {
        settings.userName = QStringLiteral("nobody_here");
    } else if (failure == QLatin1String("closed port")) {
        // Listening on a free port and closing it gives a port known to refuse connections.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        settings.port = probe.serverPort();
        probe.close();
    } else {
        // The kernel accepts the connection; nobody ever sends the greeting.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        settings.port = silent.serverPort();
    }

    TrevioModules::DatabaseConnection connection(QStringLiteral("QMYSQL"));
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(!levelserver::mySQLConnected(connection, settings));
    // The limit is the connect time-out plus two seconds of slack; a 10 s time-out, for example,
    // allows up to 12,000 ms.
    const qint64 limitMs = (settings.connectTimeoutSeconds + 2) * 1000;
    QVERIFY2(elapsed.elapsed() < limitMs,
             qPrintable(QStringLiteral("took %1 ms, limit %2 ms").arg(elapsed.elapsed()).arg(limitMs)));
    QVERIFY(!connection.isConnected());
    // No failure shows a message and none leaves the connection open.
    QVERIFY(m_platform->messages.texts.isEmpty());
}

// ---- The download at start-up -------------------------------------------------

enum class Report { Nothing, Success, DatabaseError };

void TestStorageLevelServer::download_data()
{
    QTest::addColumn<QList<qint64>>("serverLevels");
    QTest::addColumn<qint64>("refused");
    QTest::addColumn<qint64>("levelsAfter");
    QTest::addColumn<int>("report");

    // A helper so each row fits on one line; the report is stored as int for the test column.
    const auto row = [](const char *name, const QList<qint64> &server, qint64 refused, qint64 after,
                        Report report) {
        QTest::newRow(name) << server << refused << after << int(report);
    };
    row("four new levels", numbers(1, 35), 0, 35, Report::Success);
    row("one new level", numbers(1, 32), 0, 32, Report::Success);
    row("nothing new", numbers(1, 31), 0, 31, Report::Nothing);
    // The server has fewer levels than the game, so nothing is above 31 and nothing is added.
    row("server behind the game", numbers(1, 20), 0, 31, Report::Nothing);
    row("empty server", {}, 0, 31, Report::Nothing);
    // Levels 32 to 36 are new; 34 is refused by the trigger, so 32 and 33 are kept, the copy ends
    // there with the trigger's message, and 33 levels remain.
    row("insert error on the third of five", numbers(1, 36), 34, 33, Report::DatabaseError);
    // The first new level, 32, is refused, so nothing is added at all.
    row("insert error on the first", numbers(1, 33), 32, 31, Report::DatabaseError);
    // The copy takes only the numbers right above the count: with 32 absent, 33 and 34 are not
    // taken and nothing is said.
    row("gap right above the count", numbers(1, 31) << 33 << 34, 0, 31, Report::Nothing);
    // 32 and 33 are taken; 34 is missing, so 35 and 36 are left behind.
    row("gap after two new levels", numbers(1, 33) << 35 << 36, 0, 33, Report::Success);
    // The server lacks 1 to 31, which does not matter: only numbers above the local count are
    // asked for.
    row("only new levels on the server", numbers(32, 34), 0, 34, Report::Success);
}

void TestStorageLevelServer::download()
{
    REQUIRE_SERVER();
    QFETCH(QList<qint64>, serverLevels);
    QFETCH(qint64, refused);
    QFETCH(qint64, levelsAfter);
    QFETCH(int, report);

    resetServer(serverLevels, refused);
    makeShippedCopy(kLocalLevels);

    QVERIFY(startGame(m_server));

    // The count of this start stays: the new levels are for the next one.
    QCOMPARE(globals::gameLastLevel, kLocalLevels);

    // The local levels untouched, then the server's levels in order, each
    // under its server number.
    QList<LevelRow> expected;
    for (qint64 n = 1; n <= kLocalLevels; ++n)
        expected.append(localLevel(n));
    for (qint64 n = kLocalLevels + 1; n <= levelsAfter; ++n)
        expected.append(serverLevel(n));
    // Whole rows are compared, so content, order, number and every field must match; numbers above
    // 31 expect serverLevel because they keep their server numbers.
    QCOMPARE(describe(storagetest::readLevelDatabase(workingCopy())), describe(expected));

    const QStringList texts = m_platform->messages.texts;
    switch (Report(report)) {
    case Report::Nothing:
        QCOMPARE(texts, QStringList());
        break;
    case Report::Success:
        QCOMPARE(texts, QStringList{globals::kNewLevelsAdded()});
        break;
    case Report::DatabaseError:
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first(), QStringLiteral("Database Error: ") + kRefusal);
        break;
    }
}

void TestStorageLevelServer::nextStartFetchesNothing()
{
    REQUIRE_SERVER();
    resetServer(numbers(1, 35));
    makeShippedCopy(kLocalLevels);

    QVERIFY(startGame(m_server));
    QCOMPARE(m_platform->messages.texts, QStringList{globals::kNewLevelsAdded()});

    // Closing the shared connections ends this start; the second start reopens the working copy,
    // now with 35 levels, so the count is 35 and nothing is new.
    TrevioModules::closeSharedConnections();
    m_platform->messages.texts.clear();
    QVERIFY(startGame(m_server));
    QCOMPARE(globals::gameLastLevel, qint64(35));
    QCOMPARE(m_platform->messages.texts, QStringList());
    QCOMPARE(storagetest::readLevelDatabase(workingCopy()).size(), 35);
}

void TestStorageLevelServer::queryErrorAddsNothing()
{
    REQUIRE_SERVER();
    resetServer(numbers(1, 35));
    // The table is renamed, so the server's SELECT fails; its error names the missing table, which
    // the message carries.
    hideServerTable();
    makeShippedCopy(kLocalLevels);

    QVERIFY(startGame(m_server));

    const QStringList texts = m_platform->messages.texts;
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("Database Error: ")), qPrintable(texts.first()));
    QVERIFY2(texts.first().contains(QStringLiteral("levels")), qPrintable(texts.first()));
    QCOMPARE(storagetest::readLevelDatabase(workingCopy()).size(), int(kLocalLevels));
}

// Without a working copy nothing can be added: the first new level reports
// that, and no file is made on the way.
void TestStorageLevelServer::missingWorkingCopy()
{
    REQUIRE_SERVER();
    resetServer(numbers(1, 35));
    // Set by hand since no working copy is opened; the server's 32 to 35 lie above it.
    globals::gameLastLevel = kLocalLevels;
    QVERIFY(!QFileInfo::exists(workingCopy()));

    TrevioModules::DatabaseConnection server(QStringLiteral("QMYSQL"));
    QVERIFY(levelserver::mySQLConnected(server, m_server));
    levelserver::checkForNewLevels(server);

    const QStringList texts = m_platform->messages.texts;
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("Database Error: ")), qPrintable(texts.first()));
    // The message names the working copy by its native path.
    QVERIFY2(texts.first().contains(QDir::toNativeSeparators(workingCopy())), qPrintable(texts.first()));
    QVERIFY(!QFileInfo::exists(workingCopy()));
}

// ---- The deadline of the whole step ---------------------------------------------

// Servers that never let a per-read time-out fire: the step ends all the same
// at its deadline, with its one message, and the working copy holds its own
// levels only, each whole.
void TestStorageLevelServer::deadlineEndsTheStep_data()
{
    QTest::addColumn<bool>("relayed");      // in front of the real server
    // trigger, passAfterTrigger and dripMs go straight into hostilemysql::Script; the row comment
    // below relies on pass being the bytes let through after the trigger.
    QTest::addColumn<int>("trigger");
    QTest::addColumn<qint64>("pass");
    QTest::addColumn<int>("dripMs");
    QTest::addColumn<QString>("message");

    // Unrelayed, the greeting never completes, so the connection fails and this not-connected text
    // is the one message; the relayed rows connect and stop at the deadline instead.
    const QString notConnected = QStringLiteral("Não conectou ao banco de dados");
    const QString tooLong = QStringLiteral("Database Error: The level server took too long; the remaining levels "
                                           "are left for another start.");
    QTest::newRow("greeting dripped") << false << 0 << qint64(0) << 200 << notConnected;
    QTest::newRow("answer after login dripped") << true << 0x16 << qint64(0) << 200 << tooLong;
    // The answer to the query is about 440 bytes, nearly all rows: 200 end in the second.
    QTest::newRow("download cut off halfway") << true << 0x17 << qint64(200) << 0 << tooLong;
    QTest::newRow("download dripped halfway") << true << 0x17 << qint64(200) << 200 << tooLong;
}

void TestStorageLevelServer::deadlineEndsTheStep()
{
    QFETCH(bool, relayed);
    QFETCH(int, trigger);
    QFETCH(qint64, pass);
    QFETCH(int, dripMs);
    QFETCH(QString, message);

    hostilemysql::Script script;
    script.trigger = trigger;
    script.passAfterTrigger = pass;
    script.dripMs = dripMs;
    LevelServerSettings settings;
    // Only relayed rows need the real server, so the greeting row runs without one.
    if (relayed) {
        REQUIRE_SERVER();
        resetServer(numbers(1, 35));
        settings = m_server;
        script.upstreamHost = m_server.host;
        script.upstreamPort = quint16(m_server.port);
    }
    // The hostile server lives for the rest of the test; host and port then point the game at it.
    const hostilemysql::Server hostile(script);
    QVERIFY(hostile.port() != 0);
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = hostile.port();
    // A short deadline keeps the test quick; the check allows 100 ms early and 1500 ms late, from
    // 1400 to just under 3000 ms.
    settings.deadlineMs = 1500;

    makeShippedCopy(kLocalLevels);
    openLocalLevels();
    QElapsedTimer elapsed;
    elapsed.start();
    // fetchNewLevels connects and downloads as one step under the deadline, where startGame
    // connects and then calls checkForNewLevels.
    levelserver::fetchNewLevels(*TrevioModules::mySQLDB, settings);
    const qint64 tookMs = elapsed.elapsed();

    QCOMPARE(m_platform->messages.texts, QStringList{message});
    QVERIFY2(tookMs >= settings.deadlineMs - 100 && tookMs < settings.deadlineMs + 1500,
             qPrintable(QStringLiteral("took %1 ms").arg(tookMs)));
    QList<LevelRow> local;
    for (qint64 n = 1; n <= kLocalLevels; ++n)
        local.append(localLevel(n));
    // Nothing of the cut-off download is kept: the working copy equals the 31 local levels.
    QCOMPARE(describe(storagetest::readLevelDatabase(workingCopy())), describe(local));
}

// A server that behaves: the step copies the new levels through the relay
// well within its deadline, and says so once.
void TestStorageLevelServer::wholeStepThroughTheDeadlineRelay()
{
    REQUIRE_SERVER();
    resetServer(numbers(1, 35));
    makeShippedCopy(kLocalLevels);
    openLocalLevels();
    // m_server keeps its default 20 s deadline, which the whole download meets.
    levelserver::fetchNewLevels(*TrevioModules::mySQLDB, m_server);
    QCOMPARE(m_platform->messages.texts, QStringList{globals::kNewLevelsAdded()});
    QCOMPARE(storagetest::readLevelDatabase(workingCopy()).size(), 35);
}

// Another program writes the working copy and holds it all the while: the
// step does not wait for it past its deadline, and keeps nothing half-added.
void TestStorageLevelServer::deadlinePassesWhileWriting()
{
    REQUIRE_SERVER();
    resetServer(numbers(1, 35));
    makeShippedCopy(kLocalLevels);
    openLocalLevels();

    const QString holder = QStringLiteral("levelserver-test-holder");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
        other.setDatabaseName(workingCopy());
        QVERIFY(other.open());
        QSqlQuery hold(other);
        // BEGIN IMMEDIATE takes SQLite's write lock and holds it until ROLLBACK, so every write of
        // the step to the working copy has to wait.
        QVERIFY2(hold.exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(hold.lastError().text()));

        LevelServerSettings settings = m_server;
        settings.deadlineMs = 1500;
        QElapsedTimer elapsed;
        elapsed.start();
        levelserver::fetchNewLevels(*TrevioModules::mySQLDB, settings);
        const qint64 tookMs = elapsed.elapsed();

        QCOMPARE(m_platform->messages.texts,
                 QStringList{QStringLiteral("Database Error: The level server took too long; the remaining "
                                            "levels are left for another start.")});
        // The same window as deadlineEndsTheStep: ending near the deadline shows the step stopped
        // waiting for the lock.
        QVERIFY2(tookMs >= settings.deadlineMs - 100 && tookMs < settings.deadlineMs + 1500,
                 qPrintable(QStringLiteral("took %1 ms").arg(tookMs)));
        // The lock is released and the handle closed inside the scope, before removeDatabase.
        QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    QSqlDatabase::removeDatabase(holder);
    // Once the lock is gone the copy still has only the local levels: the step kept none of its
    // additions.
    QCOMPARE(storagetest::readLevelDatabase(workingCopy()).size(), int(kLocalLevels));
}

// ---- What the server sends is checked and bounded ---------------------------

// Level 34 as the server sends it is checked before it is stored. A level
// the game can play is taken with the others. One it cannot ends the copy
// there: 32 and 33 are kept, and the one message names level 34.
void TestStorageLevelServer::level34IsCheckedBeforeItIsStored_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value"); // an SQL expression
    QTest::addColumn<QString>("why");   // empty: level 34 is taken

    // 300 lines of 301 '#' joined by line feeds, so the width reported is 301.
    const QString square300 =
        QStringLiteral("CONCAT_WS(CHAR(10), %1)").arg(QStringList(300, QStringLiteral("REPEAT('#', 301)")).join(u", "));
    QTest::newRow("a word") << "level"
                            << "'hello'"
                            << "The mouse does not start inside the maze.";
    QTest::newRow("300 x 300") << "level" << square300 << "The level is 301 cells wide; a level may have at most 255.";
    QTest::newRow("even first line") << "level"
                                     << "CONCAT(REPEAT('#', 10), CHAR(10), '#M.....C.#', CHAR(10), "
                                        "REPEAT('#', 10))"
                                     << "The first line of the level is 10 characters long; a level needs an "
                                        "odd width.";
    QTest::newRow("the cat in the header") << "level"
                                           << "CONCAT(REPEAT('#', 9), CHAR(10), '#M.....C#')"
                                           << "The mouse does not start inside the maze.";
    QTest::newRow("a row longer than the first")
        << "level"
        << "CONCAT(REPEAT('#', 9), CHAR(10), '#M.....C##', CHAR(10), REPEAT('#', 9))"
        << "Line 2 of the level is longer than the first line.";
    QTest::newRow("empty") << "level"
                           << "''"
                           << "The level is empty.";
    QTest::newRow("hunterSpeed a word") << "hunterSpeed"
                                        << "'fast'"
                                        << "its hunterSpeed is not a whole number.";
    QTest::newRow("hunterSpeed a fraction") << "hunterSpeed"
                                            << "'2.5'"
                                            << "its hunterSpeed is not a whole number.";
    // The cat's period must be one its timer runs: 0 (the period in force)
    // to 2147483647 ms.
    QTest::newRow("hunterSpeed 0") << "hunterSpeed"
                                   << "0"
                                   << "";
    QTest::newRow("hunterSpeed 2147483647") << "hunterSpeed"
                                            << "2147483647"
                                            << "";
    QTest::newRow("hunterSpeed -1") << "hunterSpeed"
                                    << "-1"
                                    << "its hunterSpeed of -1 ms lies outside 0 to 2147483647.";
    QTest::newRow("hunterSpeed 2147483648") << "hunterSpeed"
                                            << "2147483648"
                                            << "its hunterSpeed of 2147483648 ms lies outside 0 to 2147483647.";
    QTest::newRow("hunterSpeed 4294967296") << "hunterSpeed"
                                            << "4294967296"
                                            << "its hunterSpeed of 4294967296 ms lies outside 0 to 2147483647.";
    // Text holding the number is judged by its value, with the same message as the unquoted row.
    QTest::newRow("hunterSpeed 4294967296 as text")
        << "hunterSpeed"
        << "'4294967296'"
        << "its hunterSpeed of 4294967296 ms lies outside 0 to 2147483647.";
    // 255 characters passes and 256 fails, for author and created alike.
    QTest::newRow("author of 255") << "author"
                                   << "REPEAT('a', 255)"
                                   << "";
    QTest::newRow("author of 256") << "author"
                                   << "REPEAT('a', 256)"
                                   << "its author is 256 characters long; at most 255 are taken.";
    QTest::newRow("date of 255") << "created"
                                 << "REPEAT('1', 255)"
                                 << "";
    QTest::newRow("date of 256") << "created"
                                 << "REPEAT('1', 256)"
                                 << "its created is 256 characters long; at most 255 are taken.";
    QTest::newRow("date of 300") << "created"
                                 << "REPEAT('1', 300)"
                                 << "its created is 300 characters long; at most 255 are taken.";
}

void TestStorageLevelServer::level34IsCheckedBeforeItIsStored()
{
    REQUIRE_SERVER();
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, why);

    serveWithLevel34(column, value);
    makeShippedCopy(kLocalLevels);
    openLocalLevels();
    levelserver::fetchNewLevels(*TrevioModules::mySQLDB, m_server);

    QList<LevelRow> expected;
    for (qint64 n = 1; n <= kLocalLevels; ++n)
        expected.append(localLevel(n));
    if (why.isEmpty()) {
        // Taken: the working copy holds levels 32 to 35 as the server sends them.
        QCOMPARE(m_platform->messages.texts, QStringList{globals::kNewLevelsAdded()});
        // The rows are read back through the view, so the expected rows hold the value under test.
        const QList<LevelRow> sent = serverLevels();
        QCOMPARE(sent.size(), 35);
        expected.append(sent.mid(int(kLocalLevels)));
        QVERIFY(sent.at(33) != serverLevel(34)); // the value under test is the one sent
    } else {
        QCOMPARE(m_platform->messages.texts,
                 QStringList{QStringLiteral("Database Error: The level server sent level 34, which is not a level: ")
                             + why});
        // Levels below 34 are kept and 35 is never reached.
        expected << serverLevel(32) << serverLevel(33);
    }
    QCOMPARE(describe(storagetest::readLevelDatabase(workingCopy())), describe(expected));
}

// However large the server's answer, the step holds no more than a few MiB
// of it: it ends with its one message and adds nothing of what it could not
// take in whole.
void TestStorageLevelServer::boundedWhateverTheServerSends_data()
{
    QTest::addColumn<qint64>("last");
    QTest::newRow("one level of 4 MB") << qint64(32);
    QTest::newRow("250 levels of 4 MB") << qint64(281);
}

void TestStorageLevelServer::boundedWhateverTheServerSends()
{
    REQUIRE_SERVER();
    QFETCH(qint64, last);
    // One row per level from 32 to last, drawn from the server's seq_32_to_N sequence table; each
    // level is 4,194,304 characters, 4 MiB.
    serveView(QStringLiteral("SELECT seq AS idLevel, REPEAT('#', 4194304) AS level, 2047 AS mazeColumns, "
                             "2048 AS mazeRows, 0 AS hunterSpeed, 'big' AS author, '2025-01-01' AS created "
                             "FROM seq_32_to_%1")
                  .arg(last));
    makeShippedCopy(kLocalLevels);
    openLocalLevels();

    const allocationmeter::Usage usage = allocationmeter::measureProcess(
        [&] { levelserver::fetchNewLevels(*TrevioModules::mySQLDB, m_server); });

    // A page may bring 2 MiB; what the client library and the relay make of
    // it stays under 8 MiB, where one level alone is 4 MiB.
    constexpr qint64 kBound = 8 * 1024 * 1024;
    // The peak is checked only where the allocation meter works; the message and the working copy
    // are checked everywhere.
    if (allocationmeter::available)
        QVERIFY2(usage.peak < kBound, qPrintable(QStringLiteral("peak %1 bytes").arg(usage.peak)));
    QCOMPARE(m_platform->messages.texts,
             QStringList{QStringLiteral("Database Error: The level server sent more than the game takes in at a "
                                        "time; the remaining levels are left for another start.")});
    // Even the first level is more than the step takes in, so none is added.
    QCOMPARE(storagetest::readLevelDatabase(workingCopy()).size(), int(kLocalLevels));
}

// Ten thousand small levels come page by page within the budgets and the
// deadline, all of them in order.
void TestStorageLevelServer::manySmallLevels()
{
    REQUIRE_SERVER();
    // Lines joined by a backslash and "n", which the server reads as a line feed.
    const QString level = storagetest::boxLevel(9, 5, QStringLiteral("\\n"));
    // 10,000 rows, 32 to 10031; speed is seq mod 3 times 100, so 5000 gives 200.
    serveView(QStringLiteral("SELECT seq AS idLevel, '%1' AS level, 9 AS mazeColumns, 5 AS mazeRows, "
                             "seq MOD 3 * 100 AS hunterSpeed, CONCAT('author ', seq) AS author, "
                             "'2025-02-02' AS created FROM seq_32_to_10031")
                  .arg(level));
    makeShippedCopy(kLocalLevels);
    openLocalLevels();

    const allocationmeter::Usage usage = allocationmeter::measureProcess(
        [&] { levelserver::fetchNewLevels(*TrevioModules::mySQLDB, m_server); });

    QCOMPARE(m_platform->messages.texts, QStringList{globals::kNewLevelsAdded()});
    const QList<LevelRow> rows = storagetest::readLevelDatabase(workingCopy());
    // 31 local levels plus 10,000 downloaded.
    QCOMPARE(rows.size(), 10031);
    for (qint64 n : {qint64(32), qint64(5000), qint64(10031)}) {
        // Index n - 1 because the numbers run from 1 to 10031 without gaps.
        const LevelRow &row = rows.at(n - 1);
        QCOMPARE(row.idLevel, n);
        QCOMPARE(row.author, QStringLiteral("author %1").arg(n));
        QCOMPARE(row.hunterSpeed, n % 3 * 100);
        QCOMPARE(row.level, storagetest::boxLevel(9, 5, QStringLiteral("\n")));
    }
    if (allocationmeter::available)
        QVERIFY2(usage.peak < 8 * 1024 * 1024, qPrintable(QStringLiteral("peak %1 bytes").arg(usage.peak)));
}

// More good levels than one start takes in: the copy ends at the step's
// budget with its message, and every level before it is kept whole.
void TestStorageLevelServer::oneStartTakesInAtMostItsBudget()
{
    REQUIRE_SERVER();
    // 600 levels of the largest size the game plays, 65 279 bytes each: about
    // 39 MB in all, more than the 32 MiB one start takes in.
    constexpr qint64 kLast = 631;
    // The box level of 255 x 255: a border round open cells, the mouse and
    // the cat on its middle row.
    const QString open = QStringLiteral("REPEAT(CONCAT('#', REPEAT('.', 253), '#', CHAR(10)), 126)");
    // %2 is the block of 126 open rows above and below the middle row: 1 + 126 + 1 + 126 + 1 = 255
    // rows, with 254 line feeds among 255 lines of 255, 65,279 characters.
    serveView(QStringLiteral("SELECT seq AS idLevel, CONCAT(REPEAT('#', 255), CHAR(10), %2, '#M', REPEAT('.', 251), "
                             "'C#', CHAR(10), %2, REPEAT('#', 255)) AS level, 255 AS mazeColumns, 255 AS mazeRows, "
                             "250 AS hunterSpeed, CONCAT('author ', seq) AS author, '2026-12-13' AS created "
                             "FROM seq_32_to_%1")
                  .arg(kLast)
                  .arg(open));
    makeShippedCopy(kLocalLevels);
    openLocalLevels();
    levelserver::fetchNewLevels(*TrevioModules::mySQLDB, m_server);

    QCOMPARE(m_platform->messages.texts,
             QStringList{QStringLiteral("Database Error: The level server sent more than the game takes in at a "
                                        "time; the remaining levels are left for another start.")});
    const QString level = storagetest::boxLevel(255, 255, QStringLiteral("\n"));
    // 255 lines of 255 characters plus 254 line feeds: 65,025 + 254.
    QCOMPARE(level.size(), 65279);

    const QList<LevelRow> rows = storagetest::readLevelDatabase(workingCopy());
    // Any count may be taken; the checks below tie it to the budget.
    const qint64 taken = rows.size() - kLocalLevels;
    for (qint64 n = 1; n <= kLocalLevels; ++n)
        QCOMPARE(describe(rows.at(n - 1)), describe(localLevel(n)));
    for (qint64 n = kLocalLevels + 1; n <= kLocalLevels + taken; ++n) {
        const LevelRow &row = rows.at(n - 1);
        QCOMPARE(row.idLevel, n);
        QCOMPARE(row.author, QStringLiteral("author %1").arg(n));
        QVERIFY2(row.level == level, qPrintable(QStringLiteral("level %1 is not whole").arg(n)));
    }
    // The levels taken fill the budget, short of at most what one page of
    // the server's answer may bring.
    constexpr qint64 kBudget = 32 * 1024 * 1024;
    constexpr qint64 kPage = 2 * 1024 * 1024;
    const qint64 bytes = taken * level.size();
    // 514 levels make 33,553,406 bytes, within 33,554,432; the lower bound is 31,457,280, so 482
    // to 514 levels pass.
    QVERIFY2(bytes <= kBudget && bytes > kBudget - kPage,
             qPrintable(QStringLiteral("%1 levels taken, %2 bytes").arg(taken).arg(bytes)));
}

// ---- The maze editor's store on the server ------------------------------------

void TestStorageLevelServer::serverStore_data()
{
    QTest::addColumn<qint64>("idLevel");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");  // empty: none

    const QString lineEnd = platform::lineEnd();
    // idLevel 0 stores a new level; a positive number edits that level.
    QTest::newRow("new level") << qint64(0) << "" << "";
    QTest::newRow("edit of level 5") << qint64(5) << "" << "";
    QTest::newRow("edit of a level the server lacks")
        << qint64(99) << "" << "Error: There is no level with this number." + lineEnd + lineEnd + "99";
    QTest::newRow("server unreachable") << qint64(0) << "wrong password" << "Nao conectou ao banco de dados";
    // "Error: " marks the rows whose message starts with the server's own error; those are checked
    // loosely below.
    QTest::newRow("new level, table missing") << qint64(0) << "no table" << "Error: ";
    QTest::newRow("edit, table missing") << qint64(5) << "no table" << "Error: ";
}

void TestStorageLevelServer::serverStore()
{
    REQUIRE_SERVER();
    QFETCH(qint64, idLevel);
    QFETCH(QString, situation);
    QFETCH(QString, message);

    resetServer(numbers(1, 35));
    // Read before the table can be hidden, since the lookup is by table name.
    const qint64 speedDefault = serverHunterSpeedDefault();
    LevelServerSettings settings = m_server;
    if (situation == QLatin1String("wrong password"))
        settings.password += QLatin1Char('x');
    if (situation == QLatin1String("no table"))
        hideServerTable();

    LevelRow stored;
    // Stored with the platform line end, as the editor hands the level over.
    stored.level = storagetest::boxLevel(11, 7, platform::lineEnd());
    stored.mazeColumns = 11;
    stored.mazeRows = 7;
    stored.hunterSpeed = 777;
    stored.author = QStringLiteral("editor author");
    stored.created = QStringLiteral("2025-06-30");
    globals::InsertUpdateLevel_SERVER(stored.level, idLevel, stored.created, stored.author, stored.mazeColumns,
                                      stored.mazeRows, stored.hunterSpeed, settings);

    // The store leaves a server connection object behind whatever happens.
    QVERIFY(TrevioModules::mySQLDB != nullptr);
    if (message.isEmpty()) {
        QCOMPARE(m_platform->messages.texts, QStringList());
    } else if (message == QLatin1String("Error: ")) {
        // The server's own message, then two line ends and the level number.
        QCOMPARE(m_platform->messages.texts.size(), 1);
        const QString text = m_platform->messages.texts.first();
        QVERIFY2(text.startsWith(message) && text.contains(QStringLiteral("levels"))
                     && text.endsWith(platform::lineEnd() + platform::lineEnd() + QString::number(idLevel)),
                 qPrintable(text));
    } else {
        QCOMPARE(m_platform->messages.texts, QStringList{message});
    }

    // Restored before reading, so serverLevels sees the real table.
    if (situation == QLatin1String("no table"))
        restoreServerTable();
    QList<LevelRow> expected;
    for (qint64 n = 1; n <= 35; ++n)
        expected.append(serverLevel(n));
    if (situation.isEmpty() && idLevel == 0) {
        LevelRow added = stored;
        // The counter after 35 rows gives the new level 36.
        added.idLevel = 36;
        added.hunterSpeed = speedDefault;  // a new level sends no speed
        expected.append(added);
    } else if (situation.isEmpty() && idLevel == 5) {
        LevelRow edited = stored;
        edited.idLevel = 5;
        // An edit replaces row 5 (index 4) whole, speed included.
        expected[4] = edited;
    }
    QCOMPARE(describe(serverLevels()), describe(expected));
}

// The tests link the developer flag on: the editor's store goes to the server
// first, then to the shipped level database.
void TestStorageLevelServer::editorStoreGoesToServerAndShippedCopy()
{
    REQUIRE_SERVER();
    resetServer(numbers(1, 35));
    makeShippedCopy(kLocalLevels);

    const QString level = storagetest::boxLevel(9, 5, platform::lineEnd());
    // idLevel 0 stores a new level, as in serverStore.
    globals::InsertUpdateLevel(level, 0, QStringLiteral("2025-07-01"), QStringLiteral("editor"), 9, 5, 200,
                               m_server);

    QCOMPARE(m_platform->messages.texts, QStringList());
    const QList<LevelRow> server = serverLevels();
    QCOMPARE(server.size(), 36);
    QCOMPARE(server.last().author, QStringLiteral("editor"));
    const QList<LevelRow> shipped = storagetest::readLevelDatabase(shippedCopy());
    // The shipped copy, not the working copy, gains the level: 31 plus one.
    QCOMPARE(shipped.size(), int(kLocalLevels) + 1);
    QCOMPARE(shipped.last().author, QStringLiteral("editor"));
    QCOMPARE(shipped.last().hunterSpeed, qint64(200));
}

QTEST_GUILESS_MAIN(TestStorageLevelServer)
#include "test_storage_levelserver.moc"
