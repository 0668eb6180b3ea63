/*
 * Tests the TrevioModules helpers: cutting and padding texts, splitting file names, saving and
 * reading whole files with line-end handling and error messages, a clock-driven delay, finding the
 * screen that shows most of a window, and key codes by name or character. Most slots are
 * table-driven with a matching _data function. Slots that touch files, messages or the clock first
 * build a platform::testing::TestPlatform and use its documents folder, its recorded messages and
 * its fake clock. The screen tests reset the globals screenIndex, screenWidth and screenHeight to
 * -7 before each call, so a value the call leaves untouched stays visible.
 */
#include "core/trevio.h"
#include "platform/errors.h"
#include "platform/keystate.h"
#include "platform/lineend.h"
#include "platform/testing/doubles.h"

#include <QDir>
#include <QLocalServer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cerrno>
#include <cstring>

using namespace TrevioModules;

class TestCoreTrevio : public QObject {
    Q_OBJECT
private slots:
    void cutRight_data();
    void cutRight();
    void fillRight_data();
    void fillRight();
    void extension_data();
    void extension();
    void nameOnly_data();
    void nameOnly();
    void fileNameOverloadsLookAtTheNameOnly();

    void saveTextWritesExactlyTheText();
    void saveTextIntoAMissingFolderRaisesAndCreatesNothing();
    void readTextOfAMissingFileIsEmptyAndSilent();
    void readTextNormalizesLineEnds_data();
    void readTextNormalizesLineEnds();
    void readTextThatCannotOpenShowsTheSystemError_data();
    void readTextThatCannotOpenShowsTheSystemError();

    void delayWaitsOnTheClock_data();
    void delayWaitsOnTheClock();
    void delayRefusesOtherUnitsAtOnce_data();
    void delayRefusesOtherUnitsAtOnce();
    void delayHandlesEventsForAtMostOneMillisecond();

    void screenSearch_data();
    void screenSearch();
    void screenSearchOfARealWindow();

    void keyCodeOfName_data();
    void keyCodeOfName();
    void keyCodeOfCharacter_data();
    void keyCodeOfCharacter();
    void letterAndDigitCodesMatchTheKeyState();
};

// ---- Texts ------------------------------------------------------------------

void TestCoreTrevio::cutRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing cut") << "abc" << 0u << "abc";
    QTest::newRow("one") << "abc" << 1u << "ab";
    QTest::newRow("all") << "abc" << 3u << "";
    QTest::newRow("more than the length") << "abc" << 4u << "";
    // The largest quint32 count must still cut everything, with no wrap into a partial cut.
    QTest::newRow("largest count") << "abc" << 0xFFFFFFFFu << "";
    // The count is in characters: "ação" has four, so cutting 2 leaves "aç".
    QTest::newRow("characters, not bytes") << "ação" << 2u << "aç";
}

void TestCoreTrevio::cutRight()
{
    QFETCH(QString, text);
    QFETCH(quint32, count);
    QFETCH(QString, expected);
    QCOMPARE(trevio_cutRight(text, count), expected);
}

void TestCoreTrevio::fillRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("expected");
    QTest::newRow("filled to the width") << "ab" << qint64(5) << "#" << "ab###";
    QTest::newRow("from empty") << "" << qint64(3) << " " << "   ";
    QTest::newRow("already wider") << "abcdef" << qint64(5) << "#" << "abcdef";
    QTest::newRow("exactly the width") << "abcde" << qint64(5) << "#" << "abcde";
    // The fill is appended whole until the length reaches the width: "a" plus "xy" is 3, still
    // under 4, and one more "xy" makes 5, which passes the width.
    QTest::newRow("long fill passes the width") << "a" << qint64(4) << "xy" << "axyxy";
    QTest::newRow("negative width") << "a" << qint64(-3) << "#" << "a";
    // An empty fill cannot grow the text, so the text comes back unchanged.
    QTest::newRow("empty fill cannot reach the width") << "a" << qint64(4) << "" << "a";
}

void TestCoreTrevio::fillRight()
{
    QFETCH(QString, text);
    QFETCH(qint64, width);
    QFETCH(QString, fill);
    QFETCH(QString, expected);
    QCOMPARE(trevio_fill_right(text, width, fill), expected);
}

void TestCoreTrevio::extension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("dotted");
    QTest::newRow("level file") << "level001.txt" << "txt" << ".txt";
    QTest::newRow("two dots") << "a.tar.gz" << "gz" << ".gz";
    // With no dot, the plain form is the whole name and the dotted form puts "." in front of it.
    QTest::newRow("no dot") << "README" << "README" << ".README";
    QTest::newRow("ends in a dot") << "name." << "" << ".";
    QTest::newRow("space in the name") << "mice text.png" << "png" << ".png";
}

