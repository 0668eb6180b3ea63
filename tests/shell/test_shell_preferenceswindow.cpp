/*
 * Tests the preferences window end to end against a bench that owns the global game state. It
 * checks the layout and texts, which segments open selected for a given stored file, and what
 * Save, Cancel and Return do to the file, the preferences store, the globals and a running game.
 * Each test builds a fresh Bench, which writes the stored JSON before the window exists, because
 * the window takes its choices when instance() builds it. Tests use real mouse and key events
 * where the path matters, and call settle to delete closed windows before checking that they are
 * gone.
 */
#include "core/c_game.h"
#include "core/globals.h"
#include "platform/testing/doubles.h"
#include "play/menubar.h"
#include "play/preferences_apply.h"
#include "play/wdwgame.h"
#include "shell/support/windowbench.h"
#include "shell/wdwpreferences.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

namespace {

// The preferences window's surroundings: a preferences file with chosen
// content (none: nothing loaded) and, on request, a running game on the first
// shipped level.
class Bench : public windowtest::WindowBench {
public:
    // The default is an empty object, so a file with no content is loaded; nullopt leaves the
    // store unloaded.
    explicit Bench(const std::optional<QJsonObject> &stored = QJsonObject{}) { storePreferences(stored); }

    wdwGame *startGame()
    {
        // The game opens on the first of these two shipped levels.
        return WindowBench::startGame({QStringLiteral("level001.txt"), QStringLiteral("level002.txt")});
    }
    QJsonObject savedFile() const { return savedPreferences(); }
};

using windowtest::settle;

// Captions in segment order, for comparison with a whole expected list.
QStringList captionsOf(const SegmentedControl *control)
{
    QStringList captions;
    for (int i = 0; i < control->segmentCount(); ++i)
        captions << control->caption(i);
    return captions;
}

// Designed segment widths; the click test uses effectiveWidth instead to find where to press.
QList<int> widthsOf(const SegmentedControl *control)
{
    QList<int> widths;
    for (int i = 0; i < control->segmentCount(); ++i)
        widths << control->segmentWidth(i);
    return widths;
}

// Maps the names used in data rows to the window's accessors; an unknown name yields nullptr,
// which the tests reject with QVERIFY.
QWidget *controlNamed(wdwPreferences *window, const QString &name)
{
    const QHash<QString, QWidget *> controls{
        {"Label1", window->Label1()},       {"Label3", window->Label3()},
        {"btnSave", window->btnSave()},     {"btnCancel", window->btnCancel()},
        {"sBtnAppearance", window->sBtnAppearance()}, {"sBtnDifficulty", window->sBtnDifficulty()},
        {"Label2", window->Label2()},       {"sBtnTileSize", window->sBtnTileSize()},
        {"Label4", window->Label4()},       {"sBtnPlayers", window->sBtnPlayers()}};
    return controls.value(name);
}

} // namespace

// Each slot is one QtTest case; a matching _data slot supplies rows, and every row runs its case
// with a new Bench.
class TestShellPreferencesWindow : public QObject {
    Q_OBJECT
private slots:
    void windowIsFramelessWithTheMenuBarAndShorter();
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void textsAndSegments_data();
    void textsAndSegments();
    void withoutDeveloperToolsTheLookHasTwoSegments();
    void openingSelectsTheStoredChoices_data();
    void openingSelectsTheStoredChoices();
    void saveWritesTheChoicesAndCloses_data();
    void saveWritesTheChoicesAndCloses();
    void saveThatFailsStillAppliesAndCloses_data();
    void saveThatFailsStillAppliesAndCloses();
    void cancelAndReturnCloseWithoutWriting_data();
    void cancelAndReturnCloseWithoutWriting();
    void escapeDoesNothing();
    void accessorKeepsOneWindow();
    void withoutAStoreNoWindowIsBuilt();
    void roundTripWithoutAGame();
    void roundTripDuringAGame();
    void snapshotStaysAfterCancel();
    void playWindowTakesTheKeysAgain_data();
    void playWindowTakesTheKeysAgain();
    void screenshots();
};

