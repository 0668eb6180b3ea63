/*
 * Tests the level storage against real files in the folders TestPlatform gives. It covers opening
 * the player's working copy of the shipped SQLite file, counting, reading, storing and listing
 * levels. init gives each test a fresh TestPlatform and default globals. cleanup closes the shared
 * connections before the platform is dropped. Most tests build the shipped file with the fixture,
 * put a new SQLite connection into TrevioModules::mySQLiteDB and call globals::openPurrowDB, which
 * copies the shipped file into the user folder on a first start. Messages the code shows are read
 * back from the platform's message list.
 */
#include "core/globals.h"
#include "platform/lineend.h"
#include "platform/testing/doubles.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "support/leveldbfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using platform::testing::TestPlatform;
using storagetest::LevelRow;

class TestStorageLevelDb : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstStartCopiesTheShippedFileOnce();
    void laterStartKeepsTheWorkingCopy();
    void missingShippedFileIsAnErrorAndCreatesNothing();
    void userFolderThatCannotBeMadeIsAnError();
    void connectionThatFailsShowsTheDatabaseMessage();
    void emptySlotIsANilObjectError();
    void damagedWorkingCopyIsKeptAsideAndCopiedAgain_data();
    void damagedWorkingCopyIsKeptAsideAndCopiedAgain();
    void damagedWorkingCopyStaysWhenTheShippedFileIsNoBetter();

    void countsTheRows();
    void countQueryErrorPassesToTheCaller();

    void readsOneLevel_data();
    void readsOneLevel();
    void hunterSpeedOfALevelStaysInForce();
    void gapInTheNumbersHidesTheLevel();
    void queryErrorIsShownAndTheGameHasNoLevels();
    void unconnectedDatabaseIsShownAndTheGameHasNoLevels();

    void storeAddsARowNumberedByTheDatabase();
    void storeRewritesTheSixColumnsOfARow();
    void storeOfAnUnknownRowIsReported();
    void storeErrorIsReportedWithTheLevelNumber();
    void storeWithoutShippedFileIsSilent();
    void insertLeavesTheNumberToTheDatabase();
    void insertErrorPassesToTheCaller();

    void listsTheDatabaseInQueryOrder();
    void listsTheLevelFilesSorted();
    void listWithoutLevelsFolderStaysEmpty();
    void listQueryErrorPassesToTheCaller();

    void everyShippedLevelIsAccepted();

private:
    // The shipped file lies in the resources folder and the working copy in the user folder under
    // app data; several tests compare the two byte for byte.
    QString shippedPath() const { return QDir(m_platform->resourcesFolder()).filePath("PurrowDB.sqlite"); }
    QString userFolder() const { return QDir(m_platform->appDataFolder()).filePath("com.example.purrow"); }
    QString workingPath() const { return QDir(userFolder()).filePath("PurrowDB.sqlite"); }
    // Three small levels, numbered 1 to 3.
    QList<LevelRow> threeLevels() const;
    // Makes the shipped file and opens it as on a first start.
    void startWith(const QList<LevelRow> &rows);
    // The files that damaged working copies were moved to, by name.
    QStringList keptAside() const;

    // Recreated in init and reset in cleanup, so every test starts with empty folders and no
    // messages.
    std::unique_ptr<TestPlatform> m_platform;
};

QList<LevelRow> TestStorageLevelDb::threeLevels() const
{
    // The platform's line end is used so the stored text equals what openLevelFromDB hands back.
    const QString lineEnd = platform::lineEnd();
    // Only level 2 carries a hunter speed, 250; a speed of 0 leaves the current defaults in force.
    return {{1, storagetest::boxLevel(7, 5, lineEnd), 7, 5, 0, "ana", "2024-01-01"},
            {2, storagetest::boxLevel(9, 5, lineEnd), 9, 5, 250, "bo", "2024-01-02"},
            {3, storagetest::boxLevel(11, 7, lineEnd), 11, 7, 0, "cy", "2024-01-03"}};
}

void TestStorageLevelDb::startWith(const QList<LevelRow> &rows)
{
    storagetest::makeLevelDatabase(shippedPath(), rows);
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    QVERIFY(TrevioModules::mySQLiteDB->isConnected());
}

QStringList TestStorageLevelDb::keptAside() const
{
    // Matches the kept-aside names sorted by name, so a test can find the one new file by
    // difference.
    return QDir(userFolder()).entryList({"PurrowDB damaged *.sqlite"}, QDir::Files, QDir::Name);
}