void TestCoreTrevio::extension()
{
    QFETCH(QString, name);
    QFETCH(QString, plain);
    QFETCH(QString, dotted);
    // Covers the QFileInfo overload with and without the dot, and the QString overload with the
    // dot.
    QCOMPARE(ext_extension(QFileInfo(name), false), plain);
    QCOMPARE(ext_extension(QFileInfo(name), true), dotted);
    QCOMPARE(ext_extension(name, true), dotted);
}

void TestCoreTrevio::nameOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("level file") << "level001.txt" << "level001";
    QTest::newRow("two dots") << "a.b.c" << "a.b";
    QTest::newRow("no dot") << "name" << "name";
    // The part before the only dot is empty, so the result is empty.
    QTest::newRow("only a leading dot") << ".hidden" << "";
    QTest::newRow("ends in its only dot") << "name." << "name";
    QTest::newRow("empty") << "" << "";
}

void TestCoreTrevio::nameOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(ext_nameOnly(name), expected);
    QCOMPARE(ext_nameOnly(QFileInfo(name)), expected);
}

void TestCoreTrevio::fileNameOverloadsLookAtTheNameOnly()
{
    // A dot in a folder name is not part of the file's name.
    const QString path = QStringLiteral("some.folder/level001");
    // The file name "level001" has no dot, so, as in the README row, the whole name comes back.
    QCOMPARE(ext_extension(path, false), QStringLiteral("level001"));
    QCOMPARE(ext_nameOnly(QFileInfo(path)), QStringLiteral("level001"));
    // A text is cut at its own last dot.
    QCOMPARE(ext_nameOnly(path), QStringLiteral("some"));
}

// ---- Files ------------------------------------------------------------------

void TestCoreTrevio::saveTextWritesExactlyTheText()
{
    platform::testing::TestPlatform platform;
    const QString path = QDir(platform.documentsFolder()).filePath(QStringLiteral("level.mzl"));

    // The first text is longer than the second, so any leftover bytes would show if the file were
    // not replaced whole.
    ext_saveText(path, QStringLiteral("a long first text"));
    const QString text = QStringLiteral("#.#") + platform::lineEnd() + QStringLiteral("ç M");
    ext_saveText(QFileInfo(path), text);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text.toUtf8()); // replaced whole, no line end added
    // Read back with false, the text comes back exactly as saved.
    QCOMPARE(ext_readText(path, false), text);
}

void TestCoreTrevio::saveTextIntoAMissingFolderRaisesAndCreatesNothing()
{
    platform::testing::TestPlatform platform;
    const QString path = QDir(platform.documentsFolder()).filePath(QStringLiteral("missing/level.txt"));
    // The save must throw PurrowError and must not create the file.
    QVERIFY_THROWS_EXCEPTION(PurrowError, ext_saveText(path, QStringLiteral("###")));
    QVERIFY(!QFileInfo::exists(path));
}

void TestCoreTrevio::readTextOfAMissingFileIsEmptyAndSilent()
{
    platform::testing::TestPlatform platform;
    const QString path = QDir(platform.documentsFolder()).filePath(QStringLiteral("nothing.txt"));
    // An empty QFileInfo also gives an empty text.
    QCOMPARE(ext_readText(path, true), QString());
    QCOMPARE(ext_readText(QFileInfo(), true), QString());
    // A missing file must not add any message to the platform's record.
    QVERIFY(platform.messages.texts.isEmpty());
}

void TestCoreTrevio::readTextNormalizesLineEnds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("LF, CR LF and CR") << QByteArray("a\nb\r\nc\rd") << QStringList{"a", "b", "c", "d"};
    // "\n\r" counts as LF followed by CR, so an empty line lies between a and b.
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    // A trailing line end leaves a trailing empty line, so the result ends in lineEnd.
    QTest::newRow("trailing line end") << QByteArray("a\r\n") << QStringList{"a", ""};
    QTest::newRow("no line end") << QByteArray("###") << QStringList{"###"};
}

