/*
 * Checks the level editor's two save paths, storeSelectedLevel and storeNewLevel, against an
 * SQLite level database in the resources folder, the level folder beside it, and a level server.
 * Each test builds a Bench. Its platform doubles supply the resources folder, the clock, the save
 * dialog and the message list, and its server settings point at a closed local port, so the server
 * step fails first with kNoServer. ServerBench reaches a real server instead, when the environment
 * provides one. After each store call the tests read back the rows, the level folder's files, the
 * dialog's requests and the shown messages, and Bench's destructor resets the shared state between
 * data rows.
 */
#include "core/globals.h"
#include "devtools/levelstore.h"
#include "platform/lineend.h"
#include "platform/testing/doubles.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "storage/levelserver.h"
#include "storage/support/leveldbfixture.h"
#include "storage/support/serverdatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <optional>

using levelstore::Outcome;
// Registers Outcome with Qt's meta-type system so that QTest::addColumn<Outcome> and QFETCH can
// carry it in data rows.
Q_DECLARE_METATYPE(levelstore::Outcome)

namespace {

using Row = storagetest::LevelRow;

// The message shown when the level server cannot be reached; with Bench's closed port it is
// expected as the first message of every save that gets past the text check.
const QString kNoServer = QStringLiteral("Nao conectou ao banco de dados");

QString joinLines(const QStringList &lines)
{
    // Builds multi-line texts with the running platform's line end, the same one the expected
    // message texts below are built with.
    return lines.join(platform::lineEnd());
}

// A 7 x 5 maze with the mouse and the cat.
QString boxMaze()
{
    // Seven columns by five rows, the 7 and 5 that levelSize and every stored row expect from this
    // text.
    return joinLines({"#######", "#M...C#", "#.###.#", "#.....#", "#######"});
}

// Three rows of five columns, with the middle row carrying the last digit of n. For example, n =
// 13 gives "#M3C#", so neighbouring shipped levels differ in text.
QString shippedLevel(qint64 n)
{
    return joinLines({"#####", QStringLiteral("#M%1C#").arg(n % 10), "#####"});
}

// The rows of the level server's table, ordered by number.
QList<Row> readRows(QSqlDatabase db)
{
    QList<Row> rows;
    QSqlQuery query(db);
    // Selects the columns in Row's member order, so that the braced Row below can be built
    // positionally from value(0) to value(6).
    if (!query.exec(QStringLiteral("SELECT idLevel, level, mazeColumns, mazeRows, hunterSpeed, author, created "
                                   "FROM levels ORDER BY idLevel"))) {
        // A failed query warns and returns an empty list, so a caller's size check fails instead
        // of reading garbage.
        qWarning("%s", qPrintable(query.lastError().text()));
        return rows;
    }
    while (query.next())
        rows.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toLongLong(),
                     query.value(3).toLongLong(), query.value(4).toLongLong(), query.value(5).toString(),
                     query.value(6).toString()});
    return rows;
}

// Runs one statement and reports failure with both the statement and the driver's error, so a
// failing QVERIFY around it shows why.
bool exec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

// The editor's surroundings: the platform doubles, a shipped level database
// of `levels` rows in the resources folder, the level folder beside it, and a
// level server that cannot be reached unless a test gives one.
class Bench {
public:
    // Builds the shipped database with `levels` rows, each with hunter speed 0 and the same author
    // and creation text. The stores' own speed, author and date then show in the comparisons.
    explicit Bench(qint64 levels = 40)
    {
        // Clears the shared game state first, because the tests below set and read globals such as
        // the maze size and marks.
        globals::resetToDefaults();
        // The level folder starts empty; noFileCanBeHadTheRowStands removes it or blocks a file
        // inside it.
        QDir(fakes.resourcesFolder()).mkpath(QStringLiteral("Levels"));
        QList<Row> shipped;
        for (qint64 n = 1; n <= levels; ++n)
            shipped.append({0, shippedLevel(n), 5, 3, 0, QStringLiteral("Shipped"), QStringLiteral("2000-01-01")});
        storagetest::makeLevelDatabase(shippedPath(), shipped);
        // A port nobody listens on: the server store fails at once.
        QTcpServer probe;
        // The probe holds a free local port only until the constructor returns. Once it is
        // destroyed nothing listens there, and the two-second timeout bounds any wait for that
        // port.
        probe.listen(QHostAddress::LocalHost);
        server.host = QStringLiteral("127.0.0.1");
        server.port = probe.serverPort();
        server.connectTimeoutSeconds = 2;
    }
    ~Bench()
    {
        // Closes the connections the stores share, so that no connection stays open on this test's
        // files, then resets the globals for the next data row.
        TrevioModules::closeSharedConnections();
        globals::resetToDefaults();
    }

