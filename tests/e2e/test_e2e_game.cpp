// The release game as a player meets it: its own executable with Resources
// beside it, on a real X server, steered by real key presses and clicks and
// checked by what shows on screen and what lands in the player's folder.
//
// scripts/test provides what these tests need, in environment variables:
//   PURROW_E2E_GAME       the release game, built to ask 127.0.0.1 for levels
//                         and updates
//   PURROW_E2E_DEVELOPER_GAME  the same game as a developer build
//   PURROW_E2E_DISPLAY    an X server of its own (Xvfb)
//   PURROW_E2E_LEVEL_PORT, PURROW_E2E_UPDATE_PORT
//                         the loopback ports that game asks; each test serves
//                         them as it needs (nothing, a silent server, or a
//                         relay to the test MariaDB or a test HTTPS server)
//   PURROW_E2E_AUTHORITY  the certificate authority file that game trusts for
//                         the update check; written here
//   PURROW_TEST_MYSQL_PORT the test level server

#include "e2e/support/loopback_port.h"
#include "e2e/support/screen_reading.h"
#include "e2e/support/x_driver.h"
#include "shell/support/https_certificates.h"
#include "shell/support/https_server.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

using e2e::LoopbackPort;
using e2e::XWindow;

namespace {

// Window sizes the game designs (its content, below the menu bar).
constexpr int kAboutContentHeight = 562;
constexpr int kPreferencesContentHeight = 362;

quint16 portFromEnvironment(const char *name)
{
    return quint16(qEnvironmentVariableIntValue(name));
}

// One run of the game with a home folder of its own.
class Game {
public:
    Game() { m_home.setAutoRemove(true); }
    ~Game()
    {
        stop();
        // What the game printed helps only when something went wrong.
        const QByteArray output = m_process.readAll();
        if (QTest::currentTestFailed() && !output.isEmpty())
            qInfo("The game printed:\n%s", output.constData());
    }

    QString home() const { return m_home.path(); }
    QString userFolder() const { return m_home.path() + QStringLiteral("/.local/share/com.example.purrow"); }
    QString preferencesFile() const { return userFolder() + QStringLiteral("/Purrow.pref"); }
    QString levelDatabase() const { return userFolder() + QStringLiteral("/PurrowDB.sqlite"); }
    qint64 pid() const { return m_process.processId(); }
    QProcess &process() { return m_process; }