void TestStorageLevelDb::init()
{
    globals::resetToDefaults();
    m_platform = std::make_unique<TestPlatform>();
}

void TestStorageLevelDb::cleanup()
{
    // Connections are closed before the platform goes, so no file in its folders is still held
    // open.
    TrevioModules::closeSharedConnections();
    m_platform.reset();
    globals::resetToDefaults();
}

void TestStorageLevelDb::firstStartCopiesTheShippedFileOnce()
{
    storagetest::makeLevelDatabase(shippedPath(), threeLevels());
    // An installed game's shipped file is read-only; its copy must not be.
    QVERIFY(QFile::setPermissions(shippedPath(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // The user folder is absent beforehand, which proves openPurrowDB creates it.
    QVERIFY(!QFileInfo::exists(userFolder()));

    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();

    QVERIFY(QFileInfo(userFolder()).isDir());
    QVERIFY(QFileInfo(workingPath()).isFile());
    QCOMPARE(storagetest::readFile(workingPath()), storagetest::readFile(shippedPath()));
    QVERIFY(QFile::permissions(workingPath()) & QFileDevice::WriteOwner);
    QVERIFY(TrevioModules::mySQLiteDB->isConnected());
    // The connection must point at the working copy, not at the shipped file.
    QCOMPARE(TrevioModules::mySQLiteDB->database().databaseName(), workingPath());
    QVERIFY(m_platform->messages.texts.isEmpty());

    globals::setLastLevelFromDB();
    // 3 is the number of rows in the copied file.
    QCOMPARE(globals::gameLastLevel, 3);
}

void TestStorageLevelDb::laterStartKeepsTheWorkingCopy()
{
    startWith(threeLevels());
    // A newer shipped file with a fourth level does not reach the user.
    QList<LevelRow> four = threeLevels();
    four.append({4, storagetest::boxLevel(7, 5, platform::lineEnd()), 7, 5, 0, "di", "2024-02-01"});
    // Replaces the shipped file after the working copy already exists.
    storagetest::makeLevelDatabase(shippedPath(), four);

    // The old connection is closed before a new one takes the slot.
    TrevioModules::closeSharedConnections();
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    globals::setLastLevelFromDB();
    QCOMPARE(globals::gameLastLevel, 3);
    // The working copy still holds only the three original rows.
    QCOMPARE(storagetest::readLevelDatabase(workingPath()).size(), 3);

    // The maze editor opens it again on the same connection object.
    globals::openPurrowDB();
    globals::setLastLevelFromDB();
    QCOMPARE(globals::gameLastLevel, 3);
}

void TestStorageLevelDb::missingShippedFileIsAnErrorAndCreatesNothing()
{
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    // Without a shipped file, openPurrowDB throws PurrowError and leaves the connection closed.
    QVERIFY_THROWS_EXCEPTION(PurrowError, globals::openPurrowDB());
    // No empty working copy that would block the copy for good.
    QVERIFY(!QFileInfo::exists(workingPath()));
    QVERIFY(!TrevioModules::mySQLiteDB->isConnected());
}

void TestStorageLevelDb::userFolderThatCannotBeMadeIsAnError()
{
    storagetest::makeLevelDatabase(shippedPath(), threeLevels());
    // A file where the user folder belongs makes the folder impossible to create; the file must
    // survive untouched.
    storagetest::writeFile(userFolder(), "not a folder");
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    QVERIFY_THROWS_EXCEPTION(PurrowError, globals::openPurrowDB());
    QCOMPARE(storagetest::readFile(userFolder()), QByteArray("not a folder"));
}

void TestStorageLevelDb::connectionThatFailsShowsTheDatabaseMessage()
{
    storagetest::makeLevelDatabase(shippedPath(), threeLevels());
    // A working copy that SQLite cannot open: a folder under its name.
    QVERIFY(QDir().mkpath(workingPath()));
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    QVERIFY(!TrevioModules::mySQLiteDB->isConnected());
    QCOMPARE(m_platform->messages.texts.size(), 1);
    QVERIFY(!m_platform->messages.texts.first().isEmpty());
    // A failed connection shows the driver's text on its own, without the "Error: " prefix that
    // store errors carry.
    QVERIFY(!m_platform->messages.texts.first().startsWith("Error: "));
}

void TestStorageLevelDb::emptySlotIsANilObjectError()
{
    storagetest::makeLevelDatabase(shippedPath(), threeLevels());
    // No connection was put into the slot, so each entry point throws NilObjectError.
    QVERIFY_THROWS_EXCEPTION(NilObjectError, globals::openPurrowDB());
    QVERIFY_THROWS_EXCEPTION(NilObjectError, globals::openLevelFromDB(1));
    QVERIFY_THROWS_EXCEPTION(NilObjectError, globals::setLastLevelFromDB());
    QTreeWidget list;
    QVERIFY_THROWS_EXCEPTION(NilObjectError, globals::refreshLevels(list));
}

void TestStorageLevelDb::damagedWorkingCopyIsKeptAsideAndCopiedAgain_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "text";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("malformed") << "malformed";
    QTest::newRow("no levels table") << "no table";
}

void TestStorageLevelDb::damagedWorkingCopyIsKeptAsideAndCopiedAgain()
{
    QFETCH(QString, damage);
    // One start makes a sound working copy; the connection is then closed so the file can be
    // damaged.
    startWith(threeLevels());
    TrevioModules::closeSharedConnections();

    // Damaged twice, started after each time: both old files are kept.
    for (int start = 1; start <= 2; ++start) {
        if (damage == QLatin1String("no table")) {
            storagetest::makeLevelDatabase(workingPath(), {}, false);
        } else if (damage == QLatin1String("malformed")) {
            // The page that lists the tables is scrambled behind a sound header.
            QByteArray bytes = storagetest::readFile(workingPath());
            // The first 100 bytes, the SQLite file header, are left as they were, so the file
            // still opens as a database.
            bytes.replace(100, 12, QByteArray(12, char(0xEE)));
            storagetest::writeFile(workingPath(), bytes);
        } else if (damage == QLatin1String("text")) {
            // The round number makes the two damaged text files differ.
            storagetest::writeFile(workingPath(), "half a download of something else " + QByteArray::number(start));
        } else {
            storagetest::writeFile(workingPath(), QByteArray());
        }
        // The damaged bytes and the existing kept-aside names are captured before the reopen.
        const QByteArray damaged = storagetest::readFile(workingPath());
        const QStringList before = keptAside();
        // Cleared so exactly one message is expected for this start.
        m_platform->messages.texts.clear();

        TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
        globals::openPurrowDB();

        // The shipped levels are back and play on.
        QCOMPARE(storagetest::readFile(workingPath()), storagetest::readFile(shippedPath()));
        QVERIFY(QFile::permissions(workingPath()) & QFileDevice::WriteOwner);
        QVERIFY(TrevioModules::mySQLiteDB->isConnected());
        globals::setLastLevelFromDB();
        QCOMPARE(globals::gameLastLevel, 3);
        QCOMPARE(globals::openLevelFromDB(2), threeLevels().at(1).level);

        // The old file lies beside under a dated name, as it was, and the
        // player is told once where.
        QStringList added = keptAside();
        for (const QString &name : before)
            added.removeOne(name);
        QCOMPARE(added.size(), 1);
        const QString aside = QDir(userFolder()).filePath(added.first());
        QCOMPARE(storagetest::readFile(aside), damaged);
        QCOMPARE(m_platform->messages.texts.size(), 1);
        // The message must end with a line end followed by the native path of the kept-aside file.
        QVERIFY2(m_platform->messages.texts.first().endsWith(platform::lineEnd() + QDir::toNativeSeparators(aside)),
                 qPrintable(m_platform->messages.texts.first()));
        // Closed so the next round can overwrite the working copy.
        TrevioModules::closeSharedConnections();
    }

    // A sound working copy is left alone at the next start, and nothing is said.
    m_platform->messages.texts.clear();
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    // Both damaged files are still there after a sound start.
    QCOMPARE(keptAside().size(), 2);
    QVERIFY(m_platform->messages.texts.isEmpty());
}

void TestStorageLevelDb::damagedWorkingCopyStaysWhenTheShippedFileIsNoBetter()
{
    // A shipped file without the levels table cannot mend anything: the
    // player's file stays where it is and the count fails as before.
    storagetest::makeLevelDatabase(shippedPath(), {}, false);
    // Both the shipped file and the working copy are unusable here.
    storagetest::writeFile(workingPath(), "not a database either");
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    QCOMPARE(storagetest::readFile(workingPath()), QByteArray("not a database either"));
    QVERIFY(keptAside().isEmpty());
    QVERIFY(m_platform->messages.texts.isEmpty());
    // Counting fails with DatabaseError because the working copy is still not a database.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, globals::setLastLevelFromDB());
}

void TestStorageLevelDb::countsTheRows()
{
    startWith({});
    // The 7 must be overwritten by the empty database's count of 0.
    globals::gameLastLevel = 7;
    globals::setLastLevelFromDB();
    QCOMPARE(globals::gameLastLevel, 0);
}

void TestStorageLevelDb::countQueryErrorPassesToTheCaller()
{
    storagetest::makeLevelDatabase(shippedPath(), {}, false);
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    // Set beforehand so a failed count is seen to leave the value alone.
    globals::gameLastLevel = 7;
    try {
        globals::setLastLevelFromDB();
        QFAIL("the count of a database without levels table raised nothing");
    } catch (const DatabaseError &error) {
        // The driver's message should name the missing table.
        QVERIFY2(error.message().contains("levels"), qPrintable(error.message()));
    }
    QCOMPARE(globals::gameLastLevel, 7);
}

void TestStorageLevelDb::readsOneLevel_data()
{
    QTest::addColumn<QString>("stored");       // the level text in the row, "\n" = LF
    QTest::addColumn<qint64>("speed");         // the row's hunterSpeed
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");      // the one message box, or empty

    // Each case is stored as level 2. Accepted: 27 wide with LF or CR LF, a single 31-character
    // line, and 255 by 255. Rejected: 28 wide, 257 wide, 256 rows, empty text, a line longer than
    // the first, and width 3.
    QTest::newRow("27 wide, LF line ends") << storagetest::boxLevel(27, 5, "\n") << qint64(0) << true << "";
    QTest::newRow("27 wide, CR LF line ends") << storagetest::boxLevel(27, 5, "\r\n") << qint64(0) << true << "";
    QTest::newRow("one line, no line end") << QString(31, '#') << qint64(0) << true << "";
    QTest::newRow("speed 250") << storagetest::boxLevel(9, 3, "\n") << qint64(250) << true << "";
    // A rejected level with speed 250 also shows that its speed is not applied.
    QTest::newRow("28 wide") << storagetest::boxLevel(28, 5, "\n") << qint64(250) << false << "bad level file";
    QTest::newRow("empty text") << QString() << qint64(250) << false << "bad level file";
    QTest::newRow("line longer than the first")
        << QString("#####\n#.M.C.#\n#####") << qint64(0) << false << "bad level file";
    QTest::newRow("too narrow for the header") << QString("###\n#M#\n###") << qint64(0) << false
                                               << "bad level file";
    QTest::newRow("255 by 255") << storagetest::boxLevel(255, 255, "\n") << qint64(0) << true << "";
    QTest::newRow("257 wide") << storagetest::boxLevel(257, 5, "\n") << qint64(0) << false << "bad level file";
    QTest::newRow("256 rows") << storagetest::boxLevel(31, 256, "\n") << qint64(0) << false << "bad level file";
}

void TestStorageLevelDb::readsOneLevel()
{
    QFETCH(QString, stored);
    QFETCH(qint64, speed);
    QFETCH(bool, accepted);
    QFETCH(QString, message);

    // Row 2 stores 0 for mazeColumns and mazeRows, yet the accepted cases pass, so acceptance
    // comes from the text itself.
    startWith({{1, storagetest::boxLevel(7, 3, "\n"), 7, 3, 0, "a", "2024-01-01"},
               {2, stored, 0, 0, speed, "b", "2024-01-02"}});
    // Start values that differ from every expected result, so each change is visible; levelLoaded
    // starts opposite to the expected outcome.
    globals::hunterSpeed = 300;
    globals::hunterTimerPeriod = 180;
    globals::levelLoaded = !accepted;

    const QString text = globals::openLevelFromDB(2);

    QCOMPARE(globals::levelLoaded, accepted);
    QCOMPARE(globals::gameHasLevels, accepted);
    if (accepted) {
        QString expected = stored;
        // CR LF is first turned into LF and then every LF into the platform's line end, so
        // "#\r\n#" becomes "#\n#" and then "#" + lineEnd + "#".
        expected.replace("\r\n", "\n").replace("\n", platform::lineEnd());
        QCOMPARE(text, expected);
        // A speed of 0 leaves 300 and 180; a speed of 250 sets both values to 250.
        QCOMPARE(globals::hunterSpeed, speed != 0 ? speed : 300);
        QCOMPARE(globals::hunterTimerPeriod, speed != 0 ? speed : 180);
    } else {
        QVERIFY(text.isEmpty());
        QCOMPARE(globals::hunterSpeed, 300);
        QCOMPARE(globals::hunterTimerPeriod, 180);
    }
    // Accepted levels show nothing; rejected ones show exactly one "bad level file".
    QCOMPARE(m_platform->messages.texts, message.isEmpty() ? QStringList() : QStringList{message});
}

void TestStorageLevelDb::hunterSpeedOfALevelStaysInForce()
{
    QList<LevelRow> rows = threeLevels(); // speeds 0, 250, 0
    startWith(rows);
    QVERIFY(!globals::openLevelFromDB(1).isEmpty());
    QCOMPARE(globals::hunterSpeed, 300);
    QVERIFY(!globals::openLevelFromDB(2).isEmpty());
    QCOMPARE(globals::hunterSpeed, 250);
    QCOMPARE(globals::hunterTimerPeriod, 250);
    // Even after resetGameParameters, loading level 3 (speed 0) leaves hunterSpeed at 250.
    globals::resetGameParameters();
    QVERIFY(!globals::openLevelFromDB(3).isEmpty());
    QCOMPARE(globals::hunterSpeed, 250);
    // A later failure does not give gameHasLevels back.
    QVERIFY(globals::openLevelFromDB(9).isEmpty());
    QVERIFY(!globals::openLevelFromDB(1).isEmpty());
    QVERIFY(globals::levelLoaded);
    QVERIFY(!globals::gameHasLevels);
}

void TestStorageLevelDb::gapInTheNumbersHidesTheLevel()
{
    QList<LevelRow> rows = threeLevels();
    // Ids 1, 2 and 4: the count is 3, so level 3 is the one the game looks for and does not find.
    rows[2].idLevel = 4;
    startWith(rows);
    globals::setLastLevelFromDB();
    QCOMPARE(globals::gameLastLevel, 3);
    // The lookup matches the integer column, as the quoted number always did.
    QCOMPARE(globals::openLevelFromDB(4), rows[2].level);
    QVERIFY(globals::gameHasLevels);
    QVERIFY(globals::openLevelFromDB(3).isEmpty());
    QVERIFY(!globals::gameHasLevels);
    QVERIFY(!globals::levelLoaded);
    QVERIFY(m_platform->messages.texts.isEmpty());
    // Ids 0 and -1 also read nothing, and no message is shown.
    QVERIFY(globals::openLevelFromDB(0).isEmpty());
    QVERIFY(globals::openLevelFromDB(-1).isEmpty());
    QVERIFY(m_platform->messages.texts.isEmpty());
}

void TestStorageLevelDb::queryErrorIsShownAndTheGameHasNoLevels()
{
    storagetest::makeLevelDatabase(shippedPath(), {}, false);
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    // Set so the failure is seen to clear it.
    globals::levelLoaded = true;

    QString text;
    try {
        // A query error must be shown to the player, not thrown.
        text = globals::openLevelFromDB(1);
    } catch (...) {
        QFAIL("a query error left the level read");
    }
    QVERIFY(text.isEmpty());
    QVERIFY(!globals::gameHasLevels);
    QVERIFY(!globals::levelLoaded);
    QCOMPARE(m_platform->messages.texts.size(), 1);
    QVERIFY2(m_platform->messages.texts.first().contains("levels"), qPrintable(m_platform->messages.texts.first()));
}

void TestStorageLevelDb::unconnectedDatabaseIsShownAndTheGameHasNoLevels()
{
    // The connection is in the slot but never opened: the read shows a message, while the count
    // throws.
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    QVERIFY(globals::openLevelFromDB(1).isEmpty());
    QVERIFY(!globals::gameHasLevels);
    QCOMPARE(m_platform->messages.texts.size(), 1);
    QVERIFY(!m_platform->messages.texts.first().trimmed().isEmpty());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, globals::setLastLevelFromDB());
}

void TestStorageLevelDb::storeAddsARowNumberedByTheDatabase()
{
    startWith(threeLevels());
    const QString level = storagetest::boxLevel(31, 23, "\n");
    // Id 0 asks for a new row. The row goes into the shipped file, not into the working copy.
    globals::InsertUpdateLevel_LOCAL(level, 0, "2024-05-06", "eve", 31, 23, 275);

    QVERIFY(m_platform->messages.texts.isEmpty());
    const QList<LevelRow> rows = storagetest::readLevelDatabase(shippedPath());
    QCOMPARE(rows.size(), 4);
    const LevelRow &added = rows.last();
    // The database numbers the new row 4, after rows 1 to 3.
    QCOMPARE(added.idLevel, 4);
    QCOMPARE(added.level, level);
    QCOMPARE(added.mazeColumns, 31);
    QCOMPARE(added.mazeRows, 23);
    QCOMPARE(added.hunterSpeed, 275);
    QCOMPARE(added.author, QString("eve"));
    QCOMPARE(added.created, QString("2024-05-06"));
    // The working copy does not see it.
    globals::setLastLevelFromDB();
    QCOMPARE(globals::gameLastLevel, 3);
}

void TestStorageLevelDb::storeRewritesTheSixColumnsOfARow()
{
    // No connection is opened here: storing works on the shipped file by itself.
    storagetest::makeLevelDatabase(shippedPath(), threeLevels());
    // The quote and the SQL text must come back verbatim, so both values are bound rather than
    // spliced into the SQL.
    const QString level = storagetest::boxLevel(13, 5, "\n") + "'; DROP TABLE levels; --";
    globals::InsertUpdateLevel_LOCAL(level, 2, "2025-03-04", "O'Brien", 13, 5, 0);

    QVERIFY(m_platform->messages.texts.isEmpty());
    const QList<LevelRow> rows = storagetest::readLevelDatabase(shippedPath());
    QCOMPARE(rows.size(), 3);
    const LevelRow &edited = rows[1];
    QCOMPARE(edited.idLevel, 2);
    QCOMPARE(edited.level, level);
    QCOMPARE(edited.mazeColumns, 13);
    QCOMPARE(edited.mazeRows, 5);
    QCOMPARE(edited.hunterSpeed, 0);
    QCOMPARE(edited.author, QString("O'Brien"));
    QCOMPARE(edited.created, QString("2025-03-04"));
    // Neighbouring rows are unchanged.
    QCOMPARE(rows[0].level, threeLevels()[0].level);
    QCOMPARE(rows[2].level, threeLevels()[2].level);
}

void TestStorageLevelDb::storeOfAnUnknownRowIsReported()
{
    storagetest::makeLevelDatabase(shippedPath(), threeLevels());
    // Id 9 does not exist: one message starting with "Error: " and ending in two line ends and
    // "9", and no row is added.
    globals::InsertUpdateLevel_LOCAL("#####", 9, "2025-03-04", "x", 5, 1, 0);

    QCOMPARE(m_platform->messages.texts.size(), 1);
    const QString text = m_platform->messages.texts.first();
    const QString lineEnd = platform::lineEnd();
    QVERIFY2(text.startsWith("Error: ") && text.endsWith(lineEnd + lineEnd + "9"), qPrintable(text));
    // Something must stand between the prefix and the number.
    QVERIFY(text.size() > QString("Error: " + lineEnd + lineEnd + "9").size());
    QCOMPARE(storagetest::readLevelDatabase(shippedPath()).size(), 3);
}

void TestStorageLevelDb::storeErrorIsReportedWithTheLevelNumber()
{
    storagetest::makeLevelDatabase(shippedPath(), {}, false);
    const QString lineEnd = platform::lineEnd();
    // The table is missing, so both the new row (0) and the update (3) report the error with their
    // own number.
    globals::InsertUpdateLevel_LOCAL("#####", 0, "2025-03-04", "x", 5, 1, 0);
    globals::InsertUpdateLevel_LOCAL("#####", 3, "2025-03-04", "x", 5, 1, 0);
    QCOMPARE(m_platform->messages.texts.size(), 2);
    QVERIFY2(m_platform->messages.texts[0].startsWith("Error: ")
                 && m_platform->messages.texts[0].contains("levels")
                 && m_platform->messages.texts[0].endsWith(lineEnd + lineEnd + "0"),
             qPrintable(m_platform->messages.texts[0]));
    QVERIFY2(m_platform->messages.texts[1].endsWith(lineEnd + lineEnd + "3"),
             qPrintable(m_platform->messages.texts[1]));
}

void TestStorageLevelDb::storeWithoutShippedFileIsSilent()
{
    // Without a shipped file nothing is stored and nothing is shown.
    globals::InsertUpdateLevel_LOCAL("#####", 0, "2025-03-04", "x", 5, 1, 0);
    QVERIFY(m_platform->messages.texts.isEmpty());
    // Nothing made an empty database where the shipped one belongs.
    QVERIFY(!QFileInfo::exists(shippedPath()));
}

void TestStorageLevelDb::insertLeavesTheNumberToTheDatabase()
{
    // A separate file, handed to InsertLevel_LOCAL directly through its own connection.
    const QString path = QDir(m_platform->documentsFolder()).filePath("other.sqlite");
    storagetest::makeLevelDatabase(path, threeLevels());
    TrevioModules::DatabaseConnection connection("QSQLITE");
    connection.database().setDatabaseName(path);
    QVERIFY(connection.database().open());

    // Ids 35 and 36 are passed, yet the rows are numbered 4 and 5: the given number is not stored.
    globals::InsertLevel_LOCAL(connection, "#######", 35, "2025-01-01", "server", 7, 1, 0);
    globals::InsertLevel_LOCAL(connection, "#########", 36, "2025-01-02", "server", 9, 1, 320);

    const QList<LevelRow> rows = storagetest::readLevelDatabase(path);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[3].idLevel, 4);
    QCOMPARE(rows[3].level, QString("#######"));
    QCOMPARE(rows[3].hunterSpeed, 0);
    QCOMPARE(rows[4].idLevel, 5);
    QCOMPARE(rows[4].mazeColumns, 9);
    QCOMPARE(rows[4].hunterSpeed, 320);
    QCOMPARE(rows[4].created, QString("2025-01-02"));
    QVERIFY(m_platform->messages.texts.isEmpty());
}