    QString shippedPath() const
    {
        return QDir(fakes.resourcesFolder()).filePath(QStringLiteral("PurrowDB.sqlite"));
    }
    QString levelFolder() const { return QDir(fakes.resourcesFolder()).filePath(QStringLiteral("Levels")); }
    QString inLevelFolder(const QString &name) const { return QDir(levelFolder()).filePath(name); }
    // Includes hidden entries, sorted by name, so a leftover temporary file from a failed write
    // would show in the comparisons.
    QStringList levelFiles() const { return QDir(levelFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name); }
    QByteArray fileText(const QString &name) const
    {
        QFile file(inLevelFolder(name));
        // Reads a missing file as "<missing>", which never equals a maze text, so an absent file
        // fails the comparison instead of matching empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QList<Row> rows() const { return storagetest::readLevelDatabase(shippedPath()); }
    Row row(qint64 idLevel) const
    {
        // Searches a fresh rows() list linearly; an absent id gives a default-constructed Row.
        for (const Row &row : rows())
            if (row.idLevel == idLevel)
                return row;
        return {};
    }
    // Runs a statement on the shipped level database.
    bool sql(const QString &statement) const
    {
        bool done = false;
        {
            // Keeps the handle inside this block so that it is destroyed before removeDatabase,
            // because Qt warns when a connection is removed while a handle still refers to it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
            db.setDatabaseName(shippedPath());
            // A failed open skips the statement, and the result is false either way.
            done = db.open() && exec(db, statement);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
        return done;
    }

    // A fixed connection name: each sql() call adds and removes it, so the calls must not overlap.
    static inline const QString kConnection = QStringLiteral("levelstore-bench");
    platform::testing::TestPlatform fakes;
    // Points at the closed probe port unless a test replaces it, and is passed to every store
    // call.
    levelserver::LevelServerSettings server;
};

// The level server that scripts/test starts, with a database of the editor's
// own holding five levels, so that the other tests' rows on the server stay as
// they are.
class ServerBench {
public:
    // Does nothing when no server is configured, which leaves ready false; the test checks
    // available first and skips.
    ServerBench()
    {
        if (!available)
            return;
        // Creates the editor's own database on the server, so the rows that other tests keep there
        // stay untouched.
        database.emplace(QStringLiteral("purrow_editor_store"));
        ready = database->isReady();
        if (!ready) {
            qWarning("%s", qPrintable(database->error()));
            return;
        }
        server.host = QStringLiteral("127.0.0.1");
        // Takes the port, user and password from the environment that starts the test server; the
        // store then connects with these settings.
        server.port = qEnvironmentVariableIntValue("PURROW_TEST_MYSQL_PORT");
        server.userName = qEnvironmentVariable("PURROW_TEST_MYSQL_USER");
        server.password = qEnvironmentVariable("PURROW_TEST_MYSQL_PASSWORD");
        server.databaseName = database->name();
        // Inserts levels 1 to 5 with the same texts as the shipped rows. The loop stops at the
        // first failed insert, and ready reports the failure.
        for (qint64 n = 1; ready && n <= 5; ++n)
            ready = exec(database->root(), QStringLiteral("INSERT INTO levels (level, mazeColumns, mazeRows, author, "
                                                          "created) VALUES ('%1', 5, 3, 'Server', '2025-01-01')")
                                               .arg(shippedLevel(n)));
    }
    // Reads through the root connection, not through the store's settings.
    QList<Row> rows() const { return readRows(database->root()); }

    // Declared first, so it is initialised before the constructor body tests it.
    const bool available = storagetest::ServerDatabase::available();
    bool ready = false;
    // Stays empty unless a server is available, so rows() only works after available and ready
    // have been checked.
    std::optional<storagetest::ServerDatabase> database;
    levelserver::LevelServerSettings server;
};

} // namespace

class TestDevtoolsLevelStore : public QObject {
    Q_OBJECT
private slots:
    void levelSize_data();
    void levelSize();
    void saveStoresTheSelectedLevel_data();
    void saveStoresTheSelectedLevel();
    void saveReplacesItsOwnFileWhole();
    void saveNewLevelNumbersItsFileAfterTheList_data();
    void saveNewLevelNumbersItsFileAfterTheList();
    void textsWithoutMazeAreRefused_data();
    void textsWithoutMazeAreRefused();
    void isolatedWallsRefuseANewLevelWhateverTheOldMarks_data();
    void isolatedWallsRefuseANewLevelWhateverTheOldMarks();
    void noFileCanBeHadTheRowStands_data();
    void noFileCanBeHadTheRowStands();
    void databaseErrorsAreShownAndTheFileIsWritten_data();
    void databaseErrorsAreShownAndTheFileIsWritten();
    void theLevelServerStoresFirst_data();
    void theLevelServerStoresFirst();
};

void TestDevtoolsLevelStore::levelSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("columns");
    QTest::addColumn<qint64>("rows");
    QTest::newRow("maze") << boxMaze() << qint64(7) << qint64(5);
    // A trailing line end adds an empty last row: five maze lines plus one empty line give 6 rows.
    QTest::newRow("a line end after the last row counts one more row")
        << boxMaze() + platform::lineEnd() << qint64(7) << qint64(6);
    QTest::newRow("one line") << "#M.C#" << qint64(5) << qint64(1);
    // The width comes from the first line only: "###" gives 3, although the second line has 5
    // characters.
    QTest::newRow("first line decides the width") << joinLines({"###", "#M.C#"}) << qint64(3) << qint64(2);
}