void TestCoreTrevio::readTextNormalizesLineEnds()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    platform::testing::TestPlatform platform;
    const QString path = QDir(platform.documentsFolder()).filePath(QStringLiteral("mixed.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // With true, each LF, CR LF and lone CR becomes platform::lineEnd(); with false, the bytes
    // come back decoded as UTF-8 and unchanged.
    QCOMPARE(ext_readText(path, true), lines.join(platform::lineEnd()));
    QCOMPARE(ext_readText(path, false), QString::fromUtf8(content));
}

void TestCoreTrevio::readTextThatCannotOpenShowsTheSystemError_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
#ifdef Q_OS_WIN
    // Opening a folder fails with EACCES on Windows and with EISDIR elsewhere.
    QTest::newRow("folder") << "folder" << EACCES;
#else
    QTest::newRow("folder") << "folder" << EISDIR;
#endif
#ifdef Q_OS_LINUX
    // A local socket is there, but no file opens on it.
    QTest::newRow("socket") << "socket" << ENXIO;
#endif
}

void TestCoreTrevio::readTextThatCannotOpenShowsTheSystemError()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    platform::testing::TestPlatform platform;
    // In the folder case the path is the documents folder itself.
    QString path = platform.documentsFolder();
    // Kept alive to the end of the slot so the socket stays listening while the read runs.
    QLocalServer socket;
    if (kind == QLatin1String("socket")) {
        path = QDir(path).filePath(QStringLiteral("listening"));
        QVERIFY(socket.listen(path));
    }
    QCOMPARE(ext_readText(path, true), QString());
    // The system's error number in decimal, a line end, the system's message.
    QCOMPARE(platform.messages.texts,
             QStringList{QString::number(number) + platform::lineEnd() + QString::fromLocal8Bit(std::strerror(number))});
}

// ---- Waiting ----------------------------------------------------------------

void TestCoreTrevio::delayWaitsOnTheClock_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<int>("pumps");
    QTest::addColumn<qint64>("endsAt");
    // The fake clock starts at 1000 and each pump advances it by step; a zero or negative amount
    // returns with no pump and the clock still at 1000.
    QTest::newRow("0 ms returns at once") << qint64(0) << "ms" << qint64(1) << 0 << qint64(1000);
    QTest::newRow("negative returns at once") << qint64(-5) << "s" << qint64(1) << 0 << qint64(1000);
    QTest::newRow("1 ms") << qint64(1) << "ms" << qint64(1) << 1 << qint64(1001);
    // 2 s is 2000 ms; at step 1 that takes 2000 pumps and ends at 3000.
    QTest::newRow("2 s") << qint64(2) << "s" << qint64(1) << 2000 << qint64(3000);
    // At step 7, 285 pumps reach only 1995 ms, so a 286th is needed, and it ends at 1000 + 2002 =
    // 3002.
    QTest::newRow("2 s, ends on the first pass past it") << qint64(2) << "s" << qint64(7) << 286 << qint64(3002);
    // 3 m is 180000 ms; at step 1000 that is 180 pumps, ending at 181000.
    QTest::newRow("3 m") << qint64(3) << "m" << qint64(1000) << 180 << qint64(181000);
    // 1 h is 3600000 ms; at step 60000 that is 60 pumps, ending at 3601000.
    QTest::newRow("1 h") << qint64(1) << "h" << qint64(60000) << 60 << qint64(3601000);
}

void TestCoreTrevio::delayWaitsOnTheClock()
{
    QFETCH(qint64, amount);
    QFETCH(QString, unit);
    QFETCH(qint64, step);
    QFETCH(int, pumps);
    QFETCH(qint64, endsAt);
    platform::testing::TestPlatform platform;
    platform.clock.now = 1000;
    platform.clock.step = step;

    trevio_delay(amount, unit);

    QCOMPARE(platform.clock.pumps, pumps);
    QCOMPARE(platform.clock.now, endsAt);
}

void TestCoreTrevio::delayRefusesOtherUnitsAtOnce_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("upper case") << "MS";
    QTest::newRow("word") << "sec";
    QTest::newRow("days") << "d";
    QTest::newRow("empty") << "";
}

void TestCoreTrevio::delayRefusesOtherUnitsAtOnce()
{
    QFETCH(QString, unit);
    platform::testing::TestPlatform platform;
    try {
        // The unit must match exactly, so "MS" and "sec" are refused like "d" and the empty unit.
        trevio_delay(5, unit);
        QFAIL("no error raised");
    } catch (const InvalidArgumentError &error) {
        QCOMPARE(error.message(), QStringLiteral("Tipo inválido. Use 'ms', 's', 'm' ou 'h'."));
    }
    // The refusal comes before any pump of the clock.
    QCOMPARE(platform.clock.pumps, 0);
}