void TestStorageLevelDb::insertErrorPassesToTheCaller()
{
    const QString path = QDir(m_platform->documentsFolder()).filePath("other.sqlite");
    storagetest::makeLevelDatabase(path, {}, false);
    TrevioModules::DatabaseConnection connection("QSQLITE");
    connection.database().setDatabaseName(path);
    QVERIFY(connection.database().open());
    // Errors are thrown to the caller, not shown, and an unopened connection throws as well.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, globals::InsertLevel_LOCAL(connection, "#", 1, "", "", 1, 1, 0));

    TrevioModules::DatabaseConnection unconnected("QSQLITE");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, globals::InsertLevel_LOCAL(unconnected, "#", 1, "", "", 1, 1, 0));
    QVERIFY(m_platform->messages.texts.isEmpty());
}

void TestStorageLevelDb::listsTheDatabaseInQueryOrder()
{
    QList<LevelRow> rows = threeLevels();
    rows[1].level = "###\r\n#.#"; // kept as stored, line ends untouched
    // Sorted as text, 10 would come before 2.
    rows.append({10, storagetest::boxLevel(7, 3, "\n"), 7, 3, 0, "dee", "2024-01-10"});
    startWith(rows);

    QTreeWidget tree;
    tree.setColumnCount(3);
    // A stale item shows that the refresh clears the widget first.
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"old"}));
    globals::refreshLevels(tree);
    QCOMPARE(tree.topLevelItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const QTreeWidgetItem *item = tree.topLevelItem(i);
        QCOMPARE(item->text(0), QString::number(rows[i].idLevel));
        QCOMPARE(item->text(1), rows[i].author);
        QCOMPARE(item->text(2), rows[i].created);
        // The level text rides in kLevelTextRole exactly as stored.
        QCOMPARE(item->data(0, globals::kLevelTextRole).toString(), rows[i].level);
    }
    // A database listing selects nothing, unlike the file listing, which makes its first item
    // current.
    QVERIFY(tree.selectedItems().isEmpty());
    QCOMPARE(tree.currentItem(), nullptr);

    QListWidget list;
    list.addItem("old");
    globals::refreshLevels(list);
    QCOMPARE(list.count(), 4);
    // List rows join the id, author and date with tabs.
    QCOMPARE(list.item(3)->text(), QString("10\tdee\t2024-01-10"));
    QCOMPARE(list.item(1)->text(), QString("2\tbo\t2024-01-02"));
    QCOMPARE(list.item(1)->data(globals::kLevelTextRole).toString(), rows[1].level);
    QVERIFY(list.selectedItems().isEmpty());
    QCOMPARE(list.currentRow(), -1);
}