void TestShellPreferencesWindow::windowIsFramelessWithTheMenuBarAndShorter()
{
    Bench bench;
    wdwPreferences *window = wdwPreferences::instance();
    // The content keeps the designed width of 600 and is 38 pixels shorter than the designed
    // height of 400.
    QCOMPARE(window->contentSize(), QSize(600, 362));
    QCOMPARE(window->designedSize(), QSize(600, 400));
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
    QVERIFY(window->menuBar());
    QVERIFY(findMenuAction(window->menuBar(), QStringLiteral("HelpAppkPreferences")));
    // Not resizable: the window is its menu bar over its content.
    window->show();
    // Equal minimum and maximum sizes leave the window a fixed size.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // The central widget ends at the window's bottom edge, so nothing sits below the content.
    QCOMPARE(window->centralWidget()->geometry().bottom() + 1, window->height());
    // Each new window is shortened again from the designed height.
    window->close();
    settle();
    // 362 again, not 400 − 38 − 38 = 324, shows the height is not cut a second time.
    QCOMPARE(wdwPreferences::instance()->contentSize(), QSize(600, 362));
}

void TestShellPreferencesWindow::controlsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("visible");
    // The buttons keep 20 pixels below them; segmented controls are as wide as their segments.
    QTest::newRow("Label1") << "Label1" << QRect(20, 20, 103, 20) << true;
    QTest::newRow("Label3") << "Label3" << QRect(20, 92, 103, 20) << true;
    // Example: Save at y 322 with height 20 ends at 342, which leaves 20 pixels to the content
    // height of 362.
    QTest::newRow("btnSave") << "btnSave" << QRect(500, 322, 80, 20) << true;
    QTest::newRow("btnCancel") << "btnCancel" << QRect(398, 322, 90, 20) << true;
    // 330 is three Appearance segments of 110; the 444-wide rows are four segments of 111 or three
    // of 148.
    QTest::newRow("sBtnAppearance") << "sBtnAppearance" << QRect(135, 20, 330, 24) << true;
    QTest::newRow("sBtnDifficulty") << "sBtnDifficulty" << QRect(135, 92, 444, 24) << true;
    QTest::newRow("Label2") << "Label2" << QRect(20, 56, 103, 20) << true;
    QTest::newRow("sBtnTileSize") << "sBtnTileSize" << QRect(135, 56, 444, 24) << true;
    // The players row and its label exist but are hidden.
    QTest::newRow("Label4") << "Label4" << QRect(20, 128, 103, 20) << false;
    QTest::newRow("sBtnPlayers") << "sBtnPlayers" << QRect(135, 128, 444, 24) << false;
}

void TestShellPreferencesWindow::controlsStandWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, visible);
    Bench bench;
    wdwPreferences *window = wdwPreferences::instance();
    window->show();
    QWidget *control = controlNamed(window, name);
    QVERIFY(control);
    // Geometry is relative to the content widget, and the last check confirms the control's parent
    // is that widget.
    QCOMPARE(control->geometry(), rect);
    QCOMPARE(control->isVisible(), visible);
    QCOMPARE(control->parentWidget(), window->content());
}