void TestCoreTrevio::delayHandlesEventsForAtMostOneMillisecond()
{
    // Each pass of the wait hands the events at most 1 ms.
    class RecordingClock final : public platform::Clock {
    public:
        qint64 ticksMs() override { return now; }
        void doEvents(int maxWaitMs) override
        {
            waits.append(maxWaitMs);
            now += 3;
        }
        QDate today() override { return {}; }
        qint64 now = 500;
        QList<int> waits;
    };
    platform::testing::TestPlatform platform;
    RecordingClock clock;
    // Restored right after the call, so the platform no longer points at the local clock before
    // any check can return from the slot.
    platform::setClock(&clock);
    trevio_delay(10, QStringLiteral("ms"));
    platform::setClock(&platform.clock);

    QCOMPARE(clock.waits, (QList<int>{1, 1, 1, 1}));
    QCOMPARE(clock.now, 512);
}

// ---- Screens ----------------------------------------------------------------

void TestCoreTrevio::screenSearch_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<qint64>>("expected"); // index, width, height

    const QList<QRect> twoSideBySide{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    // -7 here means the call left all three globals untouched.
    const QList<qint64> unchanged{-7, -7, -7};
    // The window runs from x 1820 to 2020, so it overlaps each screen by a 100 by 100 area; the
    // tie goes to the earlier index, 0.
    QTest::newRow("equal halves: the earlier screen")
        << twoSideBySide << QRect(1820, 100, 200, 100) << QList<qint64>{0, 1920, 1080};
    // The window overlaps screen 0 by 20 columns and screen 1 by 380 columns at the same height,
    // so screen 1 wins.
    QTest::newRow("mostly on screen 1")
        << twoSideBySide << QRect(1900, 100, 400, 300) << QList<qint64>{1, 1280, 1024};
    QTest::newRow("wholly on screen 1")
        << twoSideBySide << QRect(2000, 0, 100, 100) << QList<qint64>{1, 1280, 1024};
    QTest::newRow("outside every screen") << twoSideBySide << QRect(5000, 0, 100, 100) << unchanged;
    // The window spans x -100 to 0 and only touches screen 0's left edge, which gives an empty
    // intersection.
    QTest::newRow("touching an edge is no overlap") << twoSideBySide << QRect(-100, 0, 100, 100) << unchanged;
    QTest::newRow("screen left of the primary")
        << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(-1024, 0, 1024, 768)} << QRect(-900, 10, 300, 300)
        << QList<qint64>{1, 1024, 768};
    // The window spans y 500 to 1100, with 100 rows on screen 0 and 500 on screen 1, so screen 1
    // wins.
    QTest::newRow("screen below, tall window")
        << QList<QRect>{QRect(0, 0, 800, 600), QRect(0, 600, 800, 600)} << QRect(0, 500, 800, 600)
        << QList<qint64>{1, 800, 600};
    QTest::newRow("no screens") << QList<QRect>{} << QRect(0, 0, 10, 10) << unchanged;
}

void TestCoreTrevio::screenSearch()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, window);
    QFETCH(QList<qint64>, expected);
    screenIndex = screenWidth = screenHeight = -7;

    getActualWindowPosition(screens, window);

    QCOMPARE((QList<qint64>{screenIndex, screenWidth, screenHeight}), expected);
    // Gives no value when nothing overlaps; value_or(-7) lets that case compare against the same
    // -7 as the globals.
    const std::optional<qint64> found = screenShowingMost(screens, window);
    QCOMPARE(found.value_or(-7), expected.first());
}

void TestCoreTrevio::screenSearchOfARealWindow()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    QVERIFY(primary);
    QWidget window;
    // Placed 10 px inside the primary screen's corner at 100 by 80, so it lies wholly on the
    // primary if that screen is at least that large.
    window.setGeometry(QRect(primary->geometry().topLeft() + QPoint(10, 10), QSize(100, 80)));
    screenIndex = screenWidth = screenHeight = -7;

    getActualWindowPosition(&window);

    QCOMPARE(screenIndex, QGuiApplication::screens().indexOf(primary));
    QCOMPARE(screenWidth, primary->geometry().width());
    QCOMPARE(screenHeight, primary->geometry().height());
}

// ---- Key codes --------------------------------------------------------------

