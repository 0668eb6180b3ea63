/*
 * Checks how globals names a level's file and how openLevel reads, checks and reports on that file
 * in the Levels folder under the test platform's resources folder. Each test starts and ends with
 * globals reset to defaults and a fresh TestPlatform, so the level flags (levelLoaded,
 * gameHasLevels, noMoreLevels) and the recorded messages start clean. The platform double supplies
 * the resources folder and collects every message the code shows. Tests write a file with
 * storagetest::writeFile, call openLevel, then compare the returned text, the flags and the
 * messages.
 */
#include "core/globals.h"
#include "platform/lineend.h"
#include "platform/testing/doubles.h"
#include "storage/levelfiles.h"
#include "support/leveldbfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <memory>

using platform::testing::TestPlatform;

class TestStorageLevelFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fileNames_data();
    void fileNames();
    void readsALevelFile_data();
    void readsALevelFile();
    void aboveTheLastFileReadsNoMoreLevels();
    void missingFileFailsSilently();
    void failureClearsLevelLoadedAndSuccessKeepsNoLevels();
    void everyShippedLevelFileIsAccepted();

private:
    // Files written under this path are the ones openLevel finds, because both go through the same
    // resources folder of the double.
    QString levelsFolder() const { return QDir(m_platform->resourcesFolder()).filePath("Levels"); }
    std::unique_ptr<TestPlatform> m_platform;
};

void TestStorageLevelFiles::init()
{
    // Globals are reset before the platform exists, and again in cleanup after it is gone, so no
    // flag or message from one test reaches the next.
    globals::resetToDefaults();
    m_platform = std::make_unique<TestPlatform>();
}

void TestStorageLevelFiles::cleanup()
{
    m_platform.reset();
    globals::resetToDefaults();
}

void TestStorageLevelFiles::fileNames_data()
{
    QTest::addColumn<qint64>("level");
    QTest::addColumn<QString>("name");
    // Numbers 0 to 31 give a zero-padded three-digit name; from 32 on, for example 32 and 1000,
    // every number maps to the one end file.
    QTest::newRow("0") << qint64(0) << "level000.txt";
    QTest::newRow("1") << qint64(1) << "level001.txt";
    QTest::newRow("7") << qint64(7) << "level007.txt";
    QTest::newRow("31") << qint64(31) << "level031.txt";
    QTest::newRow("32") << qint64(32) << "noMoreLevels.txt";
    QTest::newRow("1000") << qint64(1000) << "noMoreLevels.txt";
}

void TestStorageLevelFiles::fileNames()
{
    QFETCH(qint64, level);
    QFETCH(QString, name);
    QCOMPARE(globals::levelFileName(level), name);
}

void TestStorageLevelFiles::readsALevelFile_data()
{
    QTest::addColumn<QByteArray>("content");   // the file's bytes
    QTest::addColumn<bool>("accepted");

    // Together the rows show the rules: odd first-line widths pass (31 here, 5 in the mixed row),
    // 30 fails, 3 is too narrow, no later line may be longer than the first, an empty file fails,
    // and 255 by 255 passes where 4,601 square does not.
    QTest::newRow("31 wide, LF") << storagetest::boxLevel(31, 5, "\n").toUtf8() << true;
    QTest::newRow("31 wide, CR LF") << storagetest::boxLevel(31, 5, "\r\n").toUtf8() << true;
    // CR LF, a lone CR and LF may be mixed in one file; each becomes the platform line end in the
    // text returned.
    QTest::newRow("mixed line ends") << QByteArray("#####\r\n#M.C#\r#####\n#####") << true;
    QTest::newRow("one line, no line end") << QByteArray(31, '#') << true;
    QTest::newRow("30 wide") << storagetest::boxLevel(30, 5, "\n").toUtf8() << false;
    QTest::newRow("one line of 30") << QByteArray(30, '#') << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("line longer than the first") << QByteArray("#####\n#.M.C.#\n#####") << false;
    QTest::newRow("too narrow for the header") << QByteArray("###\n#M#\n###") << false;
    QTest::newRow("255 by 255") << storagetest::boxLevel(255, 255, "\n").toUtf8() << true;
    QTest::newRow("4,601 wide and tall") << QByteArray(4601, '#') + QByteArray(4600, '\n') << false;
}