void TestShellPreferencesWindow::textsAndSegments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("Label1") << "Label1" << "Appearance" << QStringList() << QList<int>();
    QTest::newRow("Label2") << "Label2" << "Size" << QStringList() << QList<int>();
    QTest::newRow("Label3") << "Label3" << "Difficulty" << QStringList() << QList<int>();
    QTest::newRow("Label4") << "Label4" << "Players" << QStringList() << QList<int>();
    QTest::newRow("btnSave") << "btnSave" << "Save" << QStringList() << QList<int>();
    QTest::newRow("btnCancel") << "btnCancel" << "Cancel" << QStringList() << QList<int>();
    // Developer tools add "Custom" and give the three looks one width.
    QTest::newRow("sBtnAppearance") << "sBtnAppearance" << ""
                                    << QStringList{"Original (80's)", "Modern", "Custom"}
                                    << QList<int>{110, 110, 110};
    QTest::newRow("sBtnTileSize") << "sBtnTileSize" << "" << QStringList{"Original", "1.5x", "100%"}
                                  << QList<int>{148, 148, 148};
    QTest::newRow("sBtnDifficulty") << "sBtnDifficulty" << ""
                                    << QStringList{"Easy", "Medium", "Hard", "Insane"}
                                    << QList<int>{111, 111, 111, 111};
    QTest::newRow("sBtnPlayers") << "sBtnPlayers" << "" << QStringList{"Single Player", "Dual Player"}
                                 << QList<int>{222, 222};
}

void TestShellPreferencesWindow::textsAndSegments()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, widths);
    Bench bench;
    wdwPreferences *window = wdwPreferences::instance();
    QWidget *control = controlNamed(window, name);
    // The kind of control decides the checks: labels by text and black text colour, buttons by
    // text, and anything else must be a segmented control. The text column is empty and unused for
    // segmented controls.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
    } else {
        auto *segments = qobject_cast<SegmentedControl *>(control);
        QVERIFY(segments);
        QCOMPARE(captionsOf(segments), captions);
        QCOMPARE(widthsOf(segments), widths);
        // A segmented control allows exactly one selected segment and takes no keyboard focus.
        QCOMPARE(segments->selectionMode(), SegmentedControl::SelectionMode::One);
        QCOMPARE(segments->focusPolicy(), Qt::NoFocus);
    }
}

void TestShellPreferencesWindow::withoutDeveloperToolsTheLookHasTwoSegments()
{
    Bench bench(QJsonObject{{"appearance", "custom"}, {"difficulty", "hard"}});
    // The override comes after Bench stored the file but before instance() builds the window,
    // whose segments are set when it is built.
    DesignedWindow::overrideDeveloperTools(false);
    wdwPreferences *window = wdwPreferences::instance();
    QCOMPARE(captionsOf(window->sBtnAppearance()), (QStringList{"Original (80's)", "Modern"}));
    // Two segments of 222 fill the same 444 pixels as the other rows.
    QCOMPARE(widthsOf(window->sBtnAppearance()), (QList<int>{222, 222}));
    // A stored look that has no segment here keeps the first one; the rest still opens.
    QCOMPARE(window->sBtnAppearance()->selectedSegmentIndex(), 0);
    // "hard" is index 2 of Easy, Medium, Hard, Insane.
    QCOMPARE(window->sBtnDifficulty()->selectedSegmentIndex(), 2);
}

void TestShellPreferencesWindow::openingSelectsTheStoredChoices_data()
{
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<int>("appearance");
    QTest::addColumn<int>("tileSize");
    QTest::addColumn<int>("difficulty");
    // Missing keys select the first segment in every row.
    QTest::newRow("nothing stored") << QJsonObject{} << 0 << 0 << 0;
    QTest::newRow("original 16 easy")
        << QJsonObject{{"appearance", "original"}, {"tileSize", 16}, {"difficulty", "easy"}} << 0 << 0 << 0;
    QTest::newRow("modern 24 medium")
        << QJsonObject{{"appearance", "modern"}, {"tileSize", 24}, {"difficulty", "medium"}} << 1 << 1 << 1;
    QTest::newRow("custom 32 hard")
        << QJsonObject{{"appearance", "custom"}, {"tileSize", 32}, {"difficulty", "hard"}} << 2 << 2 << 2;
    // "insane" is the fourth difficulty, index 3; the rows not stored stay at 0.
    QTest::newRow("insane") << QJsonObject{{"difficulty", "insane"}} << 0 << 0 << 3;
    // Tile sizes 16, 24 and 32 map to indexes 0, 1 and 2; 20 matches none and falls back to 0.
    QTest::newRow("tile size 20") << QJsonObject{{"tileSize", 20}} << 0 << 0 << 0;
    // A string where the tile size should be a number and unknown texts also fall back to index 0.
    QTest::newRow("unknown texts")
        << QJsonObject{{"appearance", "neon"}, {"tileSize", "big"}, {"difficulty", "brutal"}} << 0 << 0 << 0;
    QTest::newRow("letter case does not matter")
        << QJsonObject{{"appearance", "Modern"}, {"difficulty", "HARD"}} << 1 << 0 << 2;
}