void TestCoreTrevio::keyCodeOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("code");
    const QList<std::pair<const char *, qint64>> named{
        {"f1", 122},        {"f2", 120},         {"f3", 99},          {"f4", 118},
        {"f5", 96},         {"f6", 97},          {"f7", 98},          {"f8", 100},
        {"f9", 101},        {"f10", 109},        {"f11", 103},        {"f12", 111},
        {"f13", 105},       {"f14", 107},        {"f15", 113},        {"home", 115},
        {"backspace", 51},  {"end", 119},        {"page up", 116},    {"page down", 121},
        {"help", 114},      {"clear", 71},       {"arrow up", 126},   {"arrow right", 124},
        {"arrow down", 125}, {"arrow left", 123},
    };
    for (const auto &[name, code] : named)
        QTest::newRow(name) << QString::fromLatin1(name) << code;
    // Names are matched without regard to case.
    QTest::newRow("F1 in capitals") << "F1" << qint64(122);
    QTest::newRow("Arrow Up mixed case") << "Arrow Up" << qint64(126);
    QTest::newRow("W") << "W" << qint64(13);
    QTest::newRow("w") << "w" << qint64(13);
    // Names outside the list get the code of their first character: "escape" gives E's 14, "f16"
    // gives F's 3 and "5" gives digit 5's 23.
    QTest::newRow("escape counts as e") << "escape" << qint64(14);
    QTest::newRow("f16 counts as f") << "f16" << qint64(3);
    QTest::newRow("digit") << "5" << qint64(23);
    QTest::newRow("question mark") << "?" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
}

void TestCoreTrevio::keyCodeOfName()
{
    QFETCH(QString, name);
    QFETCH(qint64, code);
    QCOMPARE(getkeyCode(name), code);
}

void TestCoreTrevio::keyCodeOfCharacter_data()
{
    QTest::addColumn<qint64>("character");
    QTest::addColumn<qint64>("code");
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const qint64 letterCodes[] = {0,  11, 8,  2,  14, 3,  5,  4,  34, 38, 40, 37, 46,
                                  45, 31, 35, 12, 15, 1,  17, 32, 9,  13, 7,  16, 6};
    for (int i = 0; i < 26; ++i) {
        // Each letter gets two rows, the capital and the small letter 32 above it, with the same
        // code.
        QTest::addRow("%c", letters[i]) << qint64(letters[i]) << letterCodes[i];
        QTest::addRow("%c", letters[i] + 32) << qint64(letters[i] + 32) << letterCodes[i];
    }
    const qint64 digitCodes[] = {29, 18, 19, 20, 21, 23, 22, 26, 28, 25};
    for (int i = 0; i < 10; ++i)
        QTest::addRow("digit %d", i) << qint64('0' + i) << digitCodes[i];
    const QList<std::tuple<const char *, qint64, qint64>> others{
        {"escape", 27, 53}, {"tab", 9, 48},   {"return", 13, 36}, {"backspace", 8, 51},
        {"space", ' ', 49}, {"=", '=', 24},   {"-", '-', 27},     {"[", '[', 33},
        {"]", ']', 30},     {";", ';', 41},   {"/", '/', 44},     {",", ',', 43},
        {".", '.', 47},     {"'", '\'', 39},  {"*", '*', 67},     {"?", '?', 0},
        {"backslash", '\\', 0}, {"line feed", 10, 0}, {"negative", -1, 0}, {"e acute", 0xE9, 0},
    };
    for (const auto &[name, character, code] : others)
        QTest::newRow(name) << character << code;
}

void TestCoreTrevio::keyCodeOfCharacter()
{
    QFETCH(qint64, character);
    QFETCH(qint64, code);
    QCOMPARE(getkeyCode(character), code);
}

void TestCoreTrevio::letterAndDigitCodesMatchTheKeyState()
{
    // The two-player keys are polled with these codes, so they must be the
    // codes the play window feeds the key state with.
    for (char c = 'A'; c <= 'Z'; ++c)
        QCOMPARE(getkeyCode(QString(QLatin1Char(c))), qint64(platform::KeyState::keyCodeOf(Qt::Key_A + (c - 'A'))));
    // Letters are checked through the name overload and digits through the character overload;
    // Qt::Key_A..Key_Z and Key_0..Key_9 are consecutive, so adding the offset gives each key.
    for (char c = '0'; c <= '9'; ++c)
        QCOMPARE(getkeyCode(qint64(c)), qint64(platform::KeyState::keyCodeOf(Qt::Key_0 + (c - '0'))));
    QCOMPARE(getkeyCode(QStringLiteral("arrow up")), qint64(platform::KeyState::keyCodeOf(Qt::Key_Up)));
    QCOMPARE(getkeyCode(QStringLiteral("arrow left")), qint64(platform::KeyState::keyCodeOf(Qt::Key_Left)));
}

// QTEST_MAIN gives a GUI application here, which screenSearchOfARealWindow needs for QScreen and
// QWidget.
QTEST_MAIN(TestCoreTrevio)
#include "test_core_trevio.moc"