void TestDevtoolsLevelStore::levelSize()
{
    QFETCH(QString, text);
    QFETCH(qint64, columns);
    QFETCH(qint64, rows);
    const levelstore::LevelSize size = levelstore::measureLevel(text);
    QCOMPARE(size.columns, columns);
    QCOMPARE(size.rows, rows);
}

void TestDevtoolsLevelStore::saveStoresTheSelectedLevel_data()
{
    // selectedRow is the list index, one below the level number: index 4 holds level 5.
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QString>("chosenFile");    // the dialog's answer in the level folder; empty: cancelled
    QTest::addColumn<QString>("suggested");     // what the dialog suggested; empty: no dialog
    QTest::addColumn<qint64>("storedAs");       // the row that holds the text
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QStringList>("files");     // the level folder afterwards
    QTest::addColumn<Outcome>("outcome");
    // In these rows, levels 5 and 31 and the new row 41 made through the dialog keep the original
    // author and date. Levels 32 and 40 take the editor author and the fake clock's date.
    const QString original = levelstore::kOriginalAuthor;
    const QString editor = levelstore::kEditorAuthor;
    // The dialog answer "5.txt" is written as "5.mzl": the file keeps the chosen base name with
    // the ".mzl" extension.
    QTest::newRow("level 5 through the dialog")
        << 4 << "5" << "5.txt" << "5.txt" << qint64(5) << original << "1981-03-16" << QStringList{"5.mzl"}
        << Outcome::Stored;
    QTest::newRow("level 31 is still an original one")
        << 30 << "31" << "31.txt" << "31.txt" << qint64(31) << original << "1981-03-16" << QStringList{"31.mzl"}
        << Outcome::Stored;
    // Rows named 32 and "level040" write their file directly, named after the row, without asking.
    QTest::newRow("level 32 without a dialog, dated today")
        << 31 << "32" << "" << "" << qint64(32) << editor << "2026-03-14" << QStringList{"32.mzl"} << Outcome::Stored;
    QTest::newRow("a file-mode row name")
        << 39 << "level040" << "" << "" << qint64(40) << editor << "2026-03-14" << QStringList{"level040.mzl"}
        << Outcome::Stored;
    // With no selection, the dialog suggests only ".txt", and the new row becomes 41, one past the
    // 40 shipped rows.
    QTest::newRow("no selection: a new row, named in the dialog")
        << -1 << "" << "mine.txt" << ".txt" << qint64(41) << original << "1981-03-16" << QStringList{"mine.mzl"}
        << Outcome::Stored;
    // A name with no extension still gets ".mzl" added.
    QTest::newRow("a name without extension")
        << 4 << "5" << "five" << "5.txt" << qint64(5) << original << "1981-03-16" << QStringList{"five.mzl"}
        << Outcome::Stored;
    // A cancelled dialog still writes the row but no file, so the outcome is RowOnly instead of
    // Stored.
    QTest::newRow("cancelled dialog: the row stands, no file")
        << 4 << "5" << "" << "5.txt" << qint64(5) << original << "1981-03-16" << QStringList() << Outcome::RowOnly;
}

