/*
 * Drives the developer window that builds one update-check entry as a result text from four input
 * fields. Bench prepares what the window returns to: the built resources, the stored preferences,
 * a one-level database, and a known clipboard text. open() takes the window's single instance and
 * shows it. The tests then fill the inputs, type into the result, press buttons or keys, and check
 * the geometry, the clipboard, which window is open afterwards, and that the entry reads back
 * through updatecheck. Closing the window forgets the instance, so the next opening builds a new
 * one with fresh defaults.
 */
#include "core/globals.h"
#include "core/trevio.h"
#include "devtools/opener/developer_tools.h"
#include "devtools/wdwnewversion.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/version.h"
#include "play/preferences_apply.h"
#include "play/wdwgame.h"
#include "shell/support/windowbench.h"
#include "shell/updatecheck.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QTextEdit>

namespace {

// The builder leads back into play: a level database of one shipped level.
class Bench {
public:
    Bench()
    {
        // The game window that the buttons return to needs the built resources, the stored
        // preferences and a level database opened from level001.txt.
        window.copyBuiltResources();
        window.storePreferences();
        window.openLevels({QStringLiteral("level001.txt")});
        globals::setPreferences();
        // A known clipboard text lets the tests tell a copy from no copy.
        QGuiApplication::clipboard()->setText(kUntouched);
    }
    // Built, its defaults filled, and shown as the developer key shows it.
    wdwNewVersion *open()
    {
        // Gives the same window on repeated calls until it is closed; after closing, openWindow()
        // returns null.
        wdwNewVersion *builder = wdwNewVersion::instance();
        builder->show();
        return builder;
    }

    static inline const QString kUntouched = QStringLiteral("what the clipboard held before");
    windowtest::WindowBench window;
};

QString storePage(const QString &id)
{
    // The store page prefix with the id appended unchanged; storePage(QString()) gives the bare
    // prefix that the result shows for an empty id.
    return QStringLiteral("https://") + QString::fromUtf8(settings::kStoreHost)
        + QString::fromUtf8(settings::kStorePathPrefix) + id;
}

// Fills the four input fields the way the developer types them.
void fill(wdwNewVersion *builder, const QString &name, const QString &newVersion, const QString &features,
          const QString &storeId)
{
    // Each setter triggers the field's change handling, which rebuilds the result, so after fill
    // the result reflects all four values.
    builder->txtAppName()->setText(name);
    builder->txtNewVersion()->setText(newVersion);
    builder->txtNewFeatures()->setPlainText(features);
    builder->txtAppleURL()->setText(storeId);
}

} // namespace

class TestDevtoolsNewVersion : public QObject {
    Q_OBJECT
private slots:
    void isAnOrdinaryResizableWindowWithoutMenuBar();
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void opensWithNameVersionAndTheirEntry();
    void storeIdIsChosenByNameAtOpeningOnly_data();
    void storeIdIsChosenByNameAtOpeningOnly();
    void entryText_data();
    void entryText();
    void entryReadsBackThroughTheUpdateCheck_data();
    void entryReadsBackThroughTheUpdateCheck();
    void handEditsStandUntilAnInputChanges();
    void buttonsLeadBackIntoPlay_data();
    void buttonsLeadBackIntoPlay();
    void titleBarCloseRunsNeitherButton();
    void developerKeyOpensTheBuilder();
};