void TestShellPreferencesWindow::openingSelectsTheStoredChoices()
{
    QFETCH(QJsonObject, stored);
    QFETCH(int, appearance);
    QFETCH(int, tileSize);
    QFETCH(int, difficulty);
    Bench bench(stored);
    wdwPreferences *window = wdwPreferences::instance();
    QCOMPARE(window->sBtnAppearance()->selectedSegmentIndex(), appearance);
    QCOMPARE(window->sBtnTileSize()->selectedSegmentIndex(), tileSize);
    QCOMPARE(window->sBtnDifficulty()->selectedSegmentIndex(), difficulty);
    // Players opens on its first segment whatever is stored.
    QCOMPARE(window->sBtnPlayers()->selectedSegmentIndex(), 0);
}

void TestShellPreferencesWindow::saveWritesTheChoicesAndCloses_data()
{
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QList<int>>("choose");  // appearance, tile size, difficulty; -1 leaves it
    QTest::addColumn<QJsonObject>("written");
    // These keys are not shown in the window, and every row expects them in the written file
    // unchanged.
    const QJsonObject others{{"version", 1}, {"moveKeys", "ijkl"}};
    QJsonObject tile20 = others;
    tile20.insert("tileSize", 20);
    // Saving without any change writes the first choice of each row.
    QTest::newRow("nothing changed, nothing stored")
        << others << QList<int>{-1, -1, -1}
        << QJsonObject{{"version", 1}, {"moveKeys", "ijkl"}, {"appearance", "original"}, {"tileSize", 16},
                       {"difficulty", "easy"}};
    // An unmatched tile size is not kept: the window opens on index 0, so saving writes 16.
    QTest::newRow("tile size 20 becomes 16")
        << tile20 << QList<int>{-1, -1, -1}
        << QJsonObject{{"version", 1}, {"moveKeys", "ijkl"}, {"appearance", "original"}, {"tileSize", 16},
                       {"difficulty", "easy"}};
    QTest::newRow("modern 24 medium")
        << others << QList<int>{1, 1, 1}
        << QJsonObject{{"version", 1}, {"moveKeys", "ijkl"}, {"appearance", "modern"}, {"tileSize", 24},
                       {"difficulty", "medium"}};
    QTest::newRow("custom 32 insane")
        << others << QList<int>{2, 2, 3}
        << QJsonObject{{"version", 1}, {"moveKeys", "ijkl"}, {"appearance", "custom"}, {"tileSize", 32},
                       {"difficulty", "insane"}};
    QJsonObject custom = others;
    custom.insert("appearance", "custom");
    // A stored custom look opens on index 2 and is written back as custom.
    QTest::newRow("stored custom stays custom")
        << custom << QList<int>{-1, -1, -1}
        << QJsonObject{{"version", 1}, {"moveKeys", "ijkl"}, {"appearance", "custom"}, {"tileSize", 16},
                       {"difficulty", "easy"}};
    QTest::newRow("hard")
        << others << QList<int>{0, 0, 2}
        << QJsonObject{{"version", 1}, {"moveKeys", "ijkl"}, {"appearance", "original"}, {"tileSize", 16},
                       {"difficulty", "hard"}};
}

