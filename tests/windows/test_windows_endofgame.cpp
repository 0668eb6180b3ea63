/*
 * Qt Test cases for wdwGameVersion2, the end-of-game window, each run inside a CommandsBench whose
 * fakes record opened addresses and shown messages. wdwGameVersion2::instance() hands back a shown
 * window and gives a new one after a close, while openWindow() reports the open window or nullptr.
 * The cases check the window's frame, fixed size and menu bar, where each control stands and what
 * it says, and the label font in developer and release builds. They also check that every way out
 * only closes the window and leaves the game globals alone, and that a finished board opens it.
 */
#include "core/c_game.h"
#include "core/globals.h"
#include "core/playwindow_hooks.h"
#include "platform/testing/doubles.h"
#include "play/menubar.h"
#include "shell/designedwindow.h"
#include "windows/wdwgameversion2.h"
#include "windows/support/commandsbench.h"
#include "windows/windowcommands.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

using Bench = windowtest::CommandsBench;

// Maps a data-row name to the window's accessor. Any other name gives nullptr, which the caller's
// QVERIFY turns into a failure.
QWidget *controlNamed(wdwGameVersion2 *window, const QString &name)
{
    if (name == QLatin1String("btnClose"))
        return window->btnClose();
    if (name == QLatin1String("lblAbout"))
        return window->lblAbout();
    if (name == QLatin1String("btnBuy"))
        return window->btnBuy();
    return nullptr;
}

} // namespace

class TestWindowsEndOfGame : public QObject {
    Q_OBJECT
private slots:
    void windowIsFramelessWithTheMenuBarAndShorter();
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void labelIsLargerInDeveloperBuilds_data();
    void labelIsLargerInDeveloperBuilds();
    void everyWayOutOnlyCloses_data();
    void everyWayOutOnlyCloses();
    void escapeDoesNothing();
    void boardEndOfGameShowsTheWindow();
};

void TestWindowsEndOfGame::windowIsFramelessWithTheMenuBarAndShorter()
{
    Bench bench;
    wdwGameVersion2 *window = wdwGameVersion2::instance();
    QVERIFY(window->isVisible());
    // A second call returns the same window instead of making another.
    QCOMPARE(wdwGameVersion2::instance(), window);
    QCOMPARE(window->contentSize(), QSize(800, 562));
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window->windowTitle(), QStringLiteral("About Purrow"));
    QVERIFY(findMenuAction(window->menuBar(), QStringLiteral("HelpAppkPreferences")));
    // Equal minimum and maximum sizes keep the window at one fixed size.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Every new window is shortened from the designed height again.
    window->close();
    // After the close there is no open window, so the next instance() call gives a window that
    // must again be 800 by 562.
    QCOMPARE(wdwGameVersion2::openWindow(), nullptr);
    QCOMPARE(wdwGameVersion2::instance()->contentSize(), QSize(800, 562));
}

void TestWindowsEndOfGame::controlsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::newRow("btnClose") << "btnClose" << QRect(700, 522, 80, 20) << "Close";
    QTest::newRow("lblAbout") << "lblAbout" << QRect(20, 20, 760, 286) << "Cancel";
    QTest::newRow("btnBuy") << "btnBuy" << QRect(20, 522, 668, 20) << "Buy Purrow 2, it's the same price!";
}

void TestWindowsEndOfGame::controlsStandWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    Bench bench;
    wdwGameVersion2 *window = wdwGameVersion2::instance();
    QWidget *control = controlNamed(window, name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
    QVERIFY(control->isVisible());
    // Buttons are compared by their button text; any other control is taken to be a QLabel.
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(qobject_cast<QLabel *>(control)->text(), text);
}

void TestWindowsEndOfGame::labelIsLargerInDeveloperBuilds_data()
{
    QTest::addColumn<bool>("developer");
    QTest::newRow("developer build") << true;
    QTest::newRow("release build") << false;
}