    bool start(const QString &executable)
    {
        const QString root = m_home.path();
        QDir().mkpath(root + QStringLiteral("/runtime"));
        QFile::setPermissions(root + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), root);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("PURROW_E2E_DISPLAY"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.multimedia*=false"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(root);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(executable, {});
        return m_process.waitForStarted(10000);
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

bool isBox(const XWindow &w, const QSize &screen)
{
    return w.name == QLatin1String("Purrow") && w.geometry.size() != screen;
}
bool isPlay(const XWindow &w, const QSize &screen)
{
    return w.name == QLatin1String("Purrow") && w.geometry.size() == screen;
}
bool isAbout(const XWindow &w)
{
    return w.name == QLatin1String("About Purrow");
}
bool isPreferences(const XWindow &w)
{
    return w.name == QLatin1String("Preferences");
}

// A point of a window's content (below its menu bar) on the screen.
QPoint contentPoint(const XWindow &w, int designedHeight, int x, int y)
{
    const int menuBar = w.geometry.height() - designedHeight;
    return w.geometry.topLeft() + QPoint(x, menuBar + y);
}

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The number of levels in a level database file.
int levelCount(const QString &path)
{
    int count = -1;
    const QString name = QStringLiteral("e2e-count");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (QFileInfo::exists(path) && db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM levels")) && query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

// A level database of its own for the player's folder.
bool writeLevelDatabase(const QString &path, const QStringList &levels, QString *error)
{
    const QString name = QStringLiteral("e2e-write");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok
            && query.exec(QStringLiteral("CREATE TABLE levels (idLevel INTEGER PRIMARY KEY, level TEXT, "
                                         "mazeColumns INTEGER, mazeRows INTEGER, hunterSpeed INTEGER, "
                                         "author TEXT, created TEXT)"));
        for (int i = 0; ok && i < levels.size(); ++i) {
            const QStringList rows = levels.at(i).split(QLatin1Char('\n'));
            ok = query.prepare(QStringLiteral("INSERT INTO levels VALUES (?, ?, ?, ?, 0, 'e2e', '2026-01-01')"));
            query.addBindValue(i + 1);
            query.addBindValue(levels.at(i));
            query.addBindValue(int(rows.first().size()));
            query.addBindValue(int(rows.size()));
            ok = ok && query.exec();
        }
        if (!ok)
            *error = query.lastError().text() + db.lastError().text();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Two levels 31 cells wide, like the shipped ones, so that the header shows
// the level number in its middle; the cat is shut in a cell of its own. Level
// 1: one snack right beside the mouse. Level 2: a long open row to the right of
// the mouse and one open cell below it.
QStringList levelChangeLevels()
{
    const QString wall(31, QLatin1Char('#'));
    // Off the middle, where the header shows the level number.
    const QString catInWall = QString(27, QLatin1Char('#')) + QLatin1Char('C') + QString(3, QLatin1Char('#'));
    const QString first =
        catInWall + QStringLiteral("\n#M.") + QString(28, QLatin1Char('#')) + QLatin1Char('\n') + wall;
    const QString second = wall + QStringLiteral("\n#M") + QString(28, QLatin1Char('.')) + QStringLiteral("#\n#.")
        + QString(29, QLatin1Char('#')) + QLatin1Char('\n') + catInWall;
    return {first, second};
}

} // namespace

class TestGameUnderX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstStart();
    void continueAndMove();
    void optionsDuringGame();
    void lastLevelLeadsToTheEnd();
    void tapDuringCountdown();
    void keyHeldThroughLevelChange();
    void serversThatNeverAnswer();
    void developerKeys_data();
    void developerKeys();
    void editorSizeFields();
    void debugLinesOnlyInDeveloperBuilds_data();
    void debugLinesOnlyInDeveloperBuilds();
    void arrowsAfterClosingOptions_data();
    void arrowsAfterClosingOptions();

private:
    // Serves the game's two ports for one test; a port left empty refuses.
    bool serve(std::optional<LoopbackPort::Mode> level, std::optional<LoopbackPort::Mode> update,
               quint16 levelTarget = 0, quint16 updateTarget = 0);
    std::optional<XWindow> waitForWindow(Game &game, const std::function<bool(const XWindow &)> &wanted,
                                         int timeoutMs);
    bool onScreen(Game &game, const std::function<bool(const XWindow &)> &wanted);
    // Waits for `count` message boxes in turn and dismisses each with Return.
    void dismissBoxes(Game &game, int count, int timeoutMs);
    // Starts the game, answers the start-up's two messages (one from the
    // update check, one from the level download) with Return, each within
    // `boxTimeoutMs`, and waits for the About window.
    std::optional<XWindow> startToAbout(Game &game, const QString &executable, int boxTimeoutMs);
    // Start-up with both servers refusing, then Continue in the About
    // window: to the play window, holding the focus.
    XWindow startToPlay(Game &game, const QString &executable);
    // The same with a level database of these levels in the player's folder.
    XWindow startToPlayLevels(Game &game, const QStringList &levels);
    // The play window that replaces the one with this id, once it shows.
    std::optional<XWindow> waitForNextPlay(Game &game, const QString &currentId, int timeoutMs);
    // One try of tapDuringCountdown; *late when the tap reached the game only
    // after the countdown, so that it proved nothing.
    void tapDuringCountdownOnce(bool *late);
    // Where the mouse's picture shows on the board of this canvas (its
    // top-left corner), or (-1, -1); the score its header shows, or -1.
    QPoint findMouse(const QImage &screen, const QRect &canvas, int tile);
    qint64 readScore(const QImage &screen, const QRect &canvas, int tile);
    // The level number in the middle of the header, which shows it until the
    // cat starts (-1 once the paw blinks in its place).
    qint64 readLevelNumber(const QImage &screen, const QRect &canvas, int tile);
    QList<QImage> digitPictures() const;
    // File > Exit from the menu bar of a window of that designed height.
    void quitWithFileExit(Game &game, const XWindow &window, int designedHeight);
    // That game on one level with a long open row to the right of the mouse
    // (the cat shut away): holding Right moves the mouse at least 4 cells.
    XWindow startToPlayOpenRow(Game &game, const QString &executable);
    void holdRightMovesTheMouse(const XWindow &play);

    QString m_game;
    QString m_resources;
    QSize m_screen;
    quint16 m_levelPort = 0;
    quint16 m_updatePort = 0;
    std::unique_ptr<httpstest::TestCertificates> m_certificates;
    std::unique_ptr<LoopbackPort> m_levelServer;
    std::unique_ptr<LoopbackPort> m_updateServer;
};

void TestGameUnderX::initTestCase()
{
    m_game = qEnvironmentVariable("PURROW_E2E_GAME");
    if (m_game.isEmpty() || qEnvironmentVariableIsEmpty("PURROW_E2E_DISPLAY"))
        QSKIP("No release game or X server: scripts/test builds one and starts the other");
    QVERIFY2(QFileInfo(m_game).isExecutable(), qPrintable(m_game));
    m_resources = QFileInfo(m_game).absolutePath() + QStringLiteral("/Resources");
    QVERIFY2(QFileInfo(m_resources).isDir(), "the game's Resources lie beside it");
    m_levelPort = portFromEnvironment("PURROW_E2E_LEVEL_PORT");
    m_updatePort = portFromEnvironment("PURROW_E2E_UPDATE_PORT");
    QVERIFY(m_levelPort > 0 && m_updatePort > 0);
    QVERIFY(QGuiApplication::primaryScreen());
    m_screen = QGuiApplication::primaryScreen()->size();

    bool ok = false;
    e2e::xdotool({QStringLiteral("version")}, &ok);
    QVERIFY2(ok, "xdotool drives the keyboard and the mouse");

    // The authority the game trusts for the update check, made afresh.
    m_certificates = std::make_unique<httpstest::TestCertificates>();
    QString error;
    QVERIFY2(m_certificates->generate(&error), qPrintable(error));
    QSaveFile authority(qEnvironmentVariable("PURROW_E2E_AUTHORITY"));
    QVERIFY(authority.open(QIODevice::WriteOnly));
    authority.write(m_certificates->authority.toPem());
    QVERIFY(authority.commit());
}

void TestGameUnderX::cleanup()
{
    m_levelServer.reset();
    m_updateServer.reset();
}

bool TestGameUnderX::serve(std::optional<LoopbackPort::Mode> level, std::optional<LoopbackPort::Mode> update,
                           quint16 levelTarget, quint16 updateTarget)
{
    QString error;
    if (level) {
        m_levelServer = std::make_unique<LoopbackPort>(m_levelPort, *level, levelTarget);
        if (!m_levelServer->open(&error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
    }
    if (update) {
        m_updateServer = std::make_unique<LoopbackPort>(m_updatePort, *update, updateTarget);
        if (!m_updateServer->open(&error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
    }
    return true;
}

std::optional<XWindow> TestGameUnderX::waitForWindow(Game &game,
                                                     const std::function<bool(const XWindow &)> &wanted,
                                                     int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    do {
        for (const XWindow &w : e2e::visibleWindows(game.pid())) {
            if (wanted(w))
                return w;
        }
        QTest::qWait(100);
    } while (waited.elapsed() < timeoutMs && game.process().state() == QProcess::Running);
    return std::nullopt;
}

bool TestGameUnderX::onScreen(Game &game, const std::function<bool(const XWindow &)> &wanted)
{
    const QList<XWindow> windows = e2e::visibleWindows(game.pid());
    return std::any_of(windows.begin(), windows.end(), wanted);
}

void TestGameUnderX::dismissBoxes(Game &game, int count, int timeoutMs)
{
    const QSize screen = m_screen;
    for (int i = 0; i < count; ++i) {
        const auto box = waitForWindow(game, [screen](const XWindow &w) { return isBox(w, screen); }, timeoutMs);
        QVERIFY2(box, qPrintable(QStringLiteral("message box %1 of %2 never showed").arg(i + 1).arg(count)));
        QVERIFY2(!onScreen(game, isAbout), "the About window waits for the start-up's messages");
        // A box takes the focus, so that Return answers it.
        QTRY_COMPARE_WITH_TIMEOUT(e2e::focusedWindow(), box->id, 3000);
        e2e::pressKey(QStringLiteral("Return"));
        const QString id = box->id;
        QTRY_VERIFY2_WITH_TIMEOUT(!onScreen(game, [id](const XWindow &w) { return w.id == id; }),
                                  "Return dismisses the message box", 3000);
    }
}

std::optional<XWindow> TestGameUnderX::startToAbout(Game &game, const QString &executable, int boxTimeoutMs)
{
    std::optional<XWindow> about;
    [&] {
        QVERIFY(game.start(executable));
        dismissBoxes(game, 2, boxTimeoutMs);
        if (QTest::currentTestFailed())
            return;
        about = waitForWindow(game, isAbout, 10000);
        QVERIFY2(about, "the About window follows the start-up's messages");
        const QSize screen = m_screen;
        QVERIFY2(!onScreen(game, [screen](const XWindow &w) { return isBox(w, screen); }), "no third message");
    }();
    return QTest::currentTestFailed() ? std::nullopt : about;
}

XWindow TestGameUnderX::startToPlay(Game &game, const QString &executable)
{
    XWindow play;
    [&] {
        QVERIFY(serve(std::nullopt, std::nullopt));
        const auto about = startToAbout(game, executable, 20000);
        if (!about)
            return;

        // Continue: 90 x 20 at 690, 522 of the About window's content.
        e2e::clickAt(contentPoint(*about, kAboutContentHeight, 735, 532));
        const QSize screen = m_screen;
        const auto shown = waitForWindow(game, [screen](const XWindow &w) { return isPlay(w, screen); }, 10000);
        QVERIFY2(shown, "Continue opens the play window over the whole screen");
        QVERIFY2(!onScreen(game, isAbout), "Continue closes the About window");
        play = *shown;
        QTRY_COMPARE_WITH_TIMEOUT(e2e::focusedWindow(), play.id, 3000);
    }();
    return play;
}

QPoint TestGameUnderX::findMouse(const QImage &screen, const QRect &canvas, int tile)
{
    // Below the two header rows, which show the spare mice.
    const QRect board = canvas.adjusted(0, 2 * tile, 0, 0);
    for (const char *facing : {"U", "R", "D", "L"}) {
        const QImage sprite(m_resources + QStringLiteral("/mouse%1%2.png").arg(QLatin1String(facing)).arg(tile));
        const QList<QPoint> found = e2e::findPicture(screen, sprite, board, true);
        if (found.size() == 1)
            return found.first();
    }
    return QPoint(-1, -1);
}

QList<QImage> TestGameUnderX::digitPictures() const
{
    QList<QImage> digits;
    for (int digit = 0; digit <= 9; ++digit)
        digits.append(QImage(m_resources + QStringLiteral("/score%1.png").arg(digit)));
    return digits;
}

qint64 TestGameUnderX::readScore(const QImage &screen, const QRect &canvas, int tile)
{
    // The score stands in the left half of the header band.
    return e2e::readDigits(screen, digitPictures(), QRect(canvas.left(), canvas.top(), canvas.width() / 2, 2 * tile));
}

qint64 TestGameUnderX::readLevelNumber(const QImage &screen, const QRect &canvas, int tile)
{
    const QRect middle(canvas.center().x() - 3 * tile / 2, canvas.top(), 3 * tile, 2 * tile);
    return e2e::readDigits(screen, digitPictures(), middle);
}

XWindow TestGameUnderX::startToPlayLevels(Game &game, const QStringList &levels)
{
    XWindow play;
    [&] {
        QVERIFY(QDir().mkpath(game.userFolder()));
        QString error;
        QVERIFY2(writeLevelDatabase(game.levelDatabase(), levels, &error), qPrintable(error));
        play = startToPlay(game, m_game);
    }();
    return play;
}

std::optional<XWindow> TestGameUnderX::waitForNextPlay(Game &game, const QString &currentId, int timeoutMs)
{
    const QSize screen = m_screen;
    return waitForWindow(game, [screen, currentId](const XWindow &w) { return isPlay(w, screen) && w.id != currentId; },
                         timeoutMs);
}

void TestGameUnderX::quitWithFileExit(Game &game, const XWindow &window, int designedHeight)
{
    const int menuBar = window.geometry.height() - designedHeight;
    e2e::clickAt(window.geometry.topLeft() + QPoint(20, menuBar / 2));
    // The File menu: "Close", then "Exit".
    const auto menu = waitForWindow(game, [&](const XWindow &w) { return w.id != window.id && !isAbout(w)
                                                                         && !isPlay(w, m_screen); }, 5000);
    QVERIFY2(menu, "File opens its menu");
    e2e::clickAt(menu->geometry.topLeft() + QPoint(menu->geometry.width() / 2, menu->geometry.height() * 3 / 4));
    QVERIFY2(game.process().waitForFinished(10000), "File > Exit ends the game");
    QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process().exitCode(), 0);
}

// First start: the update check and the level download each show their box,
// then the About window; the player's folder holds the level database with
// the downloaded levels, and File > Exit writes the preferences.
void TestGameUnderX::firstStart()
{
    const quint16 mysqlPort = portFromEnvironment("PURROW_TEST_MYSQL_PORT");
    if (mysqlPort == 0)
        QSKIP("No level server: scripts/test starts MariaDB");
    httpstest::HttpsTestServer updates(m_certificates->server);
    QVERIFY(updates.port() > 0);
    updates.setAnswer({200, "[]"});
    QVERIFY(serve(LoopbackPort::Mode::Relay, LoopbackPort::Mode::Relay, mysqlPort, updates.port()));

    Game game;
    // "not found on the server", then "new levels added".
    const auto about = startToAbout(game, m_game, 20000);
    if (!about)
        return;

    // The update check asked our server, over a certificate it trusted.
    QCOMPARE(updates.requests().size(), 1);
    QCOMPARE(updates.requests().first().target, QByteArray("/latestVersion.json"));
    // The working copy of the level database holds the server's new levels.
    const int shipped = levelCount(m_resources + QStringLiteral("/PurrowDB.sqlite"));
    QVERIFY(shipped > 0);
    QVERIFY2(levelCount(game.levelDatabase()) > shipped, "the level server's new levels were added");

    // The first start writes the defaults at once; the closing step writes
    // the preferences again, whatever the file holds by then.
    QVERIFY2(QFileInfo::exists(game.preferencesFile()), "the first start writes the preferences");
    QVERIFY(QFile::remove(game.preferencesFile()));
    quitWithFileExit(game, *about, kAboutContentHeight);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(QFileInfo::exists(game.preferencesFile()), "File > Exit writes the preferences");
    const QJsonObject preferences = readJson(game.preferencesFile());
    QCOMPARE(preferences.value(QStringLiteral("version")).toString(), QStringLiteral("1.1.1"));
    QCOMPARE(preferences.value(QStringLiteral("tileSize")).toInt(), 16);
    QCOMPARE(preferences.value(QStringLiteral("appearance")).toString(), QStringLiteral("original"));
    QCOMPARE(preferences.value(QStringLiteral("difficulty")).toString(), QStringLiteral("easy"));
    QCOMPARE(preferences.value(QStringLiteral("moveKeys")).toString(), QStringLiteral("arrows"));
}

// Continue opens level 1 over the whole screen; holding Right moves the mouse
// to the right and the score rises.
void TestGameUnderX::continueAndMove()
{
    Game game;
    const XWindow play = startToPlay(game, m_game);
    if (QTest::currentTestFailed())
        return;

    QImage screen = e2e::grabScreen();
    const QRect canvas = e2e::findCanvas(screen, play.geometry);
    // 31 columns at tile 16 (the default), with the wall's width.
    QCOMPARE(canvas.width(), 482);
    const QPoint start = findMouse(screen, canvas, 16);
    QVERIFY2(start.x() >= 0, "the mouse shows on the board");
    QCOMPARE(readScore(screen, canvas, 16), 0);

    e2e::holdKey(QStringLiteral("Right"), 1000);
    QTest::qWait(300);
    screen = e2e::grabScreen();
    const QPoint moved = findMouse(screen, canvas, 16);
    QVERIFY2(moved.x() >= 0, "the mouse still shows on the board");
    QCOMPARE(moved.y(), start.y());
    QVERIFY2(moved.x() >= start.x() + 4 * 16,
             qPrintable(QStringLiteral("from x %1 to %2").arg(start.x()).arg(moved.x())));
    QVERIFY(readScore(screen, canvas, 16) > 0);
}

// Options during a game: "Modern" and tile size 1.5x, Save; the play window
// comes back in blue walls at the larger size, and the file holds the choice.
void TestGameUnderX::optionsDuringGame()
{
    Game game;
    const XWindow play = startToPlay(game, m_game);
    if (QTest::currentTestFailed())
        return;
    constexpr QRgb originalWall = qRgb(0xE5, 0xE5, 0xE5);
    constexpr QRgb modernWall = qRgb(0x00, 0x00, 0xFF);
    QImage screen = e2e::grabScreen();
    QRect canvas = e2e::findCanvas(screen, play.geometry);
    QVERIFY(e2e::countColour(screen, canvas, originalWall) > 1000);
    QCOMPARE(e2e::countColour(screen, canvas, modernWall), 0);

    e2e::pressKey(QStringLiteral("ctrl+comma"));
    const auto options = waitForWindow(game, isPreferences, 5000);
    QVERIFY2(options, "Ctrl+, opens the preferences window");
    // "Modern": second segment of the look row (135, 20; segments 222 wide);
    // "1.5x": second segment of the size row (135, 56; segments 148 wide).
    e2e::clickAt(contentPoint(*options, kPreferencesContentHeight, 135 + 222 + 111, 32));
    e2e::clickAt(contentPoint(*options, kPreferencesContentHeight, 135 + 148 + 74, 68));
    QTest::qWait(200);
    // Save: 80 x 20 at 500, 322.
    e2e::clickAt(contentPoint(*options, kPreferencesContentHeight, 540, 332));
    QTRY_VERIFY2_WITH_TIMEOUT(!onScreen(game, isPreferences), "Save closes the preferences window", 5000);

    const QSize size = m_screen;
    const auto replayed = waitForWindow(game, [size](const XWindow &w) { return isPlay(w, size); }, 5000);
    QVERIFY2(replayed, "the play window comes back");
    QTRY_COMPARE_WITH_TIMEOUT(e2e::focusedWindow(), replayed->id, 3000);
    QTest::qWait(300);
    screen = e2e::grabScreen();
    canvas = e2e::findCanvas(screen, replayed->geometry);
    // 31 columns at tile 24, with the wall's width.
    QCOMPARE(canvas.width(), 723);
    QVERIFY(e2e::countColour(screen, canvas, modernWall) > 1000);
    QVERIFY(e2e::countColour(screen, canvas, originalWall) < 100);

    const QJsonObject preferences = readJson(game.preferencesFile());
    QCOMPARE(preferences.value(QStringLiteral("appearance")).toString(), QStringLiteral("modern"));
    QCOMPARE(preferences.value(QStringLiteral("tileSize")).toInt(), 24);
}

// A level database of two levels, each with one snack beside the mouse (the
// cat shut in a cell of its own): finishing both leads to the end-of-game
// window.
void TestGameUnderX::lastLevelLeadsToTheEnd()
{
    Game game;
    const QString level = QStringLiteral("#####C#\n#M.####\n#######");
    const XWindow first = startToPlayLevels(game, {level, level});
    if (QTest::currentTestFailed())
        return;

    const QSize screen = m_screen;
    QString playId = first.id;
    int levelsSeen = 1;
    bool ended = false;
    // Right eats the snack; the next level opens in a new play window.
    for (int attempt = 0; attempt < 20 && !ended; ++attempt) {
        e2e::holdKey(QStringLiteral("Right"), 300);
        QTest::qWait(400);
        const QList<XWindow> windows = e2e::visibleWindows(game.pid());
        for (const XWindow &w : windows) {
            if (isPlay(w, screen) && w.id != playId) {
                playId = w.id;
                ++levelsSeen;
            }
            ended = ended || isAbout(w);
        }
        QCOMPARE(game.process().state(), QProcess::Running);
    }
    QVERIFY2(ended, "the end-of-game window shows after the last level");
    QCOMPARE(levelsSeen, 2);
    QVERIFY2(!onScreen(game, [screen](const XWindow &w) { return isPlay(w, screen); }),
             "the play window closes at the end of the game");
    // Not the About window: its picture (20, 20, 482 x 386) would be dark;
    // the end-of-game window shows its label there.
    const auto end = waitForWindow(game, isAbout, 1000);
    QVERIFY(end);
    QTest::qWait(300);
    const QImage shot = e2e::grabScreen();
    const QRect picture(contentPoint(*end, kAboutContentHeight, 20, 20), QSize(482, 386));
    QVERIFY(e2e::countColour(shot, picture, qRgb(0, 0, 0)) < 2000);
}

// A key tapped while a new level counts down is swallowed, and not kept for
// later either: once play starts the mouse stays where it is, and the first
// key after the countdown is the one that moves it.
void TestGameUnderX::tapDuringCountdown()
{
    // The tap has to reach the game within the countdown's 0.6 s after the
    // new level shows. A tap that comes later moves the mouse, as it should, and
    // starts the cat; such a try proves nothing and is made again.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        bool late = false;
        tapDuringCountdownOnce(&late);
        if (QTest::currentTestFailed() || !late)
            return;
        qInfo("Try %d: the tap reached the game after the countdown", attempt);
    }
    QFAIL("In three tries no tap reached the game during the countdown of a new level");
}

void TestGameUnderX::tapDuringCountdownOnce(bool *late)
{
    Game game;
    const XWindow first = startToPlayLevels(game, levelChangeLevels());
    if (QTest::currentTestFailed())
        return;
    constexpr int tile = 16;
    QImage screen = e2e::grabScreen();
    QCOMPARE(readLevelNumber(screen, e2e::findCanvas(screen, first.geometry), tile), 1);

    // Right eats the only snack of level 1; level 2 opens and counts down.
    e2e::pressKey(QStringLiteral("Right"));
    const auto second = waitForNextPlay(game, first.id, 10000);
    QVERIFY2(second, "eating the only snack opens level 2");
    QTRY_COMPARE_WITH_TIMEOUT(e2e::focusedWindow(), second->id, 3000);
    e2e::pressKey(QStringLiteral("Right"));

    screen = e2e::grabScreen();
    const QRect canvas = e2e::findCanvas(screen, second->geometry);
    const QPoint start = findMouse(screen, canvas, tile);
    QVERIFY2(start.x() >= 0, "the mouse shows on the board of level 2");
    // Long enough for the countdown to end and a kept tap to move the mouse.
    QTest::qWait(1500);
    screen = e2e::grabScreen();
    if (readLevelNumber(screen, canvas, tile) != 2) {
        // The tap started the cat: the game took it after the countdown.
        *late = true;
        return;
    }
    QCOMPARE(findMouse(screen, canvas, tile), start);

    // Down, pressed once play runs, takes the mouse into the cell below; a
    // tap kept from the countdown would have taken it right first, where
    // Down leads into a wall.
    QPoint now = start;
    for (int attempt = 0; attempt < 20 && now == start; ++attempt) {
        e2e::holdKey(QStringLiteral("Down"), 200);
        QTest::qWait(300);
        now = findMouse(e2e::grabScreen(), canvas, tile);
    }
    QCOMPARE(now, start + QPoint(0, tile));
}

// A movement key held down from the end of one level into the next keeps
// moving the mouse once the new level's countdown ends: the new window only
// sees the X server's repeats of the key, never a fresh press.
void TestGameUnderX::keyHeldThroughLevelChange()
{
    Game game;
    const XWindow first = startToPlayLevels(game, levelChangeLevels());
    if (QTest::currentTestFailed())
        return;
    constexpr int tile = 16;

    e2e::keyDown(QStringLiteral("Right"));
    const auto release = qScopeGuard([] { e2e::keyUp(QStringLiteral("Right")); });
    const auto second = waitForNextPlay(game, first.id, 10000);
    QVERIFY2(second, "eating the only snack opens level 2");
    const QImage screen = e2e::grabScreen();
    const QRect canvas = e2e::findCanvas(screen, second->geometry);
    const QPoint start = findMouse(screen, canvas, tile);
    QVERIFY2(start.x() >= 0, "the mouse shows on the board of level 2");

    // The open row lets the mouse run 28 cells; three will do. The mouse
    // runs 10 cells a second once the countdown's 0.6 s are over; the limit
    // stays short of the key's third repeat (the X server repeats it slowly),
    // so that a repeat read as a fresh press can hardly stand in for the
    // held key.
    QPoint now = start;
    QTRY_VERIFY2_WITH_TIMEOUT((now = findMouse(e2e::grabScreen(), canvas, tile)).x() >= start.x() + 3 * tile,
                              qPrintable(QStringLiteral("from x %1 to %2").arg(start.x()).arg(now.x())), 5000);
    QCOMPARE(now.y(), start.y());
}

// Both servers take the connection and never answer: each time-out ends in
// one message, and the About window follows.
void TestGameUnderX::serversThatNeverAnswer()
{
    QVERIFY(serve(LoopbackPort::Mode::Silent, LoopbackPort::Mode::Silent));
    Game game;
    QElapsedTimer started;
    started.start();
    // Each message comes once its time-out has passed (10 s for the update
    // check, 5 s for the level server's greeting), long before these limits.
    if (!startToAbout(game, m_game, 30000))
        return;
    QVERIFY(m_updateServer->connections() >= 1);
    QVERIFY(m_levelServer->connections() >= 1);
    qInfo("About window after %lld ms", static_cast<long long>(started.elapsed()));
}

// The developer build: the command key with "l" opens the maze editor, with
// "v" the update-document builder, each in place of the play window.
void TestGameUnderX::developerKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("l: maze editor") << QStringLiteral("ctrl+l") << QStringLiteral("Purrow Maze Creator");
    QTest::newRow("v: update-document builder") << QStringLiteral("ctrl+v") << QStringLiteral("New Version");
}

void TestGameUnderX::developerKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, title);
    const QString developerGame = qEnvironmentVariable("PURROW_E2E_DEVELOPER_GAME");
    QVERIFY2(QFileInfo(developerGame).isExecutable(), "scripts/test builds the developer game too");
    Game game;
    const XWindow play = startToPlay(game, developerGame);
    if (QTest::currentTestFailed())
        return;
    e2e::pressKey(key);
    const auto tool = waitForWindow(game, [title](const XWindow &w) { return w.name == title; }, 5000);
    QVERIFY2(tool, qPrintable(title + QStringLiteral(" opens")));
    const QString playId = play.id;
    QVERIFY2(!onScreen(game, [playId](const XWindow &w) { return w.id == playId; }),
             "the play window closes for the tool");
}

// The developer build's maze editor: a click at the right end of each size
// field, 35 and 25 typed, Gerar; the level text, copied from its text area,
// is an empty bordered maze of 25 lines of 35 characters.
void TestGameUnderX::editorSizeFields()
{
    const QString developerGame = qEnvironmentVariable("PURROW_E2E_DEVELOPER_GAME");
    QVERIFY2(QFileInfo(developerGame).isExecutable(), "scripts/test builds the developer game too");
    Game game;
    startToPlay(game, developerGame);
    if (QTest::currentTestFailed())
        return;
    e2e::pressKey(QStringLiteral("ctrl+l"));
    const auto editor = waitForWindow(
        game, [](const XWindow &w) { return w.name == QLatin1String("Purrow Maze Creator"); }, 5000);
    QVERIFY2(editor, "Ctrl+L opens the maze editor");
    // The editor has no menu bar: its content is the whole window.
    const auto at = [&editor](int x, int y) { return editor->geometry.topLeft() + QPoint(x, y); };

    // Columns: 80 x 22 at 653, 613; rows: 80 x 22 at 745, 613; each clicked
    // a few pixels inside its right end, past the blanks of its mask.
    e2e::clickAt(at(653 + 76, 624));
    QTRY_COMPARE_WITH_TIMEOUT(e2e::focusedWindow(), editor->id, 3000);
    e2e::pressKey(QStringLiteral("3"));
    e2e::pressKey(QStringLiteral("5"));
    e2e::clickAt(at(745 + 76, 624));
    e2e::pressKey(QStringLiteral("2"));
    e2e::pressKey(QStringLiteral("5"));
    // Gerar: 80 x 20 at 837, 613.
    e2e::clickAt(at(877, 623));

    // The level text area (265 x 376 at 20, 190): all of it to the clipboard.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    e2e::clickAt(at(150, 380));
    e2e::pressKey(QStringLiteral("ctrl+a"));
    e2e::pressKey(QStringLiteral("ctrl+c"));
    QTRY_VERIFY2_WITH_TIMEOUT(!clipboard->text().isEmpty(), "the level text reaches the clipboard", 5000);
    const QStringList lines = clipboard->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 25);
    const QString wall(35, QLatin1Char('#'));
    const QString inner = QLatin1Char('#') + QString(33, QLatin1Char('.')) + QLatin1Char('#');
    for (int row = 0; row < lines.size(); ++row)
        QCOMPARE(lines.at(row), row == 0 || row == 24 ? wall : inner);
}

XWindow TestGameUnderX::startToPlayOpenRow(Game &game, const QString &executable)
{
    XWindow play;
    [&] {
        QVERIFY(QDir().mkpath(game.userFolder()));
        QString error;
        QVERIFY2(writeLevelDatabase(game.levelDatabase(), {levelChangeLevels().at(1)}, &error), qPrintable(error));
        play = startToPlay(game, executable);
    }();
    return play;
}

void TestGameUnderX::holdRightMovesTheMouse(const XWindow &play)
{
    constexpr int tile = 16;
    QImage screen = e2e::grabScreen();
    const QRect canvas = e2e::findCanvas(screen, play.geometry);
    const QPoint start = findMouse(screen, canvas, tile);
    QVERIFY2(start.x() >= 0, "the mouse shows on the board");
    e2e::holdKey(QStringLiteral("Right"), 1000);
    QTest::qWait(300);
    const QPoint moved = findMouse(e2e::grabScreen(), canvas, tile);
    QCOMPARE(moved.y(), start.y());
    QVERIFY2(moved.x() >= start.x() + 4 * tile,
             qPrintable(QStringLiteral("from x %1 to %2").arg(start.x()).arg(moved.x())));
}

// The mouse's facing at every step is a debug line of the game: a player who
// starts the release game from a terminal sees none of them, a developer build
// writes them.
void TestGameUnderX::debugLinesOnlyInDeveloperBuilds_data()
{
    QTest::addColumn<bool>("developer");
    QTest::newRow("release game") << false;
    QTest::newRow("developer build") << true;
}

void TestGameUnderX::debugLinesOnlyInDeveloperBuilds()
{
    QFETCH(bool, developer);
    const QString executable = developer ? qEnvironmentVariable("PURROW_E2E_DEVELOPER_GAME") : m_game;
    QVERIFY2(QFileInfo(executable).isExecutable(), "scripts/test builds both games");
    Game game;
    const XWindow play = startToPlayOpenRow(game, executable);
    if (QTest::currentTestFailed())
        return;
    holdRightMovesTheMouse(play);
    e2e::holdKey(QStringLiteral("Left"), 500);
    QTest::qWait(300);
    if (QTest::currentTestFailed())
        return;

    // Standard output and standard error, merged.
    const QString output = QString::fromLocal8Bit(game.process().readAll());
    const auto count = [&output](const QString &pattern) {
        const QRegularExpression line(pattern, QRegularExpression::MultilineOption);
        int lines = 0;
        for (auto match = line.globalMatch(output); match.hasNext(); match.next())
            ++lines;
        return lines;
    };
    const QString facing = QStringLiteral("(0|90|180|270)$");
    const auto facingLines = count(QStringLiteral("^purrow: ") + facing);
    if (developer) {
        // One line a step, refused steps included.
        QVERIFY2(facingLines >= 5, qPrintable(output));
    } else {
        QVERIFY2(count(QStringLiteral("^purrow")) == 0, qPrintable(output));
        QVERIFY2(count(QStringLiteral("^") + facing) == 0, qPrintable(output));
    }
}

// The preferences window closed during a game without saving: the play window
// has the keyboard again, and the arrows steer the mouse at once.
void TestGameUnderX::arrowsAfterClosingOptions_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("Cancel clicked") << false;
    QTest::newRow("Return (Cancel is the default button)") << true;
}

void TestGameUnderX::arrowsAfterClosingOptions()
{
    QFETCH(bool, byReturn);
    Game game;
    const XWindow play = startToPlayOpenRow(game, m_game);
    if (QTest::currentTestFailed())
        return;

    e2e::pressKey(QStringLiteral("ctrl+comma"));
    const auto options = waitForWindow(game, isPreferences, 5000);
    QVERIFY2(options, "Ctrl+, opens the preferences window");
    QTRY_COMPARE_WITH_TIMEOUT(e2e::focusedWindow(), options->id, 3000);
    // Cancel: 90 x 20 at 398, 322.
    if (byReturn)
        e2e::pressKey(QStringLiteral("Return"));
    else
        e2e::clickAt(contentPoint(*options, kPreferencesContentHeight, 443, 332));
    QTRY_VERIFY2_WITH_TIMEOUT(!onScreen(game, isPreferences), "Cancel closes the preferences window", 5000);
    const QString playId = play.id;
    QVERIFY2(onScreen(game, [playId](const XWindow &w) { return w.id == playId; }), "the same play window goes on");

    QTRY_COMPARE_WITH_TIMEOUT(e2e::focusedWindow(), play.id, 3000);
    holdRightMovesTheMouse(play);
}

int main(int argc, char *argv[])
{
    // The test reads the screen of the game's X server; without one it skips.
    const QByteArray display = qgetenv("PURROW_E2E_DISPLAY");
    if (display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QGuiApplication app(argc, argv);
    TestGameUnderX test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_e2e_game.moc"
