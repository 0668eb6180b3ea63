/*
 * Tests the About window. The tests cover its fixed frameless size, where its controls stand, its
 * texts, picture and version label, and the link that opens a web page through the fake URL
 * opener. They also cover a level chooser with a preview canvas. The chooser shows only in
 * developer builds while the command key is held. Its preview builds its own board and leaves the
 * shared maze globals alone. Other tests check what Continue does at start, with a chosen level,
 * over a running game and after the end of the game. Menu commands and keys must keep one About
 * and one preferences window. Each test builds a Bench for resources, two levels and stored
 * preferences.
 */
#include "core/assets.h"
#include "core/c_game.h"
#include "core/globals.h"
#include "core/playwindow_hooks.h"
#include "core/texts.h"
#include "platform/testing/doubles.h"
#include "play/menubar.h"
#include "play/preferences_apply.h"
#include "play/wdwgame.h"
#include "shell/designedwindow.h"
#include "shell/wdwpreferences.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "storage/preferences.h"
#include "windows/support/commandsbench.h"
#include "windows/trevio_controls.h"
#include "platform/modifierkeys.h"
#include "windows/wdwabout.h"
#include "windows/wdwgameversion2.h"
#include "windows/windowcommands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The About window's surroundings: the built pictures, a level database of two
// shipped levels, stored preferences and the window commands installed.
class Bench : public windowtest::CommandsBench {
public:
    // The order matters: the resources and the two-level database come first, and the preferences
    // are stored before globals::setPreferences runs.
    Bench()
    {
        copyBuiltResources();
        openLevels({QStringLiteral("level001.txt"), QStringLiteral("level002.txt")});
        storePreferences(QJsonObject{{"appearance", "original"}, {"tileSize", 16}, {"difficulty", "easy"},
                                     {"moveKeys", "arrows"}});
        globals::setPreferences();
    }
};

using windowtest::settle;

// An About window opened as by the developer who holds the command key.
wdwAbout *openLevelChooser()
{
    // The probe is set before instance(), since the chooser tests set the key before the window is
    // opened.
    platform::setCommandKeyProbe([] { return true; });
    return wdwAbout::instance();
}

// Counts the pixels of exactly this colour in the whole image: the preview test checks a blank
// canvas with it and counts drawn walls.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++count;
    return count;
}

// Turns a data row's name into the control. An unknown name gives nullptr through QHash::value,
// which the test's QVERIFY catches.
QWidget *controlNamed(wdwAbout *window, const QString &name)
{
    const QHash<QString, QWidget *> controls{
        {"btnContinue", window->btnContinue()}, {"ivAbout", window->ivAbout()},
        {"lblVersion", window->lblVersion()},   {"lblAbout", window->lblAbout()},
        {"lblMoreInfo", window->lblMoreInfo()}, {"myCanvas", window->myCanvas()},
        {"lbxLevels", window->lbxLevels()}};
    return controls.value(name);
}

} // namespace

class TestWindowsAbout : public QObject {
    Q_OBJECT
private slots:
    void windowIsFramelessWithTheMenuBarAndShorter();
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void textsPictureAndVersion();
    void linkShowsBlackUnderlinedAndOpensTheProductPage();
    void missingPictureLeavesTheViewerEmpty();
    void levelChooserOnlyWithModifierInDeveloperBuilds_data();
    void levelChooserOnlyWithModifierInDeveloperBuilds();
    void levelChooserBeforeTheDatabaseConnectionStaysEmpty();
    void previewDrawsTheChosenLevelWithoutTouchingTheGame();
    void continueAtStartOpensThePlayWindow_data();
    void continueAtStartOpensThePlayWindow();
    void continueDoesNotEndTheProgram();
    void continueOpensTheChosenLevel();
    void continueOverARunningGameKeepsIt();
    void continueAfterTheEndOfTheGameStartsANewGame();
    void aboutCommandKeepsOneWindow();
    void optionsCommandShowsThePreferencesWindow();
    void menuKeysInEachWindow_data();
    void menuKeysInEachWindow();
    void screenshots();
};

