/*
 * Tests how a play board is saved and restored: its snacks as a map keyed "row,column", the mouse
 * and cat cells, the whole game state as one compact JSON text, and the game-state file in the
 * documents folder. Before each test, init resets the globals, gives them known values and puts a
 * fresh test platform in place. It also counts the repaint requests the board sends. Each test
 * builds its boards through makeBoard, which also empties globals::aSnack. A test then checks the
 * board and the globals through observe, and checks the messages the platform collected. A failed
 * load must leave everything as it was, show exactly one message and request no repaint.
 */
#include "core/c_game.h"
#include "core/globals.h"
#include "platform/testing/doubles.h"
#include "storage/snapshots.h"
#include "support/leveldbfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

using platform::testing::TestPlatform;

namespace {

// One snack as a test places it; makeBoard passes its five fields, in this order, to the board's
// snack constructor.
struct PlacedSnack {
    qint64 row;
    qint64 column;
    QString type;
    QString effect;
    qint64 value;
};

// Everything a game-state load may change, to see that a failed one changed nothing.
struct Observed {
    MazePosition mouse;
    MazePosition cat;
    // The map saveSnackState returns, so two snacks on one cell count once here and type, effect
    // and value are not compared.
    QVariantMap snacks;
    BoolGrid marks;
    qint64 score;
    QString difficulty;
    QString appearance;
    qint64 tileSize;
    // The defaulted comparison takes every member, so one QCOMPARE shows whether a load changed
    // anything at all.
    bool operator==(const Observed &) const = default;
};

} // namespace

class TestStorageSnapshots : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so every case starts with score 10,
    // "easy", "original" and tile size 16, the values gameStateIsCompactJsonWithNineMembers
    // expects.
    void init();
    void cleanup();

    void snackStateHasOneKeyPerCell_data();
    void snackStateHasOneKeyPerCell();
    void restoredSnacksArePlainCheese();
    void restoreClearsOldMarksAndSkipsStrangeCells();
    void mouseAndCatCells_data();
    void mouseAndCatCells();

    void gameStateIsCompactJsonWithNineMembers();
    void gameStateRoundTripsOntoAnotherBoard();
    void faultyGameStateChangesNothing_data();
    void faultyGameStateChangesNothing();

    void fileRoundTrip();
    void loadWithoutFile();
    void loadOfAFaultyFileShowsNoSuccess_data();
    void loadOfAFaultyFileShowsNoSuccess();
    void fileErrors();
    void withoutPlayWindow();
    void withoutDocumentsFolder();

private:
    // A play board of 25 rows and 31 columns, walls around, mouse (13, 1), cat (13, 29).
    std::shared_ptr<c_game> makeBoard(const QList<PlacedSnack> &snacks = {});
    // Static because it reads only the board's getters and the globals; the order of the values
    // follows Observed's members.
    static Observed observe(const c_game &board);
    // The file the save and load functions use, read and written here directly to check or prepare
    // its bytes.
    QString statePath() const { return QDir(m_platform->documentsFolder()).filePath("gameState.json"); }

    // Made anew in init and dropped in cleanup, so the messages it collects belong to one test
    // only.
    std::unique_ptr<TestPlatform> m_platform;
    // Raised by the repaint request set in init: a successful load must send exactly one, and a
    // refused load or a missing file none.
    int m_repaints = 0;
};

void TestStorageSnapshots::init()
{
    // Resetting first keeps values set by an earlier test out of this one; the chosen values then
    // overwrite the defaults.
    globals::resetToDefaults();
    m_platform = std::make_unique<TestPlatform>();
    globals::wdwGameIsOpen = true;
    globals::gameScore = 10;
    globals::difficulty = "easy";
    globals::appearance = "original";
    globals::gameTileSize = 16;
    m_repaints = 0;
    // The lambda holds this, so cleanup removes it before the test object's state goes away.
    c_game::setRepaintRequest([this] { ++m_repaints; });
}

void TestStorageSnapshots::cleanup()
{
    // The repaint request is cleared before the platform and globals, so no later call reaches the
    // counter of a finished test.
    c_game::setRepaintRequest({});
    m_platform.reset();
    globals::resetToDefaults();
}