void TestShellPreferencesWindow::saveWritesTheChoicesAndCloses()
{
    QFETCH(QJsonObject, stored);
    QFETCH(QList<int>, choose);
    QFETCH(QJsonObject, written);
    Bench bench(stored);
    // Two players first, so the check below can see Save switch to one.
    globals::singlePlayer = false;
    wdwPreferences *window = wdwPreferences::instance();
    window->show();
    const QList<SegmentedControl *> rows{window->sBtnAppearance(), window->sBtnTileSize(),
                                         window->sBtnDifficulty()};
    for (int i = 0; i < rows.size(); ++i) {
        if (choose.at(i) < 0)
            continue;
        // Pressed as the player would.
        SegmentedControl *row = rows.at(i);
        // The click lands 5 pixels into the wanted segment. Example: index 2 in a row of 110-pixel
        // segments gives 110 + 110 + 5 = 225.
        int left = 0;
        for (int s = 0; s < choose.at(i); ++s)
            left += row->effectiveWidth(s);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(left + 5, 10));
        QCOMPARE(row->selectedSegmentIndex(), choose.at(i));
    }
    // The QPointer turns null once the window is deleted, which settle brings about below.
    QPointer<wdwPreferences> alive(window);
    QTest::mouseClick(window->btnSave(), Qt::LeftButton);
    // The whole file is compared: the other keys kept and the three choices written.
    QCOMPARE(bench.savedFile(), written);
    // Every Save chooses one player; the stored choices reach the game.
    QVERIFY(globals::singlePlayer);
    QCOMPARE(globals::appearance, written.value("appearance").toString());
    // toInteger gives a qint64 to compare with globals::gameTileSize.
    QCOMPARE(globals::gameTileSize, written.value("tileSize").toInteger());
    QCOMPARE(globals::difficulty, written.value("difficulty").toString());
    // A save that worked shows no message.
    QVERIFY(bench.fakes.messages.texts.isEmpty());
    // The window stops being the open one right at the click, although it still exists until
    // settle.
    QCOMPARE(wdwPreferences::openWindow(), nullptr);
    settle();
    QVERIFY(alive.isNull());
}

void TestShellPreferencesWindow::saveThatFailsStillAppliesAndCloses_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::newRow("store never loaded") << false;
    QTest::newRow("file cannot be written") << true;
}

void TestShellPreferencesWindow::saveThatFailsStillAppliesAndCloses()
{
    QFETCH(bool, loaded);
    // A store that was never loaded has no file to write; a loaded one whose
    // file has become a folder cannot replace it.
    Bench bench(loaded ? std::optional<QJsonObject>(QJsonObject{{"difficulty", "easy"}}) : std::nullopt);
    if (loaded) {
        const QString file = PreferencesModule::Preferences->preferencesFile();
        QVERIFY(QFile::remove(file));
        // The folder takes the file's exact path, so writing the preferences file cannot succeed.
        QVERIFY(QDir().mkpath(file));
    }
    // This change goes only into the store in memory, and the failed write cannot put it on disk.
    PreferencesModule::Preferences->Set("moveKeys", "arrows");
    globals::singlePlayer = false;
    wdwPreferences *window = wdwPreferences::instance();
    window->show();
    // Index 3 is Insane, set directly rather than clicked.
    window->sBtnDifficulty()->setSelectedSegmentIndex(3);
    // The message comes before the choices are applied and the window closes.
    bool stillOpen = false;
    QString difficultyThen;
    bool singleThen = true;
    // Runs while the message is shown and records the state at that moment for the checks after
    // the click.
    bench.fakes.messages.onShow = [&](const QString &) {
        stillOpen = wdwPreferences::openWindow() == window;
        difficultyThen = globals::difficulty;
        singleThen = globals::singlePlayer;
    };
    window->btnSave()->click();
    QCOMPARE(bench.fakes.messages.texts, QStringList{QStringLiteral("Could not save preferences.")});
    QVERIFY(stillOpen);
    // An empty difficulty shows the choices had not reached the globals yet; Bench left the
    // globals at their defaults.
    QVERIFY(difficultyThen.isEmpty());
    QVERIFY(!singleThen);
    // After the message, the store holds the new value, the globals have it and one player is
    // chosen, just as after a save that worked.
    QCOMPARE(PreferencesModule::Preferences->Get("difficulty").toString(), QStringLiteral("insane"));
    QCOMPARE(globals::difficulty, QStringLiteral("insane"));
    QVERIFY(globals::singlePlayer);
    QCOMPARE(wdwPreferences::openWindow(), nullptr);
}