void TestWindowsAbout::windowIsFramelessWithTheMenuBarAndShorter()
{
    Bench bench;
    wdwAbout *window = wdwAbout::instance();
    QVERIFY(window->isVisible());
    // The window has a fixed content size of 800 × 562, with equal minimum and maximum sizes. No
    // frame is drawn, yet the window has the HelpAbout menu item. The central widget reaches the
    // window's bottom edge.
    QCOMPARE(window->contentSize(), QSize(800, 562));
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window->windowTitle(), QStringLiteral("About Purrow"));
    QVERIFY(findMenuAction(window->menuBar(), QStringLiteral("HelpAbout")));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->centralWidget()->geometry().bottom() + 1, window->height());
}

void TestWindowsAbout::controlsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("visible");
    // The bottom row moves up with the lower edge; the canvas loses 38 pixels.
    QTest::newRow("btnContinue") << "btnContinue" << QRect(690, 522, 90, 20) << true;
    QTest::newRow("ivAbout") << "ivAbout" << QRect(20, 20, 482, 386) << true;
    QTest::newRow("lblVersion") << "lblVersion" << QRect(690, 542, 90, 20) << true;
    QTest::newRow("lblAbout") << "lblAbout" << QRect(515, 20, 265, 385) << true;
    QTest::newRow("lblMoreInfo") << "lblMoreInfo" << QRect(20, 522, 483, 32) << true;
    // The canvas and the level list are placed but hidden unless the level chooser is open.
    QTest::newRow("myCanvas") << "myCanvas" << QRect(20, 20, 482, 316) << false;
    QTest::newRow("lbxLevels") << "lbxLevels" << QRect(20, 418, 285, 130) << false;
}

void TestWindowsAbout::controlsStandWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, visible);
    Bench bench;
    wdwAbout *window = wdwAbout::instance();
    QWidget *control = controlNamed(window, name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
    QCOMPARE(control->isVisible(), visible);
}

