/*
 * Exercises the global preferences store, which reads and writes a JSON object in a per-user
 * folder under the test platform's app-data folder. Each test starts from a fresh TestPlatform and
 * a store made by Initialize, and cleanup drops both, so no file or value carries over between
 * tests. The tests follow the application's start-up order: Load, and when it fails, fill the five
 * defaults and Save. They also pin down that Save fails before any Load, that failures leave the
 * values in memory, and that values keep their JSON types across a save and reload.
 */
#include "platform/testing/doubles.h"
#include "storage/preferences.h"
#include "support/leveldbfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

using platform::testing::TestPlatform;
using PreferencesModule::Preferences;

class TestStoragePrefs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstStartWritesTheFiveDefaults();
    void loadsAFile_data();
    void loadsAFile();
    void failedLoadIsReplacedByTheDefaults_data();
    void failedLoadIsReplacedByTheDefaults();
    void saveBeforeAnyLoadFails();
    void folderThatCannotBeMadeFailsTheLoad();
    void fileThatCannotBeReadFailsTheLoad();
    void valuesRoundTripWithTheirTypes();
    void memberAccessReadsAndWrites();
    void initializeReplacesTheStore();

private:
    QString userFolder() const { return QDir(m_platform->appDataFolder()).filePath("com.example.purrow"); }
    // The file name is the app name given to Initialize plus ".pref", as the last test checks
    // again for "other.exe".
    QString prefsPath() const { return QDir(userFolder()).filePath("game.exe.pref"); }
    // What the application's opening step does when Load fails.
    static void setDefaults(PreferencesModule::Prefs &store);
    // Bad JSON, or JSON that is not an object, becomes a marker object, so a comparison against
    // the expected object fails instead of matching an empty result.
    static QJsonObject parse(const QByteArray &text);

    // Created in init before Initialize and reset in cleanup after the store, so the store never
    // outlives the platform whose folders it uses.
    std::unique_ptr<TestPlatform> m_platform;
};

void TestStoragePrefs::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // Replaces the global store; its preferencesFile stays empty until the first Load.
    PreferencesModule::Initialize("game.exe");
}

void TestStoragePrefs::cleanup()
{
    Preferences.reset();
    m_platform.reset();
}

void TestStoragePrefs::setDefaults(PreferencesModule::Prefs &store)
{
    store["version"] = "1.1.1";
    store["tileSize"] = 16;
    store["appearance"] = "original";
    store["difficulty"] = "easy";
    store["moveKeys"] = "arrows";
}

QJsonObject TestStoragePrefs::parse(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QJsonObject{{"not an object", true}};
    return document.object();
}

void TestStoragePrefs::firstStartWritesTheFiveDefaults()
{
    // A fresh platform has no user folder, so this is the true first-start path.
    QVERIFY(!QFileInfo::exists(userFolder()));
    // Load fails because there is no file, but it still creates the folder that the Save below
    // writes into.
    QVERIFY(!Preferences->Load());
    QVERIFY(QFileInfo(userFolder()).isDir());
    QVERIFY(!QFileInfo::exists(prefsPath()));
    setDefaults(*Preferences);
    QVERIFY(Preferences->Save());

    const QByteArray text = storagetest::readFile(prefsPath());
    const QJsonObject expected{{"version", "1.1.1"},
                               {"tileSize", 16},
                               {"appearance", "original"},
                               {"difficulty", "easy"},
                               {"moveKeys", "arrows"}};
    QCOMPARE(parse(text), expected);
    // A newline, four spaces and a quote appear only when keys are indented, which tells the
    // indented form from compact JSON.
    QVERIFY2(text.contains("\n    \""), text.constData()); // the expanded, indented form
}

void TestStoragePrefs::loadsAFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("keys");   // the keys the store holds afterwards

    QTest::newRow("one key") << QByteArray(R"({"difficulty": "hard"})") << QStringList{"difficulty"};
    // The expected keys are alphabetical, not in file order.
    QTest::newRow("compact, all keys")
        << QByteArray(R"({"version":"1.1.1","tileSize":24,"appearance":"modern","difficulty":"insane","moveKeys":"ijkl"})")
        << QStringList{"appearance", "difficulty", "moveKeys", "tileSize", "version"};
    QTest::newRow("white space around") << QByteArray("\n  {\"tileSize\": 32}  \n\n") << QStringList{"tileSize"};
    // Empty and whitespace-only files count as a successful load of no keys, unlike the malformed
    // inputs in the failure table.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("blank file") << QByteArray(" \r\n\t ") << QStringList();
    QTest::newRow("empty object") << QByteArray("{}") << QStringList();
}

void TestStoragePrefs::loadsAFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, keys);
    storagetest::writeFile(prefsPath(), content);

    QVERIFY(Preferences->Load());
    QCOMPARE(Preferences->preferences().keys(), keys);
    // An absent key gives an invalid QVariant, and Get does not add it to the store.
    QVERIFY(!Preferences->Get("missing").isValid());
    QVERIFY(!Preferences->preferences().contains("missing"));
    // Only the one-key row has a value worth checking.
    if (keys.contains("difficulty") && keys.size() == 1) {
        QCOMPARE(Preferences->Get("difficulty").toString(), QString("hard"));
        QVERIFY(!Preferences->Get("tileSize").isValid());
    }
    // Loading writes nothing.
    QCOMPARE(storagetest::readFile(prefsPath()), content);
}