std::shared_ptr<c_game> TestStorageSnapshots::makeBoard(const QList<PlacedSnack> &snacks)
{
    // All 25 × 31 cells start open; walls go on rows 2 and 24 and on columns 0 and 30 from row 2
    // down, so rows 0 and 1 stay without walls.
    auto grid = std::make_shared<BoolGrid>(25, 31, false);
    for (int column = 0; column < 31; ++column) {
        grid->set(2, column, true);
        grid->set(24, column, true);
    }
    for (int row = 2; row < 25; ++row) {
        grid->set(row, 0, true);
        grid->set(row, 30, true);
    }
    // A fresh mark grid of the board's size: makeBoard's own snacks set no marks, and the restore
    // tests compare against an all-false grid of 25 × 31.
    globals::aSnack = BoolGrid(25, 31, false);
    // Mouse at (13, 1) and cat at (13, 29): the cells that mouseAndCatCells expects when a
    // position is not restored.
    auto board = std::make_shared<c_game>(grid, 13, 1, 13, 29, globals::eMazeDirection::left);
    // Snacks go straight into aSnacks, so duplicates and cells outside the maze can be placed, as
    // the data rows need.
    for (const PlacedSnack &snack : snacks)
        board->aSnacks.emplace_back(snack.row, snack.column, snack.type, snack.effect, snack.value);
    return board;
}

Observed TestStorageSnapshots::observe(const c_game &board)
{
    return {{board.getMouseRow(), board.getMouseColumn()},
            {board.getCatRow(), board.getCatColumn()},
            board.saveSnackState(),
            globals::aSnack,
            globals::gameScore,
            globals::difficulty,
            globals::appearance,
            globals::gameTileSize};
}

// One row per rule. Two snacks on (13, 5) give the one key "13,5". A row of -1 is saved as it
// stands, as "-1,4", with no range check on saving.
void TestStorageSnapshots::snackStateHasOneKeyPerCell_data()
{
    QTest::addColumn<QList<PlacedSnack>>("snacks");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("none") << QList<PlacedSnack>{} << QStringList{};
    QTest::newRow("cheese and star")
        << QList<PlacedSnack>{{3, 1, "cheese", "", 0}, {5, 7, "star", "speedBoost", 2000}}
        << QStringList{"3,1", "5,7"};
    QTest::newRow("two on one cell")
        << QList<PlacedSnack>{{13, 5, "cheese", "", 0}, {13, 5, "cheese", "point", 10}} << QStringList{"13,5"};
    QTest::newRow("negative number") << QList<PlacedSnack>{{-1, 4, "cheese", "", 0}} << QStringList{"-1,4"};
}

void TestStorageSnapshots::snackStateHasOneKeyPerCell()
{
    QFETCH(QList<PlacedSnack>, snacks);
    QFETCH(QStringList, keys);
    const auto board = makeBoard(snacks);
    const QVariantMap state = board->saveSnackState();
    // QVariantMap keeps its keys sorted as text, so "3,1" comes before "5,7" and the lists compare
    // in order.
    QCOMPARE(state.keys(), keys);
    // Every value is true, whatever the snack's type, effect or value.
    for (const QVariant &value : state)
        QCOMPARE(value, QVariant(true));
}

void TestStorageSnapshots::restoredSnacksArePlainCheese()
{
    const auto saved = makeBoard({{3, 1, "cheese", "", 0}, {5, 7, "star", "speedBoost", 2000},
                                  {5, 7, "cheese", "point", 15}});
    const QVariantMap state = saved->saveSnackState();

    // A board with its own snack at (20, 20), which the restore must drop.
    const auto board = makeBoard({{20, 20, "cheese", "", 0}});
    board->restoreSnackState(state);
    // One snack per key, and the old one is gone. Each restored snack is a cheese with an empty
    // effect and value 0, so the star and the point cheese are not brought back.
    QCOMPARE(board->aSnacks.size(), std::size_t(2));
    for (const c_snack &snack : board->aSnacks) {
        QCOMPARE(snack.type, QString("cheese"));
        QCOMPARE(snack.effect, QString());
        QCOMPARE(snack.value, 0);
    }
    // Saving the restored board gives the same map, so the keys survive a round trip.
    QCOMPARE(board->saveSnackState(), state);
    // Restoring also sets globals::aSnack for each restored cell, while (20, 20) keeps no mark.
    QVERIFY(globals::aSnack.at(3, 1));
    QVERIFY(globals::aSnack.at(5, 7));
    QVERIFY(!globals::aSnack.at(20, 20));

    // An empty map removes every snack and every mark; the grid keeps its 25 × 31 size.
    board->restoreSnackState({});
    QVERIFY(board->aSnacks.empty());
    QCOMPARE(globals::aSnack, BoolGrid(25, 31, false));
}