void TestWindowsAbout::textsPictureAndVersion()
{
    Bench bench;
    wdwAbout *window = wdwAbout::instance();
    QCOMPARE(window->btnContinue()->text(), QStringLiteral("Continue"));
    // Continue is the default button, which is why the Return key in
    // continueAtStartOpensThePlayWindow works the same as a click; the window has no cancel
    // button.
    QCOMPARE(window->defaultButton(), window->btnContinue());
    QCOMPARE(window->cancelButton(), nullptr);
    QCOMPARE(window->lblAbout()->text(), globals::kAbout());
    QVERIFY(window->lblAbout()->text().endsWith("The game cannot be paused!\nThe game cannot be saved!"));
    QVERIFY(window->lblAbout()->wordWrap());
    QCOMPARE(window->lblAbout()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // The version as major.minor.bug; the designer text is never seen.
    QCOMPARE(window->lblVersion()->text(), QStringLiteral("v1.1.1"));
    QCOMPARE(window->lblVersion()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(window->lblVersion()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(window->lblMoreInfo()->text(), QStringLiteral("For more information, click here."));
    // The system font at its default size everywhere (the link adds only its underline).
    for (QWidget *control : {static_cast<QWidget *>(window->btnContinue()), static_cast<QWidget *>(window->lblVersion()),
                             static_cast<QWidget *>(window->lblAbout()), static_cast<QWidget *>(window->lblMoreInfo()),
                             static_cast<QWidget *>(window->lbxLevels())}) {
        // Compared with the application font for each control's class, so a size set by the design
        // would show up here.
        QCOMPARE(control->font().pointSizeF(), QApplication::font(control).pointSizeF());
        QVERIFY(!control->font().bold() && !control->font().italic());
    }
    QVERIFY(window->ivAbout()->autoFit);
    QVERIFY(!window->ivAbout()->image().isNull());
    QCOMPARE(window->ivAbout()->image(), _x_about());
    // Without the chooser no board is built for the window.
    QVERIFY(!window->game());
}

void TestWindowsAbout::linkShowsBlackUnderlinedAndOpensTheProductPage()
{
    Bench bench;
    wdwAbout *window = wdwAbout::instance();
    trevio_desktopLabel *link = window->lblMoreInfo();
    // The label's designed colour is blue and underlined; what shows is black.
    QCOMPARE(link->txtColor, QColor(0, 0, 0xFF));
    QVERIFY(link->showUnderline);
    // The window's own opening step makes the link black after the label applied blue.
    QCOMPARE(link->textColor(), QColor(0, 0, 0));
    QVERIFY(link->font().underline());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, 10));
    // One click opens exactly one URL through the fakes: an https page with the path /about.htm.
    QCOMPARE(bench.fakes.urls.opened.size(), 1);
    const QUrl page = bench.fakes.urls.opened.first();
    QCOMPARE(page.path(), QStringLiteral("/about.htm"));
    QCOMPARE(page.scheme(), QStringLiteral("https"));
    QVERIFY(page.host().endsWith(QStringLiteral("example.com")));
    // Nothing more happens: the window stays, no play window.
    QCOMPARE(wdwAbout::openWindow(), window);
    QCOMPARE(wdwGame::openWindow(), nullptr);
}

void TestWindowsAbout::missingPictureLeavesTheViewerEmpty()
{
    Bench bench;
    // With the picture file removed and the asset caches reset, the window cannot find the
    // picture. The viewer stays visible but empty, and no message is shown.
    QFile::remove(QDir(bench.fakes.resourcesFolder()).filePath("about.jpg"));
    resetAssetCaches();
    wdwAbout *window = wdwAbout::instance();
    QVERIFY(window->ivAbout()->image().isNull());
    QVERIFY(window->ivAbout()->isVisible());
    QVERIFY(bench.fakes.messages.texts.isEmpty());
}

void TestWindowsAbout::levelChooserOnlyWithModifierInDeveloperBuilds_data()
{
    QTest::addColumn<bool>("modifier");
    QTest::addColumn<bool>("developer");
    QTest::addColumn<bool>("chooser");
    QTest::newRow("developer, modifier held") << true << true << true;
    QTest::newRow("developer, no modifier") << false << true << false;
    QTest::newRow("release, modifier held") << true << false << false;
    QTest::newRow("release, no modifier") << false << false << false;
}

void TestWindowsAbout::levelChooserOnlyWithModifierInDeveloperBuilds()
{
    QFETCH(bool, modifier);
    QFETCH(bool, developer);
    QFETCH(bool, chooser);
    Bench bench;
    // The developer override and the command key both have to be true. Only then is the picture
    // replaced by the list and canvas, with one row for each of the bench's two levels.
    DesignedWindow::overrideDeveloperTools(developer);
    platform::setCommandKeyProbe([modifier] { return modifier; });
    wdwAbout *window = wdwAbout::instance();
    QCOMPARE(window->lbxLevels()->isVisible(), chooser);
    QCOMPARE(window->myCanvas()->isVisible(), chooser);
    QCOMPARE(window->ivAbout()->isVisible(), !chooser);
    QCOMPARE(window->lbxLevels()->topLevelItemCount(), chooser ? 2 : 0);
    if (chooser) {
        QTreeWidget *list = window->lbxLevels();
        QCOMPARE(list->columnCount(), 3);
        QVERIFY(list->isHeaderHidden());
        QCOMPARE(list->columnWidth(0), 25);
        QCOMPARE(list->columnWidth(2), 80);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("2"));
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Tester"));
        // Nothing is selected at opening, so no preview is drawn until a level is chosen.
        QVERIFY(list->selectedItems().isEmpty());
    }
}

void TestWindowsAbout::levelChooserBeforeTheDatabaseConnectionStaysEmpty()
{
    Bench bench;
    // With the shared connections closed, the chooser still shows, but with no rows and no error
    // message.
    TrevioModules::closeSharedConnections();
    wdwAbout *window = openLevelChooser();
    QVERIFY(window->lbxLevels()->isVisible());
    QCOMPARE(window->lbxLevels()->topLevelItemCount(), 0);
    QVERIFY(bench.fakes.messages.texts.isEmpty());
}