void TestStorageLevelFiles::readsALevelFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, accepted);
    // Every row writes level 5, so the file read is level005.txt.
    storagetest::writeFile(QDir(levelsFolder()).filePath("level005.txt"), content);

    const QString text = globals::openLevel(5);

    QCOMPARE(globals::levelLoaded, accepted);
    QCOMPARE(globals::gameHasLevels, accepted);
    // Level 5 is below 32, so noMoreLevels stays clear whether the file is accepted or not.
    QVERIFY(!globals::noMoreLevels);
    if (accepted) {
        QString expected = QString::fromUtf8(content);
        // The expected text mirrors the normalisation: CR LF goes first so the pair becomes one LF
        // rather than two, then a lone CR, then every LF becomes the platform line end.
        expected.replace("\r\n", "\n").replace("\r", "\n").replace("\n", platform::lineEnd());
        QCOMPARE(text, expected);
        QCOMPARE(m_platform->messages.texts, QStringList());
    } else {
        QVERIFY(text.isEmpty());
        // A rejected file gives empty text and exactly one message.
        QCOMPARE(m_platform->messages.texts, QStringList{"bad level file"});
    }
}

void TestStorageLevelFiles::aboveTheLastFileReadsNoMoreLevels()
{
    storagetest::writeFile(QDir(levelsFolder()).filePath("level031.txt"), QByteArray(31, '#'));
    storagetest::writeFile(QDir(levelsFolder()).filePath("noMoreLevels.txt"), "#######\n#.END.#\n#######");

    // 31 is the last numbered file: it reads normally and leaves noMoreLevels clear.
    QCOMPARE(globals::openLevel(31), QString(31, '#'));
    QVERIFY(!globals::noMoreLevels);

    // 32 reads noMoreLevels.txt, sets noMoreLevels, and still counts as a loaded level.
    const QString end = globals::openLevel(32);
    const QString lineEnd = platform::lineEnd();
    QCOMPARE(end, "#######" + lineEnd + "#.END.#" + lineEnd + "#######");
    QVERIFY(globals::noMoreLevels);
    QVERIFY(globals::levelLoaded);

    // The flag is never reset by a later level.
    QVERIFY(!globals::openLevel(31).isEmpty());
    QVERIFY(globals::noMoreLevels);
}

void TestStorageLevelFiles::missingFileFailsSilently()
{
    // Preset so the test shows that a missing file clears levelLoaded.
    globals::levelLoaded = true;
    QVERIFY(globals::openLevel(3).isEmpty());
    QVERIFY(!globals::levelLoaded);
    QVERIFY(!globals::gameHasLevels);

    // 40 asks for the end file, which is not written here; the read fails, yet noMoreLevels is set
    // all the same.
    QVERIFY(globals::openLevel(40).isEmpty());
    QVERIFY(globals::noMoreLevels);

    // A folder under a level file's name is no level file either.
    QVERIFY(QDir().mkpath(QDir(levelsFolder()).filePath("level004.txt")));
    QVERIFY(globals::openLevel(4).isEmpty());
    // None of the three misses shows a message, unlike a bad file.
    QCOMPARE(m_platform->messages.texts, QStringList());
}

void TestStorageLevelFiles::failureClearsLevelLoadedAndSuccessKeepsNoLevels()
{
    storagetest::writeFile(QDir(levelsFolder()).filePath("level001.txt"), QByteArray(7, '#'));
    QVERIFY(!globals::openLevel(1).isEmpty());
    QVERIFY(globals::levelLoaded);
    QVERIFY(globals::gameHasLevels);

    // No level002.txt exists, so this read fails and clears levelLoaded.
    QVERIFY(globals::openLevel(2).isEmpty());
    QVERIFY(!globals::levelLoaded);

    // Level 1 reads again and sets levelLoaded, but gameHasLevels stays false: the failure cleared
    // it and a success does not set it back.
    QVERIFY(!globals::openLevel(1).isEmpty());
    QVERIFY(globals::levelLoaded);
    QVERIFY(!globals::gameHasLevels);
}

void TestStorageLevelFiles::everyShippedLevelFileIsAccepted()
{
    // PURROW_RESOURCES_DIR is a path fixed at build time; the test skips until the build has
    // generated the end file there.
    const QString resources = QStringLiteral(PURROW_RESOURCES_DIR);
    if (!QFileInfo(QDir(resources).filePath("Levels/noMoreLevels.txt")).isFile())
        QSKIP("The build has not generated the shipped level files yet.");
    m_platform->setResourcesFolder(resources);
    // 1 to 31 are the numbered files and 32 is the end file, so every shipped file passes through
    // the same checks.
    for (qint64 level = 1; level <= 32; ++level)
        QVERIFY2(!globals::openLevel(level).isEmpty(), qPrintable(QString("level %1").arg(level)));
    QVERIFY(globals::gameHasLevels);
    QCOMPARE(m_platform->messages.texts, QStringList());
}

QTEST_GUILESS_MAIN(TestStorageLevelFiles)
#include "test_storage_levelfiles.moc"