void TestStorageSnapshots::restoreClearsOldMarksAndSkipsStrangeCells()
{
    const auto board = makeBoard({{9, 9, "cheese", "", 0}});
    // Has to disappear: restoring starts from an empty mark grid, not from the old marks.
    globals::aSnack.set(4, 4, true); // a stale mark without a snack
    // Only "3,1" names a cell inside the maze. The key "40,2" has a row past 24, "-1,4" a negative
    // row and "3,31" a column one past 30. The rest lack the comma, are not numbers, have three
    // parts or are empty. Each of these is skipped, not refused.
    board->restoreSnackState({{"3,1", true}, {"40,2", true}, {"-1,4", true}, {"3,31", true},
                              {"3;1", true}, {"a,b", true}, {"1,2,3", true}, {"", true}});
    QCOMPARE(board->aSnacks.size(), std::size_t(1));
    QCOMPARE(board->aSnacks.front().row, 3);
    QCOMPARE(board->aSnacks.front().column, 1);
    BoolGrid expected(25, 31, false);
    expected.set(3, 1, true);
    // Only (3, 1) is marked: the stale (4, 4) and the old snack at (9, 9) are both gone.
    QCOMPARE(globals::aSnack, expected);
}

// A position is taken only when both its row and its column are present. Otherwise the board keeps
// its start cell: with mouseColumn missing, the mouse stays at (13, 1) although mouseRow is 5.
void TestStorageSnapshots::mouseAndCatCells_data()
{
    QTest::addColumn<QVariantMap>("state");
    QTest::addColumn<MazePosition>("mouse");
    QTest::addColumn<MazePosition>("cat");
    QTest::newRow("all four") << QVariantMap{{"mouseRow", 5}, {"mouseColumn", 6}, {"catRow", 7}, {"catColumn", 8}}
                              << MazePosition{5, 6} << MazePosition{7, 8};
    QTest::newRow("mouse column missing") << QVariantMap{{"mouseRow", 5}, {"catRow", 7}, {"catColumn", 8}}
                                          << MazePosition{13, 1} << MazePosition{7, 8};
    QTest::newRow("cat row missing") << QVariantMap{{"mouseRow", 5}, {"mouseColumn", 6}, {"catColumn", 8}}
                                     << MazePosition{5, 6} << MazePosition{13, 29};
    QTest::newRow("empty") << QVariantMap{} << MazePosition{13, 1} << MazePosition{13, 29};
}

void TestStorageSnapshots::mouseAndCatCells()
{
    QFETCH(QVariantMap, state);
    QFETCH(MazePosition, mouse);
    QFETCH(MazePosition, cat);
    const auto board = makeBoard();
    // The saved map holds the four start numbers before any restore.
    QCOMPARE(board->saveMouseAndCatState(),
             (QVariantMap{{"mouseRow", 13}, {"mouseColumn", 1}, {"catRow", 13}, {"catColumn", 29}}));
    board->restoreMouseAndCatState(state);
    QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), mouse);
    QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}), cat);
}

void TestStorageSnapshots::gameStateIsCompactJsonWithNineMembers()
{
    const auto board = makeBoard({{3, 1, "cheese", "", 0}});
    const QString text = board->saveGameState();
    // The text must be compact: no space and no line break anywhere.
    QVERIFY2(!text.contains(' ') && !text.contains('\n'), qPrintable(text));
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    QVERIFY(document.isObject());
    // Nine members: the four cell numbers, the snack map and the four globals set in init.
    const QJsonObject expected{{"mouseRow", 13}, {"mouseColumn", 1}, {"catRow", 13}, {"catColumn", 29},
                               {"snacks", QJsonObject{{"3,1", true}}}, {"score", 10},
                               {"difficulty", "easy"}, {"appearance", "original"}, {"tileSize", 16}};
    QCOMPARE(document.object(), expected);
}

void TestStorageSnapshots::gameStateRoundTripsOntoAnotherBoard()
{
    const auto saved = makeBoard({{3, 1, "cheese", "", 0}, {22, 15, "star", "speedBoost", 2000}});
    // New cells and new global values, so the load on the second board has something to change.
    saved->setMouse({20, 3});
    saved->setCat({4, 27});
    globals::gameScore = 1234;
    globals::difficulty = "insane";
    globals::appearance = "custom";
    globals::gameTileSize = 32;
    const QString text = saved->saveGameState();
    // Taken after saving, so it records exactly the state that the text describes.
    const Observed before = observe(*saved);

    // The globals are set back to other values, so that only the load can bring back the saved
    // ones.
    globals::gameScore = 0;
    globals::difficulty = "easy";
    globals::appearance = "modern";
    globals::gameTileSize = 16;
    // The target board has a different snack, at (9, 9), which the load must replace with the
    // saved snacks.
    const auto board = makeBoard({{9, 9, "cheese", "", 0}});
    QVERIFY(board->loadGameState(text));

    QCOMPARE(observe(*board), before);
    // A successful load asks for exactly one repaint and shows no message.
    QCOMPARE(m_repaints, 1);
    QCOMPARE(m_platform->messages.texts, QStringList());
}