void TestWindowsAbout::previewDrawsTheChosenLevelWithoutTouchingTheGame()
{
    Bench bench;
    // The running game's maze state, which the preview must leave alone.
    globals::gameMazeRows = 7;
    globals::gameMazeColumns = 9;
    globals::newMouseBornRow = 3;
    globals::portalLeft = 4;
    globals::aSnack = BoolGrid(7, 9, true);
    wdwAbout *window = openLevelChooser();
    QTreeWidget *list = window->lbxLevels();
    QImage blank = window->myCanvas()->grab().toImage();
    // Before any choice the whole canvas has the background colour.
    QCOMPARE(pixelsOf(blank, globals::gameBackgroudColor), blank.width() * blank.height());

    // Choosing the first level builds a board of 23 × 31 with that level's start cells.
    list->setCurrentItem(list->topLevelItem(0));
    QVERIFY(window->game());
    QVERIFY(window->game()->aMaze);
    QCOMPARE(window->game()->aMaze->rows(), 23);
    QCOMPARE(window->game()->aMaze->columns(), 31);
    // The level's own start cells: mouse on the bottom row, cat on the top one.
    QCOMPARE(window->game()->getMouseRow(), qint64(21));
    QCOMPARE(window->game()->getMouseColumn(), qint64(15));
    QCOMPARE(window->game()->getCatRow(), qint64(1));
    QCOMPARE(window->game()->getCatColumn(), qint64(15));
    const QImage drawn = window->myCanvas()->grab().toImage();
    QVERIFY(pixelsOf(drawn, globals::gameWallColor) > 1000);
    // The board keeps the wall lines it was drawn with.
    QVERIFY(!window->game()->aWalls.empty());

    QCOMPARE(globals::gameMazeRows, qint64(7));
    QCOMPARE(globals::gameMazeColumns, qint64(9));
    QCOMPARE(globals::newMouseBornRow, qint64(3));
    QCOMPARE(globals::portalLeft, qint64(4));
    QCOMPARE(globals::aSnack, BoolGrid(7, 9, true));

    // Back to no choice: the last preview stays.
    const auto shown = window->game();
    // With no selection, the last board and picture stay in place.
    list->clearSelection();
    QCOMPARE(window->game(), shown);
    QCOMPARE(window->myCanvas()->grab().toImage(), drawn);

    // Another level draws other walls.
    list->setCurrentItem(list->topLevelItem(1));
    // The second level gives a new board and a different picture.
    QVERIFY(window->game() != shown);
    QVERIFY(window->myCanvas()->grab().toImage() != drawn);
}

void TestWindowsAbout::continueAtStartOpensThePlayWindow_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("Continue pressed") << false;
    QTest::newRow("Return key") << true;
}

void TestWindowsAbout::continueAtStartOpensThePlayWindow()
{
    QFETCH(bool, byReturn);
    Bench bench;
    wdwAbout *window = wdwAbout::instance();
    QPointer<wdwAbout> alive(window);
    // Either way, the About window leaves the open-window list, and a play window with a maze
    // opens at level 1.
    if (byReturn)
        QTest::keyClick(window, Qt::Key_Return);
    else
        QTest::mouseClick(window->btnContinue(), Qt::LeftButton);
    QCOMPARE(wdwAbout::openWindow(), nullptr);
    wdwGame *play = wdwGame::openWindow();
    QVERIFY(play);
    QVERIFY(play->isVisible());
    QVERIFY(play->game() && play->game()->aMaze);
    QCOMPARE(globals::gameLevel, qint64(1));
    settle();
    // The About window is gone only after pending events run, hence the check after settle.
    QVERIFY(alive.isNull());
}

void TestWindowsAbout::continueDoesNotEndTheProgram()
{
    // Inside the running event loop, as at start-up: closing the About window,
    // the only window, on the way into play must not quit.
    Bench bench;
    wdwAbout *window = wdwAbout::instance();
    // The click is queued into the event loop, and the loop is ended 300 ms later with code 7. A
    // quit when the last window closed would end exec with 0 instead.
    QTimer::singleShot(0, window, [window] { window->btnContinue()->click(); });
    QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(7); });
    QCOMPARE(QCoreApplication::exec(), 7);
    QVERIFY(wdwGame::openWindow());
}

void TestWindowsAbout::continueOpensTheChosenLevel()
{
    Bench bench;
    wdwAbout *window = openLevelChooser();
    // Choosing the second level makes Continue open level 2.
    window->lbxLevels()->setCurrentItem(window->lbxLevels()->topLevelItem(1));
    window->btnContinue()->click();
    QCOMPARE(globals::gameLevel, qint64(2));
    wdwGame *play = wdwGame::openWindow();
    QVERIFY(play && play->game() && play->game()->aMaze);
    QVERIFY(globals::gameHasLevels);
}