void TestDevtoolsNewVersion::isAnOrdinaryResizableWindowWithoutMenuBar()
{
    Bench bench;
    wdwNewVersion *builder = bench.open();
    QCOMPARE(wdwNewVersion::instance(), builder);
    QCOMPARE(builder->windowTitle(), QStringLiteral("New Version"));
    QVERIFY(!builder->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(builder->windowFlags().testFlag(Qt::WindowTitleHint));
    QVERIFY(builder->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(builder->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QCOMPARE(builder->menuWidget(), nullptr);
    // The content keeps the designed 640 by 480, with no menu bar taking space.
    QCOMPARE(builder->size(), QSize(640, 480));
    QCOMPARE(builder->contentSize(), QSize(640, 480));
    QCOMPARE(builder->minimumSize(), QSize(64, 64));
    QCOMPARE(builder->maximumSize(), QSize(32000, 32000));
    QVERIFY(!builder->isModal());

    // Growing the window moves and stretches nothing.
    builder->resize(900, 700);
    // QTRY_COMPARE waits, because the new size reaches the content only after the window system
    // handles the resize.
    QTRY_COMPARE(builder->contentSize(), QSize(900, 700));
    // The controls keep their designed rectangles after the resize, since nothing is anchored to
    // the window's edges.
    QCOMPARE(builder->Button1()->geometry(), QRect(540, 438, 80, 20));
    QCOMPARE(builder->txtResult()->geometry(), QRect(330, 20, 290, 406));

    // Closed, it is forgotten; the next one is a new window.
    builder->close();
    // Closing drops the open instance, so the next open() builds a new window.
    QCOMPARE(wdwNewVersion::openWindow(), nullptr);
}

void TestDevtoolsNewVersion::controlsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("txtAppName") << "txtAppName" << QRect(20, 20, 135, 22) << QString();
    QTest::newRow("txtNewVersion") << "txtNewVersion" << QRect(175, 20, 135, 22) << QString();
    QTest::newRow("txtAppleURL") << "txtAppleURL" << QRect(20, 438, 290, 22) << QString();
    QTest::newRow("txtNewFeatures") << "txtNewFeatures" << QRect(20, 54, 290, 372) << QString();
    QTest::newRow("txtResult") << "txtResult" << QRect(330, 20, 290, 406) << QString();
    QTest::newRow("OK") << "Button1" << QRect(540, 438, 80, 20) << "OK";
    // Two pixels lower than OK.
    QTest::newRow("Cancel") << "Button2" << QRect(448, 440, 80, 20) << "Cancel";
}

void TestDevtoolsNewVersion::controlsStandWhereDesigned()
{
    QFETCH(QString, control);
    QFETCH(QRect, designed);
    QFETCH(QString, caption);
    Bench bench;
    wdwNewVersion *builder = bench.open();
    // Finds each control by object name inside content(), so renaming a control breaks this
    // lookup.
    auto *widget = builder->content()->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), designed);
    QVERIFY(widget->isVisible() && widget->isEnabled());
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), caption);
    } else {
        // The text controls: black on white.
        QCOMPARE(widget->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(widget->palette().color(QPalette::Text), QColor(Qt::black));
    }
    // OK is the default button, which Return triggers, and Cancel is the one that Escape triggers.
    QCOMPARE(builder->defaultButton(), builder->Button1());
    QCOMPARE(builder->cancelButton(), builder->Button2());
}

void TestDevtoolsNewVersion::opensWithNameVersionAndTheirEntry()
{
    Bench bench;
    wdwNewVersion *builder = bench.open();
    // The executable's name without its extension, the running version.
    const QString name = TrevioModules::ext_nameOnly(platform::executableFileName());
    QCOMPARE(builder->txtAppName()->text(), name);
    QCOMPARE(builder->txtNewVersion()->text(), QString::fromUtf8(version::kShortVersion));
    QVERIFY(builder->txtNewFeatures()->toPlainText().isEmpty());
    // The test program is not one of the store's products: no id.
    QCOMPARE(builder->txtAppleURL()->text(), QString());
    // The openings' own edits built the result.
    QCOMPARE(builder->txtResult()->toPlainText(),
             QStringLiteral(R"({"app_name":"%1","latest_version":"%2","new_features":{},"update_url":"%3"})")
                 .arg(name, QString::fromUtf8(version::kShortVersion), storePage(QString())));
}

