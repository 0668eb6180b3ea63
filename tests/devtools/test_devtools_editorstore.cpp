/*
 * Drives the editor's two store buttons against a level database of two levels and a level server
 * that refuses connections, then checks four outcomes: the messages shown, the database rows, the
 * files in the level folder, and whether the level list was filled again. Each data row picks a
 * button, an optional chosen row, typed maze text and a save dialog answer. The test function
 * applies these in that order before the click. A fresh StoreBench per row resets the database and
 * folder, and its destructor drops the server override.
 */
#include "devtools/levelstore.h"
#include "devtools/support/editorbench.h"
#include "devtools/trevio_desktoptextarea.h"
#include "devtools/wdweditor.h"
#include "platform/lineend.h"
#include "storage/support/leveldbfixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTreeWidget>

namespace {

// The message expected when storing tries the unreachable level server; the data rows that change
// a database row expect it once, the rejected ones never.
const QString kNoServer = QStringLiteral("Nao conectou ao banco de dados");

// The editor over a level database of two levels, its level folder, and a
// level server that cannot be reached.
class StoreBench : public editortest::EditorBench {
public:
    StoreBench() : EditorBench({editortest::loopLevel(), editortest::corridorLevel()})
    {
        // Creates the Levels folder under the resources folder before any store runs.
        QDir(platform.resourcesFolder()).mkpath(QStringLiteral("Levels"));
        // The probe takes a free local port only to learn its number; the probe is destroyed when
        // the constructor returns, so connecting to that port is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        levelserver::LevelServerSettings closed;
        closed.host = QStringLiteral("127.0.0.1");
        closed.port = probe.serverPort();
        levelstore::overrideLevelServer(closed);
    }
    // Clears the override so a later bench or test starts without it.
    ~StoreBench() { levelstore::overrideLevelServer(std::nullopt); }

    QList<storagetest::LevelRow> shippedRows() const
    {
        // Reads the rows back from the database file in the resources folder, so the checks see
        // what the store actually wrote.
        return storagetest::readLevelDatabase(QDir(platform.resourcesFolder()).filePath("PurrowDB.sqlite"));
    }
    QStringList levelFiles() const
    {
        // Only plain files are listed, sorted by name, so the Levels folder's own entries and
        // subfolders never appear.
        return QDir(levelstore::levelFolder()).entryList(QDir::Files);
    }
};

} // namespace

class TestEditorStore : public QObject {
    Q_OBJECT
private slots:
    void buttonsStoreTheLevelText_data();
    void buttonsStoreTheLevelText();
};

void TestEditorStore::buttonsStoreTheLevelText_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("chosenRow");        // -1: none
    QTest::addColumn<QStringList>("maze");     // typed into the level text; empty: left as it is
    QTest::addColumn<QString>("dialogAnswer"); // a file in the level folder; empty: cancelled
    QTest::addColumn<qint64>("storedAs");      // the row that holds the text afterwards; 0: none
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("refilled");
    const QStringList edited{"#######", "#C...M#", "#.##..#", "#.....#", "#######"};
    const QStringList isolated{"#######", "#C...M#", "#..#..#", "#.....#", "#######"};
    // Row 0 is overwritten in place, and the expected file is 1.mzl although the dialog answered
    // 1.txt.
    QTest::newRow("Save of the chosen level, through the dialog")
        << "btnSave" << 0 << edited << "1.txt" << qint64(1) << QStringList{"1.mzl"} << QStringList{kNoServer} << true;
    // Cancelling the dialog still writes row 2, but no file appears and the list is not filled
    // again.
    QTest::newRow("Save with the dialog cancelled")
        << "btnSave" << 1 << edited << "" << qint64(2) << QStringList() << QStringList{kNoServer} << false;
    // With two listed levels the new one lands in row 3 and its file is numbered to match,
    // level003.mzl.
    QTest::newRow("Save new level after the listed ones")
        << "btnSaveNewLevel" << 0 << edited << "" << qint64(3) << QStringList{"level003.mzl"}
        << QStringList{kNoServer} << true;
    // The only change from edited is the lone wall in the middle row; the store rejects the maze
    // with its message and writes nothing.
    QTest::newRow("Save new level with an isolated wall typed in")
        << "btnSaveNewLevel" << 0 << isolated << "" << qint64(0) << QStringList()
        << QStringList{"labirinto com erro"} << false;
    // No chosen row and no typed text: the store refuses before the save dialog's answer could
    // matter.
    QTest::newRow("Save on a fresh editor")
        << "btnSave" << -1 << QStringList() << "x.txt" << qint64(0) << QStringList()
        << QStringList{"The level text holds no maze to store."} << false;
}

void TestEditorStore::buttonsStoreTheLevelText()
{
    QFETCH(QString, button);
    QFETCH(int, chosenRow);
    QFETCH(QStringList, maze);
    QFETCH(QString, dialogAnswer);
    QFETCH(qint64, storedAs);
    QFETCH(QStringList, files);
    QFETCH(QStringList, messages);
    QFETCH(bool, refilled);
    StoreBench bench;
    wdwEditor *editor = bench.open();
    // Choosing comes before typing, so the typed maze replaces whatever choosing loaded into the
    // level text.
    if (chosenRow >= 0)
        StoreBench::choose(editor, chosenRow);
    if (!maze.isEmpty())
        editor->txtLevel()->setText(editortest::textOf(maze));
    if (!dialogAnswer.isEmpty())
        bench.platform.saveDialog.answer = QDir(levelstore::levelFolder()).filePath(dialogAnswer);
    // Snapshot of the rows before the click, for the unchanged-database check.
    const QList<storagetest::LevelRow> before = bench.shippedRows();
    // A mark on a row's author shows whether the list was filled again.
    editor->lbxLevels()->topLevelItem(0)->setText(1, QStringLiteral("marker"));

    auto *pressed = editor->findChild<QPushButton *>(button);
    QVERIFY(pressed);
    // Forced on so the click reaches the button's handler even where the editor's state would
    // leave it disabled.
    pressed->setEnabled(true);
    QTest::mouseClick(pressed, Qt::LeftButton);

    QCOMPARE(bench.platform.messages.texts, messages);
    const QList<storagetest::LevelRow> after = bench.shippedRows();
    if (storedAs == 0) {
        QCOMPARE(after, before);
    } else {
        // Saving as row 1 keeps two rows (max of 2 and 1), while a new level as row 3 grows the
        // table to 3.
        QCOMPARE(after.size(), std::max<qsizetype>(before.size(), storedAs));
        QCOMPARE(after.at(storedAs - 1).level, editortest::textOf(maze));
    }
    QCOMPARE(bench.levelFiles(), files);
    for (const QString &file : files) {
        QFile written(QDir(levelstore::levelFolder()).filePath(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), editortest::textOf(maze));
    }
    // The marker is gone exactly when the list was rebuilt, so an empty search must equal
    // refilled.
    QCOMPARE(editor->lbxLevels()->findItems(QStringLiteral("marker"), Qt::MatchExactly, 1).isEmpty(), refilled);
    // Storing leaves the editor's text and board alone.
    if (!maze.isEmpty())
        QCOMPARE(editor->txtLevel()->text(), editortest::textOf(maze));
    // Storing never closes the editor, whatever the outcome.
    QVERIFY(editor->isVisible());
}

QTEST_MAIN(TestEditorStore)
#include "test_devtools_editorstore.moc"