void TestWindowsAbout::continueOverARunningGameKeepsIt()
{
    Bench bench;
    // A running game with score 40 and two mice. Going through About and Continue must keep the
    // same board, score, mice and level 1, and must not pause the game.
    wdwGame *play = wdwGame::instance();
    play->showGameWindow();
    const auto board = play->game();
    globals::gameScore = 40;
    globals::gameMices = 2;
    QVERIFY(runMenuCommand(QStringLiteral("HelpAbout")));
    wdwAbout *about = wdwAbout::openWindow();
    QVERIFY(about && about->isVisible());
    // The game is neither paused nor reset by the About window.
    QVERIFY(!globals::gamePaused);
    about->btnContinue()->click();
    QCOMPARE(wdwGame::openWindow(), play);
    QCOMPARE(play->game(), board);
    QCOMPARE(globals::gameScore, qint64(40));
    QCOMPARE(globals::gameMices, qint64(2));
    QCOMPARE(globals::gameLevel, qint64(1));
}

void TestWindowsAbout::continueAfterTheEndOfTheGameStartsANewGame()
{
    Bench bench;
    // Two levels in the bench make level 2 the last one. Setting level 3 before finishedTheGame
    // stands for the finished last level.
    QCOMPARE(globals::gameLastLevel, qint64(2));
    globals::gameLevel = 2;
    wdwGame *play = wdwGame::instance();
    play->showGameWindow();
    globals::gameScore = 900;
    globals::gameMices = 4;
    // The last level is done: the board's end-of-game step.
    globals::gameLevel = 3;
    play->game()->finishedTheGame();
    settle();
    // The end-of-game step closes the play window and opens the end window paused. Closing that
    // window leaves the level at 3.
    QCOMPARE(wdwGame::openWindow(), nullptr);
    wdwGameVersion2 *end = wdwGameVersion2::openWindow();
    QVERIFY(end && end->isVisible());
    QVERIFY(globals::gamePaused);
    end->btnClose()->click();
    QCOMPARE(globals::gameLevel, qint64(3));

    // Help, About, Continue: a new game from level 1, not level 3.
    QVERIFY(runMenuCommand(QStringLiteral("HelpAbout")));
    wdwAbout::openWindow()->btnContinue()->click();
    wdwGame *fresh = wdwGame::openWindow();
    QVERIFY(fresh);
    QVERIFY(fresh->game() && fresh->game()->aMaze);
    // Continue now starts a new game: level 1, score 0, three mice, not paused.
    QCOMPARE(globals::gameLevel, qint64(1));
    QCOMPARE(globals::gameScore, qint64(0));
    QCOMPARE(globals::gameMices, qint64(3));
    QVERIFY(!globals::gamePaused);
    QVERIFY(globals::gameHasLevels);
}

void TestWindowsAbout::aboutCommandKeepsOneWindow()
{
    Bench bench;
    QVERIFY(runMenuCommand(QStringLiteral("HelpAbout")));
    wdwAbout *first = wdwAbout::openWindow();
    QVERIFY(first && first->isVisible());
    // From the window's own menu bar too: the same window.
    findMenuAction(first->menuBar(), QStringLiteral("HelpAbout"))->trigger();
    QCOMPARE(wdwAbout::openWindow(), first);
    // Counts the visible About windows among all top-level widgets, so a second window would be
    // seen even if openWindow returned the first.
    int abouts = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        abouts += qobject_cast<wdwAbout *>(widget) && widget->isVisible() ? 1 : 0;
    QCOMPARE(abouts, 1);
    // "Close" leaves it open.
    addMenuHandler(QStringLiteral("FileClose"), [] { return true; });
    findMenuAction(first->menuBar(), QStringLiteral("FileClose"))->trigger();
    QCOMPARE(wdwAbout::openWindow(), first);
    // Once closed, the command builds a new one.
    first->close();
    QCOMPARE(wdwAbout::openWindow(), nullptr);
    QVERIFY(runMenuCommand(QStringLiteral("HelpAbout")));
    QVERIFY(wdwAbout::openWindow());
    QCOMPARE(wdwAbout::openWindow()->lblVersion()->text(), QStringLiteral("v1.1.1"));
}