void TestShellPreferencesWindow::cancelAndReturnCloseWithoutWriting_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Cancel pressed") << false << true;
    QTest::newRow("Return key") << true << true;
    QTest::newRow("Return key, window not on screen yet") << true << false;
}

void TestShellPreferencesWindow::cancelAndReturnCloseWithoutWriting()
{
    QFETCH(bool, byReturn);
    QFETCH(bool, shown);
    // Nothing else is stored, so the file must still hold exactly these two keys afterwards.
    const QJsonObject stored{{"appearance", "modern"}, {"tileSize", 24}};
    Bench bench(stored);
    wdwPreferences *window = wdwPreferences::instance();
    if (shown)
        window->show();
    // Selections change without clicks; none of them may reach the file, the store or the globals.
    window->sBtnAppearance()->setSelectedSegmentIndex(0);
    window->sBtnDifficulty()->setSelectedSegmentIndex(3);
    globals::singlePlayer = false;
    if (byReturn) {
        // Return presses Cancel, also with Save holding the focus.
        window->btnSave()->setFocus();
        // In the last data row the window was never shown, and Return still works on it.
        QTest::keyClick(window->btnSave(), Qt::Key_Return);
    } else {
        QTest::mouseClick(window->btnCancel(), Qt::LeftButton);
    }
    QCOMPARE(wdwPreferences::openWindow(), nullptr);
    // The file is compared whole, so any write would show here.
    QCOMPARE(bench.savedFile(), stored);
    QCOMPARE(PreferencesModule::Preferences->Get("appearance").toString(), QStringLiteral("modern"));
    // Unlike Save, Cancel leaves the player count as it was.
    QVERIFY(!globals::singlePlayer);
    // Appearance stays at its reset value, empty, because nothing applied the choices.
    QVERIFY(globals::appearance.isEmpty());
}

void TestShellPreferencesWindow::escapeDoesNothing()
{
    Bench bench;
    wdwPreferences *window = wdwPreferences::instance();
    window->show();
    // The window stays open and remains the open one after Escape.
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(wdwPreferences::openWindow(), window);
    QVERIFY(window->isVisible());
}

void TestShellPreferencesWindow::accessorKeepsOneWindow()
{
    Bench bench;
    QCOMPARE(wdwPreferences::openWindow(), nullptr);
    wdwPreferences *first = wdwPreferences::instance();
    QPointer<wdwPreferences> alive(first);
    // While a window is open, instance() returns it rather than building another.
    QCOMPARE(wdwPreferences::instance(), first);
    QCOMPARE(wdwPreferences::openWindow(), first);
    // Cancel clears openWindow at once, but the window is deleted only at settle.
    first->btnCancel()->click();
    QCOMPARE(wdwPreferences::openWindow(), nullptr);
    // A new window while the closed one is still waiting to be deleted.
    QVERIFY(alive);
    // instance() builds a second window even though the first still exists.
    wdwPreferences *second = wdwPreferences::instance();
    QVERIFY(second != first);
    QCOMPARE(wdwPreferences::openWindow(), second);
    settle();
    // settle deletes only the closed first window; the second stays the open one.
    QVERIFY(alive.isNull());
    QCOMPARE(wdwPreferences::openWindow(), second);
}

void TestShellPreferencesWindow::withoutAStoreNoWindowIsBuilt()
{
    Bench bench;
    // With the store gone, instance() throws NilObjectError and registers no window.
    PreferencesModule::Preferences.reset();
    QVERIFY_THROWS_EXCEPTION(NilObjectError, wdwPreferences::instance());
    QCOMPARE(wdwPreferences::openWindow(), nullptr);
}