void TestDevtoolsNewVersion::storeIdIsChosenByNameAtOpeningOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("storeId");
    const QString own = QString::fromUtf8(settings::kStoreId);
    const QString otherName = QString::fromUtf8(settings::kStoreOtherName);
    const QString other = QString::fromUtf8(settings::kStoreOtherId);
    // The name is matched against the game's name and the other product's name, ignoring case.
    QTest::newRow("the game") << "Purrow" << own;
    QTest::newRow("the game, lower case") << "purrow" << own;
    QTest::newRow("the game, upper case") << "PURROW" << own;
    QTest::newRow("the other product") << otherName << other;
    QTest::newRow("the other product, upper case") << otherName.toUpper() << other;
    // Only exact names match: a suffix or an extension gives no id.
    QTest::newRow("another name") << "Purrow2" << QString();
    QTest::newRow("the game with its extension") << "Purrow.exe" << QString();
    QTest::newRow("no name") << QString() << QString();
}

void TestDevtoolsNewVersion::storeIdIsChosenByNameAtOpeningOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, storeId);
    Bench bench;
    wdwNewVersion *builder = bench.open();
    builder->txtAppName()->setText(name);
    // Calls the id field's opening handler again by hand, so the id is chosen from the name just
    // typed.
    builder->txtAppleURL_Opening(builder->txtAppleURL());
    QCOMPARE(builder->txtAppleURL()->text(), storeId);
    // The result ends with the chosen id's store page, followed by the closing quote and brace.
    QVERIFY(builder->txtResult()->toPlainText().endsWith(storePage(storeId) + QStringLiteral("\"}")));
    // A later change of the name leaves the id alone.
    builder->txtAppName()->setText(QStringLiteral("Purrow"));
    // Typing the other matching name afterwards still leaves the id alone.
    builder->txtAppName()->setText(QString::fromUtf8(settings::kStoreOtherName));
    QCOMPARE(builder->txtAppleURL()->text(), storeId);
}

void TestDevtoolsNewVersion::entryText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newVersion");
    QTest::addColumn<QString>("features");
    QTest::addColumn<QString>("storeId");
    // "<store>" stands for the store page prefix.
    QTest::addColumn<QString>("entry");
    // Each non-blank feature line becomes one array element, in order.
    QTest::newRow("features")
        << "Purrow" << "1.2.0.0" << "Faster cat\nTen new levels" << "1000000001"
        << R"({"app_name":"Purrow","latest_version":"1.2.0.0","new_features":["Faster cat","Ten new levels"],"update_url":"<store>1000000001"})";
    // No features gives an empty object, {}, not an empty array.
    QTest::newRow("no features")
        << "Purrow" << "1.2.0.0" << "" << "1000000001"
        << R"({"app_name":"Purrow","latest_version":"1.2.0.0","new_features":{},"update_url":"<store>1000000001"})";
    QTest::newRow("blank lines only")
        << "Purrow" << "1.2.0.0" << "\n   \n\t\n" << "1000000001"
        << R"({"app_name":"Purrow","latest_version":"1.2.0.0","new_features":{},"update_url":"<store>1000000001"})";
    // Blank lines are dropped, and the kept lines are trimmed of spaces and tabs.
    QTest::newRow("blank lines dropped, kept lines trimmed")
        << "Purrow" << "1.2.0.0" << "\n  Faster cat  \n   \n\tTen new levels\t\n\n" << "1000000001"
        << R"({"app_name":"Purrow","latest_version":"1.2.0.0","new_features":["Faster cat","Ten new levels"],"update_url":"<store>1000000001"})";
    QTest::newRow("name, version and id trimmed")
        << "  Purrow " << "\t1.2.0.0  " << "Faster cat" << " 1000000001 "
        << R"({"app_name":"Purrow","latest_version":"1.2.0.0","new_features":["Faster cat"],"update_url":"<store>1000000001"})";
    QTest::newRow("empty id gives the prefix alone")
        << "Purrow" << "1.2.0.0" << "Faster cat" << ""
        << R"({"app_name":"Purrow","latest_version":"1.2.0.0","new_features":["Faster cat"],"update_url":"<store>"})";
    // The id is not checked: "12ab" is appended to the page prefix as typed.
    QTest::newRow("an id that is no number is appended as it is")
        << "Purrow" << "1.2.0.0" << "" << "12ab"
        << R"({"app_name":"Purrow","latest_version":"1.2.0.0","new_features":{},"update_url":"<store>12ab"})";
    QTest::newRow("every field empty")
        << "" << "" << "" << ""
        << R"({"app_name":"","latest_version":"","new_features":{},"update_url":"<store>"})";
    // Quotes and backslashes are escaped as JSON requires; accented letters are kept as they are.
    QTest::newRow("quotes, backslashes and accents")
        << "Purrow" << "1.2" << "Queijo \"suíço\" no nível 3\nC:\\saves" << "1"
        << QStringLiteral(R"({"app_name":"Purrow","latest_version":"1.2","new_features":["Queijo \"suíço\" no nível 3","C:\\saves"],"update_url":"<store>1"})");
}