void TestStorageSnapshots::faultyGameStateChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    // A text that would load; each row below breaks one thing in it by a text replacement.
    const QString good = R"({"mouseRow":20,"mouseColumn":3,"catRow":4,"catColumn":27,"snacks":{"5,5":true},)"
                         R"("score":99,"difficulty":"hard","appearance":"modern","tileSize":24})";
    QTest::newRow("empty") << "";
    QTest::newRow("not JSON") << "mouseRow=20";
    // Half the text: JSON that ends in the middle.
    QTest::newRow("cut short") << good.left(good.size() / 2);
    // Valid JSON, but an array and not an object.
    QTest::newRow("array") << "[" + good + "]";
    QTest::newRow("cat column missing") << QString(good).replace(R"("catColumn":27,)", "");
    QTest::newRow("score missing") << QString(good).replace(R"("score":99,)", "");
    QTest::newRow("tile size missing") << QString(good).replace(R"(,"tileSize":24)", "");
    QTest::newRow("snacks not an object") << QString(good).replace(R"({"5,5":true})", R"(["5,5"])");
    QTest::newRow("snack without comma") << QString(good).replace(R"("5,5")", R"("5;5")");
    QTest::newRow("snack not numbers") << QString(good).replace(R"("5,5")", R"("five,5")");
    QTest::newRow("score a text") << QString(good).replace(R"("score":99)", R"("score":"ninety")");
    // 24.5 is a number but not a whole one, and it is refused.
    QTest::newRow("tile size a fraction") << QString(good).replace(R"("tileSize":24)", R"("tileSize":24.5)");
    QTest::newRow("difficulty a number") << QString(good).replace(R"("difficulty":"hard")", R"("difficulty":3)");
    // Row 25 is one past the last row of the 25-row board; the next row's column of -1 is below 0.
    QTest::newRow("mouse outside the maze") << QString(good).replace(R"("mouseRow":20)", R"("mouseRow":25)");
    QTest::newRow("cat outside the maze") << QString(good).replace(R"("catColumn":27)", R"("catColumn":-1)");
}

void TestStorageSnapshots::faultyGameStateChangesNothing()
{
    QFETCH(QString, text);
    const auto board = makeBoard({{3, 1, "cheese", "", 0}});
    const Observed before = observe(*board);
    // The load is all or nothing: whatever part is bad, the board, its snacks and the four globals
    // stay as observed.
    QVERIFY(!board->loadGameState(text));
    QCOMPARE(observe(*board), before);
    QCOMPARE(m_repaints, 0);
    QCOMPARE(m_platform->messages.texts.size(), 1);
    const QString message = m_platform->messages.texts.first();
    // A message that is only the prefix fails, so the error must add some detail after it.
    QVERIFY2(message.startsWith("Erro ao carregar o estado do jogo: ")
                 && message.size() > QString("Erro ao carregar o estado do jogo: ").size(),
             qPrintable(message));
}

void TestStorageSnapshots::fileRoundTrip()
{
    const auto board = makeBoard({{3, 1, "cheese", "", 0}, {7, 7, "cheese", "", 0}});
    board->setMouse({10, 10});
    const QString expected = board->saveGameState();
    const Observed saved = observe(*board);

    // Writes exactly saveGameState's text as UTF-8 and reports success; the file's bytes are
    // compared with that text.
    globals::saveGameToFile(board.get());
    QCOMPARE(m_platform->messages.texts, QStringList{"Estado do jogo salvo com sucesso!"});
    QCOMPARE(storagetest::readFile(statePath()), expected.toUtf8());

    // Play on, then load what was saved.
    board->setMouse({11, 11});
    board->restoreSnackState({{"20,20", true}});
    globals::gameScore = 500;
    globals::loadGameFromFile(board.get());
    // The file brings back every observed value, and a success message follows the earlier one.
    QCOMPARE(observe(*board), saved);
    QCOMPARE(m_platform->messages.texts,
             (QStringList{"Estado do jogo salvo com sucesso!", "Estado do jogo carregado com sucesso!"}));

    // Saving again replaces the file whole.
    globals::gameScore = 7;
    // The new content must replace the whole file: its bytes equal the new text alone, with
    // nothing left of the first save.
    globals::saveGameToFile(board.get());
    QCOMPARE(storagetest::readFile(statePath()), board->saveGameState().toUtf8());
}