void TestStorageLevelDb::listsTheLevelFilesSorted()
{
    // Switches refreshLevels to the Levels folder under resources.
    globals::loadFromFile = true;
    const QDir levels(QDir(m_platform->resourcesFolder()).filePath("Levels"));
    storagetest::writeFile(levels.filePath("old.dat"), "###\n#.#");
    storagetest::writeFile(levels.filePath("level001.txt"), "#####\r\n#M.C#");
    // A .png file and a folder named .txt must be left out; the three others are listed.
    storagetest::writeFile(levels.filePath("cat.png"), "not a level");
    storagetest::writeFile(levels.filePath("extra.mzl"), "#######");
    QVERIFY(QDir().mkpath(levels.filePath("folder.txt")));
    const QString lineEnd = platform::lineEnd();

    QTreeWidget tree;
    globals::refreshLevels(tree);
    QCOMPARE(tree.topLevelItemCount(), 3);
    // Items are sorted by base name, with the extension dropped.
    QCOMPARE(tree.topLevelItem(0)->text(0), QString("extra"));
    QCOMPARE(tree.topLevelItem(1)->text(0), QString("level001"));
    QCOMPARE(tree.topLevelItem(2)->text(0), QString("old"));
    // File text gets the platform's line ends, unlike database text.
    QCOMPARE(tree.topLevelItem(1)->data(0, globals::kLevelTextRole).toString(), "#####" + lineEnd + "#M.C#");
    QCOMPARE(tree.topLevelItem(2)->data(0, globals::kLevelTextRole).toString(), "###" + lineEnd + "#.#");
    QCOMPARE(tree.currentItem(), tree.topLevelItem(0));

    QListWidget list;
    globals::refreshLevels(list);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(0)->text(), QString("extra"));
    QCOMPARE(list.item(2)->text(), QString("old"));
    QCOMPARE(list.currentRow(), 0);
    QVERIFY(m_platform->messages.texts.isEmpty());
}