void TestWindowsAbout::optionsCommandShowsThePreferencesWindow()
{
    Bench bench;
    wdwAbout *about = wdwAbout::instance();
    // The About window's menu opens the preferences window. Running the command again gives the
    // same window, and the About window stays open.
    findMenuAction(about->menuBar(), QStringLiteral("HelpAppkPreferences"))->trigger();
    wdwPreferences *preferences = wdwPreferences::openWindow();
    QVERIFY(preferences && preferences->isVisible());
    QVERIFY(runMenuCommand(QStringLiteral("HelpAppkPreferences")));
    QCOMPARE(wdwPreferences::openWindow(), preferences);
    QCOMPARE(wdwAbout::openWindow(), about);
}

void TestWindowsAbout::menuKeysInEachWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("About window") << "about";
    QTest::newRow("end-of-game window") << "end";
    QTest::newRow("preferences window") << "preferences";
}

void TestWindowsAbout::menuKeysInEachWindow()
{
    QFETCH(QString, window);
    Bench bench;
    // "Close" is the application's command that does nothing.
    addMenuHandler(QStringLiteral("FileClose"), [] { return true; });
    QMainWindow *shown = nullptr;
    if (window == QLatin1String("about"))
        shown = wdwAbout::instance();
    else if (window == QLatin1String("end"))
        shown = wdwGameVersion2::instance();
    else
        shown = wdwPreferences::instance();
    QPointer<QMainWindow> alive(shown);
    shown->show();
    shown->activateWindow();
    // The window must be active, so that the key clicks reach its shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(shown));

    // Ctrl+W closes nothing.
    QTest::keyClick(shown, Qt::Key_W, Qt::ControlModifier);
    settle();
    QVERIFY(alive && alive->isVisible());

    // Ctrl+, brings up the one preferences window.
    QTest::keyClick(shown, Qt::Key_Comma, Qt::ControlModifier);
    wdwPreferences *preferences = wdwPreferences::openWindow();
    QVERIFY(preferences && preferences->isVisible());
    // In the preferences window itself, Ctrl+, brings up that same window.
    if (window == QLatin1String("preferences"))
        QCOMPARE(preferences, shown);
    preferences->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preferences));
    // Ctrl+, pressed again in the preferences window keeps the one window.
    QTest::keyClick(preferences, Qt::Key_Comma, Qt::ControlModifier);
    QCOMPARE(wdwPreferences::openWindow(), preferences);

    // "About" from this window's own bar: one About window.
    findMenuAction(shown->menuBar(), QStringLiteral("HelpAbout"))->trigger();
    wdwAbout *about = wdwAbout::openWindow();
    QVERIFY(about && about->isVisible());
    // In the About window itself, the HelpAbout item gives back that same window.
    if (window == QLatin1String("about"))
        QCOMPARE(about, shown);
    int abouts = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        abouts += qobject_cast<wdwAbout *>(widget) && widget->isVisible() ? 1 : 0;
    QCOMPARE(abouts, 1);
    // Neither command starts or pauses a game.
    QCOMPARE(wdwGame::openWindow(), nullptr);
    QVERIFY(!globals::gamePaused);
    settle();
    QVERIFY(alive && alive->isVisible());
}

void TestWindowsAbout::screenshots()
{
    // PURROW_SCREENSHOTS=<folder> saves pictures of the windows there.
    const QString folder = qEnvironmentVariable("PURROW_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("PURROW_SCREENSHOTS is not set");
    // Without the variable the test is skipped. Otherwise it saves three pictures into the folder:
    // the About window, the level chooser with level 2 chosen, and the end-of-game window.
    QDir().mkpath(folder);
    Bench bench;
    {
        wdwAbout *window = wdwAbout::instance();
        QVERIFY(window->grab().save(QDir(folder).filePath("about.png")));
        // Each About window is closed and settled before the next, so that instance() builds a
        // fresh one, the second time with the chooser.
        window->close();
        settle();
    }
    {
        wdwAbout *window = openLevelChooser();
        window->lbxLevels()->setCurrentItem(window->lbxLevels()->topLevelItem(1));
        QVERIFY(window->grab().save(QDir(folder).filePath("about-levels.png")));
        window->close();
        settle();
    }
    showEndOfGameWindow();
    QVERIFY(wdwGameVersion2::openWindow()->grab().save(QDir(folder).filePath("end-of-game.png")));
}

QTEST_MAIN(TestWindowsAbout)
#include "test_windows_about.moc"