void TestShellPreferencesWindow::roundTripWithoutAGame()
{
    Bench bench(QJsonObject{{"appearance", "original"}, {"tileSize", 16}, {"difficulty", "easy"}});
    // Values set before the window opens. Without a game, opening must not overwrite them or fill
    // catState and snackState.
    const QVariantMap earlier{{"row", 4}, {"column", 6}};
    globals::mouseState = earlier;
    globals::catState = std::nullopt;
    wdwPreferences *window = wdwPreferences::instance();
    // No game: the snapshot is left as it was.
    QCOMPARE(globals::mouseState, std::optional<QVariantMap>(earlier));
    QVERIFY(!globals::catState);
    QVERIFY(!globals::snackState);
    window->sBtnAppearance()->setSelectedSegmentIndex(1);
    window->sBtnTileSize()->setSelectedSegmentIndex(2);
    window->btnSave()->click();
    // No game was running, so Save opens no play window.
    QCOMPARE(wdwGame::openWindow(), nullptr);
    QCOMPARE(globals::appearance, QStringLiteral("modern"));
    // Tile size index 2 stands for 32.
    QCOMPARE(globals::gameTileSize, qint64(32));
    // A new window shows what was saved.
    wdwPreferences *again = wdwPreferences::instance();
    QCOMPARE(again->sBtnAppearance()->selectedSegmentIndex(), 1);
    QCOMPARE(again->sBtnTileSize()->selectedSegmentIndex(), 2);
    // Difficulty was left untouched and stays easy, index 0.
    QCOMPARE(again->sBtnDifficulty()->selectedSegmentIndex(), 0);
}

void TestShellPreferencesWindow::roundTripDuringAGame()
{
    Bench bench(QJsonObject{{"appearance", "original"}, {"tileSize", 16}, {"difficulty", "easy"},
                            {"moveKeys", "arrows"}});
    wdwGame *play = bench.startGame();
    const std::shared_ptr<c_game> board = play->game();
    QVERIFY(board && board->myMouse && board->myCat);
    // The player has moved and eaten some snacks.
    board->setMouse({13, 5});
    board->setCat({3, 15});
    // Only the first three snacks stay. Their keys use the "row,column" form that the later
    // comparison with saveSnackState expects.
    board->aSnacks.erase(board->aSnacks.begin() + 3, board->aSnacks.end());
    QVariantMap snacks;
    for (const c_snack &snack : board->aSnacks)
        snacks.insert(QStringLiteral("%1,%2").arg(snack.row).arg(snack.column), true);
    // Score and gameMices must carry over to the new board.
    globals::gameScore = 70;
    globals::gameMices = 2;

    wdwPreferences *window = wdwPreferences::instance();
    window->show();
    // The snapshot of this moment, tied to this board.
    QCOMPARE(globals::mouseState, std::optional<QVariantMap>(QVariantMap{{"row", 13}, {"column", 5}}));
    QCOMPARE(globals::catState, std::optional<QVariantMap>(QVariantMap{{"row", 3}, {"column", 15}}));
    QCOMPARE(globals::snackState, std::optional<QVariantMap>(snacks));
    QVERIFY(globals::snapshotBelongsToOpenGame());

    window->sBtnTileSize()->setSelectedSegmentIndex(1);
    window->sBtnDifficulty()->setSelectedSegmentIndex(2);
    window->btnSave()->click();
    // settle deletes the closed windows before the play window is checked.
    settle();

    // The game goes on in a new play window with the new choices.
    wdwGame *after = wdwGame::openWindow();
    QVERIFY(after);
    const std::shared_ptr<c_game> next = after->game();
    // A different board from before; the mouse, cat and snacks checked next come back from the
    // snapshot.
    QVERIFY(next && next != board);
    // Tile size index 1 stands for 24, and difficulty index 2 for hard.
    QCOMPARE(globals::gameTileSize, qint64(24));
    QCOMPARE(globals::difficulty, QStringLiteral("hard"));
    QCOMPARE(next->myMouse->row, qint64(13));
    QCOMPARE(next->myMouse->column, qint64(5));
    QCOMPARE(next->myCat->row, qint64(3));
    QCOMPARE(next->myCat->column, qint64(15));
    QCOMPARE(next->saveSnackState(), snacks);
    QCOMPARE(globals::gameScore, qint64(70));
    QCOMPARE(globals::gameMices, qint64(2));
    // The game stays on the first level.
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(wdwPreferences::openWindow(), nullptr);
}