void TestDevtoolsLevelStore::saveStoresTheSelectedLevel()
{
    QFETCH(int, selectedRow);
    QFETCH(QString, rowName);
    QFETCH(QString, chosenFile);
    QFETCH(QString, suggested);
    QFETCH(qint64, storedAs);
    QFETCH(QString, author);
    QFETCH(QString, created);
    QFETCH(QStringList, files);
    QFETCH(Outcome, outcome);
    Bench bench;
    // Fixes the date that the store writes for editor-authored rows.
    bench.fakes.clock.date = QDate(2026, 3, 14);
    // An empty chosenFile leaves the fake dialog without an answer, which the cancelled row relies
    // on.
    if (!chosenFile.isEmpty())
        bench.fakes.saveDialog.answer = bench.inLevelFolder(chosenFile);
    const QList<Row> before = bench.rows();

    QCOMPARE(levelstore::storeSelectedLevel(boxMaze(), selectedRow, rowName, bench.server), outcome);

    // The text, its size and the speed of the first levels; every other row as it was.
    QCOMPARE(bench.row(storedAs), (Row{storedAs, boxMaze(), 7, 5, 300, author, created}));
    // A new row grows the table to 41, while a replaced row keeps it at 40; hence the max with the
    // stored row's number.
    QCOMPARE(bench.rows().size(), std::max<qsizetype>(before.size(), storedAs));
    for (const Row &row : before)
        if (row.idLevel != storedAs)
            QCOMPARE(bench.row(row.idLevel), row);
    // The dialog opens in the level folder with the row's name.
    QCOMPARE(bench.fakes.saveDialog.asked, suggested.isEmpty() ? QStringList() : QStringList{suggested});
    if (!suggested.isEmpty())
        QCOMPARE(bench.fakes.saveDialog.folders, QStringList{bench.levelFolder()});
    QCOMPARE(bench.levelFiles(), files);
    for (const QString &file : files)
        QCOMPARE(bench.fileText(file), boxMaze().toUtf8());
    // The level server comes first; here it cannot be reached.
    QCOMPARE(bench.fakes.messages.texts, QStringList{kNoServer});
}