void TestStorageSnapshots::loadWithoutFile()
{
    const auto board = makeBoard({{3, 1, "cheese", "", 0}});
    const Observed before = observe(*board);
    // With no file there, the only effect is the message that no saved state was found: nothing
    // changes and no repaint is requested.
    globals::loadGameFromFile(board.get());
    QCOMPARE(m_platform->messages.texts, QStringList{"Nenhum estado salvo encontrado."});
    QCOMPARE(observe(*board), before);
    QCOMPARE(m_repaints, 0);
}

void TestStorageSnapshots::loadOfAFaultyFileShowsNoSuccess_data()
{
    QTest::addColumn<QByteArray>("content");
    // Bad file content gets the same error prefix as a bad game-state text, and no success
    // message.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("cut short") << QByteArray(R"({"mouseRow":20,"mouseColumn":3,"catRow")");
    QTest::newRow("members missing") << QByteArray(R"({"mouseRow":20,"mouseColumn":3,"catRow":4})");
}

void TestStorageSnapshots::loadOfAFaultyFileShowsNoSuccess()
{
    QFETCH(QByteArray, content);
    // The file is written before the board is built, so the load reads this content.
    storagetest::writeFile(statePath(), content);
    const auto board = makeBoard({{3, 1, "cheese", "", 0}});
    const Observed before = observe(*board);
    globals::loadGameFromFile(board.get());
    QCOMPARE(observe(*board), before);
    QCOMPARE(m_platform->messages.texts.size(), 1);
    QVERIFY2(m_platform->messages.texts.first().startsWith("Erro ao carregar o estado do jogo: "),
             qPrintable(m_platform->messages.texts.first()));
}

void TestStorageSnapshots::fileErrors()
{
    // A folder where the file belongs can be neither written nor read.
    QVERIFY(QDir().mkpath(statePath()));
    const auto board = makeBoard({{3, 1, "cheese", "", 0}});
    const Observed before = observe(*board);

    // Both calls fail, each with its own prefix: a save error, then a load error, unlike the
    // game-state prefix for bad content. The folder stays a folder, and the board is unchanged.
    globals::saveGameToFile(board.get());
    globals::loadGameFromFile(board.get());
    QCOMPARE(m_platform->messages.texts.size(), 2);
    QVERIFY2(m_platform->messages.texts[0].startsWith("Erro ao salvar o jogo: ")
                 && m_platform->messages.texts[0].size() > QString("Erro ao salvar o jogo: ").size(),
             qPrintable(m_platform->messages.texts[0]));
    QVERIFY2(m_platform->messages.texts[1].startsWith("Erro ao carregar o jogo: ")
                 && m_platform->messages.texts[1].size() > QString("Erro ao carregar o jogo: ").size(),
             qPrintable(m_platform->messages.texts[1]));
    QVERIFY(QFileInfo(statePath()).isDir());
    QCOMPARE(observe(*board), before);
}

void TestStorageSnapshots::withoutPlayWindow()
{
    // Without a board, saving writes no file. A real save then gives the load a file to read, and
    // its messages are cleared.
    globals::saveGameToFile(nullptr);
    QVERIFY(!QFileInfo::exists(statePath()));
    const auto board = makeBoard();
    globals::saveGameToFile(board.get());
    m_platform->messages.texts.clear();

    // Loading with no board reports a load error, even though the file exists, and requests no
    // repaint.
    globals::loadGameFromFile(nullptr);
    QCOMPARE(m_platform->messages.texts.size(), 1);
    QVERIFY(m_platform->messages.texts.first().startsWith("Erro ao carregar o jogo: "));
    QCOMPARE(m_repaints, 0);
}

void TestStorageSnapshots::withoutDocumentsFolder()
{
    // Folders whose documents folder is empty. Saving then shows no message, and loading reports
    // that no saved state was found.
    platform::Folders folders{m_platform->resourcesFolder(), m_platform->appDataFolder(), QString()};
    platform::setFolders(&folders);
    const auto board = makeBoard();
    globals::saveGameToFile(board.get());
    QCOMPARE(m_platform->messages.texts, QStringList());
    globals::loadGameFromFile(board.get());
    QCOMPARE(m_platform->messages.texts, QStringList{"Nenhum estado salvo encontrado."});
    m_platform->setResourcesFolder(m_platform->resourcesFolder()); // the test folders again
}

QTEST_GUILESS_MAIN(TestStorageSnapshots)
#include "test_storage_snapshots.moc"