void TestShellPreferencesWindow::snapshotStaysAfterCancel()
{
    Bench bench(QJsonObject{{"appearance", "original"}, {"tileSize", 16}, {"difficulty", "easy"}});
    wdwGame *play = bench.startGame();
    // The mouse moves before the window opens; the column check below shows the snapshot holds
    // column 7.
    play->game()->setMouse({13, 7});
    wdwPreferences::instance()->btnCancel()->click();
    settle();
    // Cancel keeps the same play window.
    QCOMPARE(wdwGame::openWindow(), play);
    QCOMPARE(globals::mouseState->value("column").toInt(), 7);
    QVERIFY(globals::snapshotBelongsToOpenGame());
    // The tile size is unchanged after Cancel.
    QCOMPARE(globals::gameTileSize, qint64(16));
}

void TestShellPreferencesWindow::playWindowTakesTheKeysAgain_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel clicked") << QStringLiteral("cancel");
    QTest::newRow("Return (Cancel is the default button)") << QStringLiteral("return");
    QTest::newRow("Save") << QStringLiteral("save");
}

void TestShellPreferencesWindow::playWindowTakesTheKeysAgain()
{
    QFETCH(QString, how);
    Bench bench(QJsonObject{{"appearance", "original"}, {"tileSize", 16}, {"difficulty", "easy"}});
    bench.startGame();
    wdwPreferences *window = wdwPreferences::instance();
    window->show();
    window->activateWindow();
    // The window must really be active, because the checks afterwards are about which window has
    // the keyboard.
    QVERIFY(QTest::qWaitForWindowActive(window));

    if (how == QLatin1String("cancel"))
        QTest::mouseClick(window->btnCancel(), Qt::LeftButton);
    else if (how == QLatin1String("return"))
        QTest::keyClick(window, Qt::Key_Return);
    else
        QTest::mouseClick(window->btnSave(), Qt::LeftButton);
    QCOMPARE(wdwPreferences::openWindow(), nullptr);
    settle();

    // The play window of the game that goes on has the keyboard, so that the
    // arrows steer the mouse at once.
    wdwGame *play = wdwGame::openWindow();
    QVERIFY(play);
    // QTRY_COMPARE polls, because activation by the window system may arrive later.
    QTRY_COMPARE(QApplication::activeWindow(), play);
    QCOMPARE(QGuiApplication::focusWindow(), play->windowHandle());
}

void TestShellPreferencesWindow::screenshots()
{
    // PURROW_SCREENSHOTS=<folder> saves a picture of the window there.
    const QString folder = qEnvironmentVariable("PURROW_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("PURROW_SCREENSHOTS is not set");
    Bench bench(QJsonObject{{"appearance", "modern"}, {"tileSize", 24}, {"difficulty", "hard"}});
    wdwPreferences *window = wdwPreferences::instance();
    window->show();
    QDir().mkpath(folder);
    // grab renders the shown window into a pixmap, and the test fails if the picture cannot be
    // saved.
    QVERIFY(window->grab().save(QDir(folder).filePath("preferences.png")));
}

// QTEST_MAIN creates the application object the widgets need and runs every test slot.
QTEST_MAIN(TestShellPreferencesWindow)
#include "test_shell_preferenceswindow.moc"