void TestDevtoolsLevelStore::saveReplacesItsOwnFileWhole()
{
    Bench bench;
    // The level's file as a text file, and its ".mzl" file from an earlier save.
    QFile(bench.inLevelFolder("level032.txt")).open(QIODevice::WriteOnly);
    QFile old(bench.inLevelFolder("level032.mzl"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Leaves a longer old ".mzl" text, so that an in-place write that kept its tail would fail the
    // exact comparison below.
    old.write("an older and much longer maze text than the new one, to be replaced whole");
    old.close();

    QCOMPARE(levelstore::storeSelectedLevel(boxMaze(), 31, QStringLiteral("level032"), bench.server),
             Outcome::Stored);
    // The level's file is the ".mzl" one now, and holds exactly the new text.
    QCOMPARE(bench.levelFiles(), QStringList{"level032.mzl"});
    QCOMPARE(bench.fileText("level032.mzl"), boxMaze().toUtf8());
}

void TestDevtoolsLevelStore::saveNewLevelNumbersItsFileAfterTheList_data()
{
    QTest::addColumn<qint64>("listed");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("written");
    // The file number is listed + 1, zero-padded to three digits: 40 gives level041 and 0 gives
    // level001.
    QTest::newRow("40 listed") << qint64(40) << QStringList() << "level041.mzl";
    QTest::newRow("none listed") << qint64(0) << QStringList() << "level001.mzl";
    // The padding is only a minimum width, so 1000 keeps all four digits.
    QTest::newRow("999 listed: four digits") << qint64(999) << QStringList() << "level1000.mzl";
    // A second press before the list grew, or a file the list does not show:
    // the earlier level's file is kept.
    QTest::newRow("that file exists") << qint64(40) << QStringList{"level041.mzl"} << "level042.mzl";
    QTest::newRow("that level's text file exists")
        << qint64(40) << QStringList{"level041.txt", "level042.mzl"} << "level043.mzl";
}

void TestDevtoolsLevelStore::saveNewLevelNumbersItsFileAfterTheList()
{
    QFETCH(qint64, listed);
    QFETCH(QStringList, existing);
    QFETCH(QString, written);
    Bench bench;
    bench.fakes.clock.date = QDate(2027, 12, 1);
    for (const QString &name : existing) {
        QFile file(bench.inLevelFolder(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each existing file holds its own name, so the checks below can tell whether it was
        // overwritten.
        file.write(name.toUtf8());
    }

    // listed only decides the file name. The row number comes from the database, which holds 40
    // rows in every case here, so the row is always 41.
    QCOMPARE(levelstore::storeNewLevel(boxMaze(), int(listed), bench.server), Outcome::Stored);

    QCOMPARE(bench.rows().size(), 41);
    QCOMPARE(bench.row(41), (Row{41, boxMaze(), 7, 5, 300, levelstore::kEditorAuthor, "2027-12-01"}));
    QCOMPARE(bench.fileText(written), boxMaze().toUtf8());
    for (const QString &name : existing)
        QCOMPARE(bench.fileText(name), name.toUtf8());
    // Exactly one new file appears next to the existing ones.
    QCOMPARE(bench.levelFiles().size(), existing.size() + 1);
    // The new-level path opens no dialog in any of these rows.
    QCOMPARE(bench.fakes.saveDialog.asked, QStringList());
    QCOMPARE(bench.fakes.messages.texts, QStringList{kNoServer});
}

void TestDevtoolsLevelStore::textsWithoutMazeAreRefused_data()
{
    QTest::addColumn<bool>("asNew");
    QTest::addColumn<QString>("text");
    // Each bad text is tried on both buttons, and the button is named in the row tag, for example
    // "Save: empty".
    for (const bool asNew : {false, true}) {
        const char *button = asNew ? "Save new level" : "Save";
        QTest::addRow("%s: empty", button) << asNew << QString();
        QTest::addRow("%s: blanks and line ends", button) << asNew << QStringLiteral("  \n\t\n");
        // The first line sets the width, so an empty first line leaves no width, even though later
        // lines hold a maze.
        QTest::addRow("%s: empty first line", button) << asNew << QStringLiteral("\n#####\n#M.C#");
        // The first line is 3 wide and the second is 5, so the lines do not form a rectangle.
        QTest::addRow("%s: a line longer than the first", button) << asNew << joinLines({"###", "#M.C#", "###"});
    }
}

void TestDevtoolsLevelStore::textsWithoutMazeAreRefused()
{
    QFETCH(bool, asNew);
    QFETCH(QString, text);
    Bench bench;
    // A dialog answer is prepared so that the refusal, not a cancel, is what keeps the file from
    // being written.
    bench.fakes.saveDialog.answer = bench.inLevelFolder("5.txt");
    const QList<Row> before = bench.rows();
    const Outcome outcome = asNew ? levelstore::storeNewLevel(text, 40, bench.server)
                                  : levelstore::storeSelectedLevel(text, 4, QStringLiteral("5"), bench.server);
    QCOMPARE(outcome, Outcome::Refused);
    // One message, and not the server's, so the text is refused before the server is tried.
    QCOMPARE(bench.fakes.messages.texts.size(), 1);
    QVERIFY(bench.fakes.messages.texts.first() != kNoServer);
    QCOMPARE(bench.rows(), before);
    QCOMPARE(bench.levelFiles(), QStringList());
    QCOMPARE(bench.fakes.saveDialog.asked, QStringList());
}

void TestDevtoolsLevelStore::isolatedWallsRefuseANewLevelWhateverTheOldMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("oldMarks");  // the marks an earlier maze left: none set, or one cell set
    QTest::addColumn<bool>("markSet");
    QTest::addColumn<bool>("valid");
    // One wall stands alone inside an otherwise open maze, at row 2, column 3.
    const QString isolated = joinLines({"#######", "#M...C#", "#..#..#", "#.....#", "#######"});
    // The lone wall sits at row 3, column 4, outside the 7 by 3 grid of old marks, so the check
    // must cover the new maze's full size.
    const QString isolatedBeyondOldMarks = joinLines({"#########", "#M.....C#", "#.......#", "#...#...#", "#.......#", "#########"});
    QTest::newRow("isolated wall, no marks yet") << isolated << QSize() << false << false;
    QTest::newRow("isolated wall, clean marks of a smaller maze") << isolatedBeyondOldMarks << QSize(7, 3) << false << false;
    QTest::newRow("isolated wall, clean marks of the same size") << isolated << QSize(7, 5) << false << false;
    // A cell left set by an earlier check must not change the verdict on a valid maze.
    QTest::newRow("valid maze, a mark left by an earlier maze") << boxMaze() << QSize(7, 5) << true << true;
    QTest::newRow("valid maze, marks of a larger maze") << boxMaze() << QSize(40, 40) << true << true;
}

void TestDevtoolsLevelStore::isolatedWallsRefuseANewLevelWhateverTheOldMarks()
{
    QFETCH(QString, text);
    QFETCH(QSize, oldMarks);
    QFETCH(bool, markSet);
    QFETCH(bool, valid);
    Bench bench;
    // The marks and the maze size an earlier maze left in the shared state.
    globals::aSingleHash = BoolGrid(oldMarks.height(), oldMarks.width(), false);
    globals::gameMazeRows = oldMarks.height();
    globals::gameMazeColumns = oldMarks.width();
    if (markSet)
        globals::aSingleHash.set(2, 3, true);
    const QList<Row> before = bench.rows();

    const Outcome outcome = levelstore::storeNewLevel(text, 40, bench.server);
    // The shared maze size must be back as it was after the store call, whether the maze was
    // accepted or refused.
    QCOMPARE(globals::gameMazeRows, qint64(oldMarks.height()));
    QCOMPARE(globals::gameMazeColumns, qint64(oldMarks.width()));

    if (valid) {
        QCOMPARE(outcome, Outcome::Stored);
        QCOMPARE(bench.rows().size(), before.size() + 1);
        QCOMPARE(bench.levelFiles(), QStringList{"level041.mzl"});
        return;
    }
    QCOMPARE(outcome, Outcome::Refused);
    // Only the maze error is shown, because the refusal comes before the server is tried.
    QCOMPARE(bench.fakes.messages.texts, QStringList{"labirinto com erro"});
    QCOMPARE(bench.rows(), before);
    QCOMPARE(bench.levelFiles(), QStringList());
}

void TestDevtoolsLevelStore::noFileCanBeHadTheRowStands_data()
{
    QTest::addColumn<bool>("asNew");
    QTest::addColumn<QString>("obstacle");  // "no folder" or a folder in the place of the file
    QTest::newRow("Save: no level folder") << false << "no folder";
    QTest::newRow("Save new level: no level folder") << true << "no folder";
    // A folder named 32.mzl stands where level 32's file must go, so the write fails.
    QTest::newRow("Save: the file cannot be written") << false << "32.mzl";
}

void TestDevtoolsLevelStore::noFileCanBeHadTheRowStands()
{
    QFETCH(bool, asNew);
    QFETCH(QString, obstacle);
    Bench bench;
    const QDir resources(bench.fakes.resourcesFolder());
    if (obstacle == QLatin1String("no folder"))
        QVERIFY(QDir(bench.levelFolder()).removeRecursively());
    else
        QVERIFY(QDir(bench.levelFolder()).mkdir(obstacle));
    // Snapshots the resources folder to show that the store neither recreates the level folder nor
    // leaves a partial file.
    const QStringList filesBefore = resources.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Outcome outcome = asNew ? levelstore::storeNewLevel(boxMaze(), 40, bench.server)
                                  : levelstore::storeSelectedLevel(boxMaze(), 31, QStringLiteral("32"), bench.server);

    // The row is written even though no file could be.
    QCOMPARE(outcome, Outcome::RowOnly);
    QCOMPARE(bench.row(asNew ? 41 : 32).level, boxMaze());
    // Server first, then what went wrong with the file.
    QCOMPARE(bench.fakes.messages.texts.size(), 2);
    QCOMPARE(bench.fakes.messages.texts.first(), kNoServer);
    // The file message names the level folder, in native separators, when the folder is missing,
    // or the blocking name otherwise.
    QVERIFY2(bench.fakes.messages.texts.last().contains(obstacle == QLatin1String("no folder")
                                                            ? QDir::toNativeSeparators(bench.levelFolder())
                                                            : obstacle),
             qPrintable(bench.fakes.messages.texts.last()));
    // Nothing half-written is left behind, and no folder was made.
    QCOMPARE(resources.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
    if (obstacle != QLatin1String("no folder"))
        QCOMPARE(bench.levelFiles(), QStringList{obstacle});
}

void TestDevtoolsLevelStore::databaseErrorsAreShownAndTheFileIsWritten_data()
{
    QTest::addColumn<bool>("asNew");
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<QString>("refusal");  // what makes the database refuse
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("file");
    const QString end = platform::lineEnd();
    // Index 44 asks for level 45, beyond the 40 shipped rows. The database step fails with a
    // message that ends, after a blank line, in the level number, yet 45.mzl is still written.
    QTest::newRow("Save of a level the database does not have")
        << false << 44 << "" << "Error: There is no level with this number." + end + end + "45" << "45.mzl";
    // The trigger aborts every UPDATE, so the message carries the trigger's text followed by the
    // level number.
    QTest::newRow("Save refused by the database")
        << false << 31 << "UPDATE" << "Error: refused by the test" + end + end + "32" << "32.mzl";
    // For a new level the message ends in 0, and the file is still numbered after the 40 listed.
    QTest::newRow("Save new level refused by the database")
        << true << 0 << "INSERT" << "Error: refused by the test" + end + end + "0" << "level041.mzl";
}

void TestDevtoolsLevelStore::databaseErrorsAreShownAndTheFileIsWritten()
{
    QFETCH(bool, asNew);
    QFETCH(int, selectedRow);
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    QFETCH(QString, file);
    Bench bench;
    if (!refusal.isEmpty())
        QVERIFY(bench.sql(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON levels "
                                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                              .arg(refusal)));
    const QList<Row> before = bench.rows();

    const Outcome outcome = asNew ? levelstore::storeNewLevel(boxMaze(), 40, bench.server)
                                  : levelstore::storeSelectedLevel(boxMaze(), selectedRow,
                                                                   QString::number(selectedRow + 1), bench.server);

    // Stored here, because the file was written; the database error is only shown.
    QCOMPARE(outcome, Outcome::Stored);
    QCOMPARE(bench.fakes.messages.texts, (QStringList{kNoServer, message}));
    QCOMPARE(bench.rows(), before);
    QCOMPARE(bench.fileText(file), boxMaze().toUtf8());
}

void TestDevtoolsLevelStore::theLevelServerStoresFirst_data()
{
    QTest::addColumn<bool>("asNew");
    QTest::addColumn<bool>("localRefuses");
    QTest::newRow("Save of level 5") << false << false;
    QTest::newRow("Save new level") << true << false;
    QTest::newRow("Save of level 5, the level database refuses") << false << true;
    QTest::newRow("Save new level, the level database refuses") << true << true;
}

void TestDevtoolsLevelStore::theLevelServerStoresFirst()
{
    QFETCH(bool, asNew);
    QFETCH(bool, localRefuses);
    ServerBench remote;
    // Skips when the environment names no test server.
    if (!remote.available)
        QSKIP("No level server: scripts/test starts one (PURROW_TEST_MYSQL_PORT, PURROW_TEST_MYSQL_SOCKET)");
    QVERIFY(remote.ready);
    // Five local levels, matching the server's five, so a new level is number 6 in both.
    Bench bench(5);
    bench.fakes.clock.date = QDate(2026, 7, 1);
    // Answers the dialog that saving level 5 opens, so its file is 5.mzl.
    bench.fakes.saveDialog.answer = bench.inLevelFolder("5.txt");
    if (localRefuses)
        QVERIFY(bench.sql(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON levels "
                                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                              .arg(asNew ? "INSERT" : "UPDATE")));
    const QList<Row> serverBefore = remote.rows();
    QCOMPARE(serverBefore.size(), 5);

    const Outcome outcome = asNew ? levelstore::storeNewLevel(boxMaze(), 5, remote.server)
                                  : levelstore::storeSelectedLevel(boxMaze(), 4, QStringLiteral("5"), remote.server);
    QCOMPARE(outcome, Outcome::Stored);

    // A new level on the server takes the server's own speed.
    const Row expected = asNew ? Row{6, boxMaze(), 7, 5, 0, levelstore::kEditorAuthor, "2026-07-01"}
                               : Row{5, boxMaze(), 7, 5, 300, levelstore::kOriginalAuthor, "1981-03-16"};
    const QList<Row> serverAfter = remote.rows();
    QCOMPARE(serverAfter.size(), asNew ? 6 : 5);
    // Relies on the server's ids running 1, 2, … in order, so that id n sits at index n - 1.
    QCOMPARE(serverAfter.at(expected.idLevel - 1), expected);
    const QString end = platform::lineEnd();
    // The local refusal is the only message: the server step succeeded, so kNoServer is absent.
    if (localRefuses) {
        QCOMPARE(bench.fakes.messages.texts,
                 QStringList{"Error: refused by the test" + end + end + (asNew ? "0" : "5")});
        // No local row is added when the insert is refused, and the update leaves the count at 5.
        QCOMPARE(bench.rows().size(), 5);
    } else {
        QCOMPARE(bench.fakes.messages.texts, QStringList());
        QCOMPARE(bench.row(expected.idLevel).level, boxMaze());
        QCOMPARE(bench.row(expected.idLevel).hunterSpeed, 300);
    }
    // The file is written in every case, as level006.mzl for the new level.
    QCOMPARE(bench.fileText(asNew ? "level006.mzl" : "5.mzl"), boxMaze().toUtf8());
}

QTEST_MAIN(TestDevtoolsLevelStore)
#include "test_devtools_levelstore.moc"