void TestDevtoolsNewVersion::entryText()
{
    QFETCH(QString, name);
    QFETCH(QString, newVersion);
    QFETCH(QString, features);
    QFETCH(QString, storeId);
    QFETCH(QString, entry);
    Bench bench;
    wdwNewVersion *builder = bench.open();
    fill(builder, name, newVersion, features, storeId);
    // Swaps the placeholder for the bare prefix, which the ids in the expected texts follow.
    QCOMPARE(builder->txtResult()->toPlainText(), entry.replace(QStringLiteral("<store>"), storePage(QString())));
}

void TestDevtoolsNewVersion::entryReadsBackThroughTheUpdateCheck_data()
{
    QTest::addColumn<QString>("features");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("features") << " Faster cat\n\nNível 32 \"grande\"" << QStringList{"Faster cat", "Nível 32 \"grande\""};
    QTest::newRow("none") << "  " << QStringList();
}

void TestDevtoolsNewVersion::entryReadsBackThroughTheUpdateCheck()
{
    QFETCH(QString, features);
    QFETCH(QStringList, lines);
    Bench bench;
    wdwNewVersion *builder = bench.open();
    fill(builder, QStringLiteral("Purrow"), QStringLiteral("1.2.0.0"), features, QStringLiteral("1000000001"));
    // The brackets make the single entry into the array document that the update check reads.
    const QByteArray document = "[" + builder->txtResult()->toPlainText().toUtf8() + "]";
    const QList<updatecheck::DocumentEntry> entries = updatecheck::readDocumentEntries(document);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].appName, QStringLiteral("Purrow"));
    QCOMPARE(entries[0].latestVersion, QStringLiteral("1.2.0.0"));
    // With no features, the {} reads back as an empty list.
    QCOMPARE(entries[0].newFeatures, lines);
    QCOMPARE(entries[0].updateUrl, storePage(QStringLiteral("1000000001")));
    QVERIFY(updatecheck::isWebAddress(entries[0].updateUrl));
}

void TestDevtoolsNewVersion::handEditsStandUntilAnInputChanges()
{
    Bench bench;
    wdwNewVersion *builder = bench.open();
    fill(builder, QStringLiteral("Purrow"), QStringLiteral("1.2"), QString(), QStringLiteral("1"));
    const QString built = builder->txtResult()->toPlainText();
    // Typing into the result rebuilds nothing.
    builder->txtResult()->moveCursor(QTextCursor::End);
    QTest::keyClicks(builder->txtResult(), QStringLiteral("!!"));
    QCOMPARE(builder->txtResult()->toPlainText(), built + QStringLiteral("!!"));
    // Typing into an input field does, and the hand edit is gone.
    QTest::keyClicks(builder->txtNewFeatures(), QStringLiteral("Faster cat"));
    QCOMPARE(builder->txtResult()->toPlainText(),
             QStringLiteral(R"({"app_name":"Purrow","latest_version":"1.2","new_features":["Faster cat"],"update_url":"%1"})")
                 .arg(storePage(QStringLiteral("1"))));
}