void TestStoragePrefs::failedLoadIsReplacedByTheDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    // Each row is a file that exists but holds no JSON object; every one makes Load fail and
    // leaves the store empty.
    QTest::newRow("not JSON") << QByteArray("tileSize = 24");
    QTest::newRow("cut short") << QByteArray(R"({"tileSize": 24, "difficulty": )");
    QTest::newRow("array") << QByteArray(R"([{"tileSize": 24}])");
    QTest::newRow("number") << QByteArray("42");
    QTest::newRow("string") << QByteArray(R"("original")");
    QTest::newRow("null") << QByteArray("null");
}

void TestStoragePrefs::failedLoadIsReplacedByTheDefaults()
{
    QFETCH(QByteArray, content);
    storagetest::writeFile(prefsPath(), content);

    QVERIFY(!Preferences->Load());
    QVERIFY(Preferences->preferences().isEmpty());
    QVERIFY(!Preferences->Get("tileSize").isValid());

    setDefaults(*Preferences);
    // The bad file is overwritten: Save needs a Load to have run, not to have succeeded.
    QVERIFY(Preferences->Save());
    QCOMPARE(parse(storagetest::readFile(prefsPath())).keys(),
             QStringList({"appearance", "difficulty", "moveKeys", "tileSize", "version"}));
}

void TestStoragePrefs::saveBeforeAnyLoadFails()
{
    setDefaults(*Preferences);
    // With no Load there is no file path, so Save fails without creating the folder, while the
    // values stay in memory.
    QVERIFY(!Preferences->Save());
    QVERIFY(!QFileInfo::exists(userFolder()));
    QCOMPARE(Preferences->Get("difficulty").toString(), QString("easy"));
}

void TestStoragePrefs::folderThatCannotBeMadeFailsTheLoad()
{
    // A plain file at the folder's path makes the folder impossible to create.
    storagetest::writeFile(userFolder(), "a file where the folder belongs");
    QVERIFY(!Preferences->Load());
    setDefaults(*Preferences);
    QVERIFY(!Preferences->Save());
    // Neither the failed Load nor the failed Save touches the blocking file.
    QCOMPARE(storagetest::readFile(userFolder()), QByteArray("a file where the folder belongs"));
}

void TestStoragePrefs::fileThatCannotBeReadFailsTheLoad()
{
    // A directory at the file's path makes the file unreadable even though the folder exists.
    QVERIFY(QDir().mkpath(prefsPath()));
    QVERIFY(!Preferences->Load());
    setDefaults(*Preferences);
    QVERIFY(!Preferences->Save());
    QVERIFY(QFileInfo(prefsPath()).isDir());
    // Memory keeps the values after a failed save.
    QCOMPARE(Preferences->Get("moveKeys").toString(), QString("arrows"));
}

void TestStoragePrefs::valuesRoundTripWithTheirTypes()
{
    QVERIFY(!Preferences->Load());
    setDefaults(*Preferences);
    Preferences->Set("tileSize", 24);
    Preferences->Set("singlePlayer", true);
    QVERIFY(Preferences->Save());

    // A second store for the same app name reads the saved file apart from the global one.
    PreferencesModule::Prefs other("game.exe");
    QVERIFY(other.Load());
    const QVariant tileSize = other.Get("tileSize");
    // A JSON number may come back as either integer type, so both are accepted and the value is
    // compared as a long long.
    QVERIFY2(tileSize.typeId() == QMetaType::LongLong || tileSize.typeId() == QMetaType::Int,
             tileSize.typeName());
    QCOMPARE(tileSize.toLongLong(), 24);
    QCOMPARE(other.Get("singlePlayer").typeId(), int(QMetaType::Bool));
    QCOMPARE(other.Get("appearance").toString(), QString("original"));
    QCOMPARE(other.preferencesFile(), prefsPath());
}

void TestStoragePrefs::memberAccessReadsAndWrites()
{
    PreferencesModule::Prefs &store = *Preferences;
    // Reading a missing key through operator[] gives nil without adding the key.
    QVERIFY(store["difficulty"].isNil());
    QVERIFY(store.preferences().isEmpty());
    store["difficulty"] = "medium";
    QCOMPARE(store["difficulty"].toString(), QString("medium"));
    store["difficulty"] = "hard";
    QCOMPARE(store.Get("difficulty").toString(), QString("hard"));
    store["tileSize"] = 32;
    QCOMPARE(store["tileSize"].toLongLong(), 32);
    // Assigning one member to another copies its current value.
    store["appearance"] = store["difficulty"];
    QCOMPARE(store.Get("appearance").toString(), QString("hard"));
    // The const overload of operator[] reads the same values.
    const PreferencesModule::Prefs &reader = store;
    QCOMPARE(reader["tileSize"].toLongLong(), 32);
    // Three keys, because "difficulty" was written twice.
    QCOMPARE(store.preferences().size(), 3);
}

void TestStoragePrefs::initializeReplacesTheStore()
{
    Preferences->Set("difficulty", "hard");
    // A new Initialize discards the old store's values and file path.
    PreferencesModule::Initialize("other.exe");
    QCOMPARE(Preferences->appName(), QString("other.exe"));
    QVERIFY(!Preferences->Get("difficulty").isValid());
    QVERIFY(Preferences->preferencesFile().isEmpty());
    QVERIFY(!Preferences->Load());
    // Load sets the path from the new app name even though it fails.
    QCOMPARE(Preferences->preferencesFile(), QDir(userFolder()).filePath("other.exe.pref"));
}

QTEST_GUILESS_MAIN(TestStoragePrefs)
#include "test_storage_prefs.moc"