void TestStorageLevelDb::listWithoutLevelsFolderStaysEmpty()
{
    globals::loadFromFile = true;
    QTreeWidget tree;
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"old"}));
    // Without a Levels folder the stale item is removed and nothing is listed.
    globals::refreshLevels(tree);
    QCOMPARE(tree.topLevelItemCount(), 0);

    QVERIFY(QDir().mkpath(QDir(m_platform->resourcesFolder()).filePath("Levels")));
    QListWidget list;
    globals::refreshLevels(list);
    QCOMPARE(list.count(), 0);
    // An empty folder also lists nothing and leaves no current row.
    QCOMPARE(list.currentRow(), -1);
}

void TestStorageLevelDb::listQueryErrorPassesToTheCaller()
{
    storagetest::makeLevelDatabase(shippedPath(), {}, false);
    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    QTreeWidget tree;
    // refreshLevels passes a query error on as DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, globals::refreshLevels(tree));
}

void TestStorageLevelDb::everyShippedLevelIsAccepted()
{
    const QString resources = QStringLiteral(PURROW_RESOURCES_DIR);
    // Skipped when the build has not generated the shipped file at PURROW_RESOURCES_DIR yet.
    if (!QFileInfo(QDir(resources).filePath("PurrowDB.sqlite")).isFile())
        QSKIP("The build has not generated the shipped level database yet.");
    m_platform->setResourcesFolder(resources);

    TrevioModules::mySQLiteDB = TrevioModules::newSQLiteConnection();
    globals::openPurrowDB();
    globals::setLastLevelFromDB();
    QVERIFY(globals::gameLastLevel >= 31);
    // Every level from 1 to the count must load and leave a positive hunterSpeed.
    for (qint64 level = 1; level <= globals::gameLastLevel; ++level) {
        const QString text = globals::openLevelFromDB(level);
        QVERIFY2(!text.isEmpty() && globals::levelLoaded, qPrintable(QString("level %1").arg(level)));
        QVERIFY2(globals::hunterSpeed > 0, qPrintable(QString("level %1").arg(level)));
    }
    QVERIFY(globals::gameHasLevels);
    // Not a single message may be shown across all the shipped levels.
    QCOMPARE(m_platform->messages.texts, QStringList());
}

QTEST_MAIN(TestStorageLevelDb)
#include "test_storage_leveldb.moc"