void TestDevtoolsNewVersion::buttonsLeadBackIntoPlay_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("copies");
    QTest::newRow("OK pressed") << "Button1" << true;
    QTest::newRow("Return") << "Return" << true;
    QTest::newRow("Cancel pressed") << "Button2" << false;
    QTest::newRow("Escape") << "Escape" << false;
}

void TestDevtoolsNewVersion::buttonsLeadBackIntoPlay()
{
    QFETCH(QString, how);
    QFETCH(bool, copies);
    Bench bench;
    // Level 1 must still be current once play resumes.
    globals::gameLevel = 1;
    wdwNewVersion *builder = bench.open();
    fill(builder, QStringLiteral("Purrow"), QStringLiteral("1.2"), QStringLiteral("Faster cat"), QString());
    // OK copies the result as it stands, hand edits included.
    builder->txtResult()->setPlainText(QStringLiteral("[edited by hand]"));
    // No game window is open before the button is pressed.
    QCOMPARE(wdwGame::openWindow(), nullptr);

    if (how == QLatin1String("Return"))
        QTest::keyClick(builder->txtAppName(), Qt::Key_Return);
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(builder->txtAppName(), Qt::Key_Escape);
    else
        QTest::mouseClick(builder->content()->findChild<QPushButton *>(how), Qt::LeftButton);

    QCOMPARE(QGuiApplication::clipboard()->text(), copies ? QStringLiteral("[edited by hand]") : Bench::kUntouched);
    QCOMPARE(wdwNewVersion::openWindow(), nullptr);
    QVERIFY(!builder->isVisible());
    // Either way, the builder closes and a visible game window, with its game, takes its place.
    wdwGame *play = wdwGame::openWindow();
    QVERIFY(play);
    QVERIFY(play->isVisible());
    QVERIFY(play->game());
    QCOMPARE(globals::gameLevel, 1);
}

void TestDevtoolsNewVersion::titleBarCloseRunsNeitherButton()
{
    Bench bench;
    wdwNewVersion *builder = bench.open();
    // Closing from the title bar copies nothing and opens no game window.
    QVERIFY(builder->close());
    QCOMPARE(QGuiApplication::clipboard()->text(), Bench::kUntouched);
    QCOMPARE(wdwNewVersion::openWindow(), nullptr);
    QCOMPARE(wdwGame::openWindow(), nullptr);
    // The next opening is a new window with fresh defaults.
    windowtest::settle();
    wdwNewVersion *next = bench.open();
    QCOMPARE(next->txtNewVersion()->text(), QString::fromUtf8(version::kShortVersion));
    QVERIFY(next->txtNewFeatures()->toPlainText().isEmpty());
}

void TestDevtoolsNewVersion::developerKeyOpensTheBuilder()
{
    Bench bench;
    // Installs the developer opener; the test clears it again at the end.
    installDeveloperTools();
    wdwGame *play = wdwGame::instance();
    play->showGameWindow();
    QVERIFY(QTest::qWaitForWindowActive(play));
    // Through the window system, where the menu bar's shortcuts are looked
    // up first: command-V is also the Edit menu's Paste.
    QTest::keyClick(play->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    windowtest::settle();
    // The game window closes when the builder opens.
    QCOMPARE(wdwGame::openWindow(), nullptr);
    wdwNewVersion *builder = wdwNewVersion::openWindow();
    QVERIFY(builder);
    QVERIFY(builder->isVisible());
    // The builder opens as its own top-level window, not as a child of the game window.
    QCOMPARE(builder->parentWidget(), nullptr);
    // Clears the opener so that later tests start without it.
    wdwGame::setDeveloperToolOpener({});
}

QTEST_MAIN(TestDevtoolsNewVersion)
#include "test_devtools_newversion.moc"