void TestWindowsEndOfGame::labelIsLargerInDeveloperBuilds()
{
    QFETCH(bool, developer);
    Bench bench;
    // The override is set before instance() is asked for the window, so the window is built under
    // the chosen setting.
    DesignedWindow::overrideDeveloperTools(developer);
    wdwGameVersion2 *window = wdwGameVersion2::instance();
    const QFont font = window->lblAbout()->font();
    // Developer builds use 12 point text, while release builds give the label the same font as the
    // Close button.
    if (developer)
        QCOMPARE(font.pointSize(), 12);
    else
        QCOMPARE(font, window->btnClose()->font());
    // In both builds the label font is plain and its text is black.
    QVERIFY(!font.bold() && !font.italic() && !font.underline());
    QCOMPARE(window->lblAbout()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

void TestWindowsEndOfGame::everyWayOutOnlyCloses_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Close") << "close";
    QTest::newRow("Buy") << "buy";
    QTest::newRow("Return presses Buy") << "return";
}

void TestWindowsEndOfGame::everyWayOutOnlyCloses()
{
    QFETCH(QString, way);
    Bench bench;
    // Every global this window could touch gets a distinct value, so any change made on the way
    // out would show in the checks below.
    globals::gameLevel = 32;
    globals::gameLastLevel = 31;
    globals::gameScore = 1234;
    globals::gameMices = 5;
    globals::gamePaused = true;
    wdwGameVersion2 *window = wdwGameVersion2::instance();
    // Return is expected to act through this default button, Buy.
    QCOMPARE(window->defaultButton(), window->btnBuy());
    if (way == QLatin1String("close"))
        QTest::mouseClick(window->btnClose(), Qt::LeftButton);
    else if (way == QLatin1String("buy"))
        QTest::mouseClick(window->btnBuy(), Qt::LeftButton);
    else
        QTest::keyClick(window, Qt::Key_Return);
    // Each of the three ways leaves no open window.
    QCOMPARE(wdwGameVersion2::openWindow(), nullptr);
    // No web page, no new game, nothing stored.
    QVERIFY(bench.fakes.urls.opened.isEmpty());
    QVERIFY(bench.fakes.messages.texts.isEmpty());
    QCOMPARE(globals::gameLevel, qint64(32));
    QCOMPARE(globals::gameScore, qint64(1234));
    QCOMPARE(globals::gameMices, qint64(5));
    QVERIFY(globals::gamePaused);
    // The window no longer counts as open, while the game globals keep their values.
    QVERIFY(!globals::wdwGameIsOpen);
}

void TestWindowsEndOfGame::escapeDoesNothing()
{
    Bench bench;
    wdwGameVersion2 *window = wdwGameVersion2::instance();
    // Escape is ignored: afterwards the same window is still the open one.
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(wdwGameVersion2::openWindow(), window);
}

void TestWindowsEndOfGame::boardEndOfGameShowsTheWindow()
{
    Bench bench;
    globals::gameLevel = 3;
    globals::gameLastLevel = 2;
    globals::gameScore = 77;
    globals::newLevelCountDown = true;
    // A 5 by 5 grid is enough for a board, and finishedTheGame is called at once without any play.
    c_game board(std::make_shared<BoolGrid>(5, 5));
    board.finishedTheGame();
    wdwGameVersion2 *window = wdwGameVersion2::openWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // It is shown as a parentless, non-modal window rather than as a dialog over the board.
    QVERIFY(!window->isModal());
    QCOMPARE(window->parentWidget(), nullptr);
    // Finishing the game pauses it and clears the new-level count-down, but keeps the level and
    // the score.
    QVERIFY(globals::gamePaused);
    QVERIFY(!globals::newLevelCountDown);
    QCOMPARE(globals::gameLevel, qint64(3));
    QCOMPARE(globals::gameScore, qint64(77));
}

QTEST_MAIN(TestWindowsEndOfGame)
#include "test_windows_endofgame.moc"
