/*
 * Tests the shared menu bar description. MainMenuBar() returns one object. Attaching it to any
 * main window builds the same four menus with their items, captions, shortcuts and menu roles.
 * Triggering an item runs the handler registered under its name, and an error thrown by a handler
 * is shown as a message instead of escaping. Registered handlers outlive a single test, so
 * cleanup() clears them after each one. BarWindow mixes in MainMenuBarItems to get one accessor
 * per menu and item; each accessor returns the action whose object name matches.
 */
#include "play/menubar.h"
#include "platform/errors.h"
#include "platform/testing/doubles.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class TestMenuBar : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { clearMenuHandlers(); }
    void sharedDescriptionIsBuiltOnce();
    void everyWindowShowsTheSameMenus();
    void itemsCarryCaptionsShortcutsAndKinds_data();
    void itemsCarryCaptionsShortcutsAndKinds();
    void commandsRunByItemName();
    void commandErrorsAreShownNotThrown();
    void windowAccessorsFindEveryMenuAndItem();
    void windowWithoutABarHasNoItems();
};

namespace {
// The mix-in takes the deriving window type as its template argument, so its accessors belong to
// BarWindow itself.
class BarWindow : public QMainWindow, public MainMenuBarItems<BarWindow> {
};
} // namespace

void TestMenuBar::sharedDescriptionIsBuiltOnce()
{
    // Both calls return the same address, so every caller shares one description.
    QCOMPARE(&MainMenuBar(), &MainMenuBar());
    QStringList names;
    for (const MenuEntry &menu : MainMenuBar().menus()) {
        names << menu.name;
        for (const MenuItemEntry &item : menu.items)
            names << item.name;
    }
    // Four menus plus twelve items give 16 names, and a set of the same size shows that no name
    // repeats.
    QCOMPARE(names.size(), 16);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 16);
}

void TestMenuBar::everyWindowShowsTheSameMenus()
{
    QMainWindow first;
    QMainWindow second;
    MainMenuBar().attachTo(&first);
    MainMenuBar().attachTo(&second);
    for (QMainWindow *window : {&first, &second}) {
        QStringList captions;
        for (QAction *action : window->menuBar()->actions())
            captions << action->text();
        // Each window gets its own actions with the same captions. Edit holds 8 actions with a
        // separator second, and the Window menu is empty.
        QCOMPARE(captions, (QStringList{"&File", "&Edit", "Window", "&Help"}));
        QMenu *edit = window->menuBar()->actions().at(1)->menu();
        QCOMPARE(edit->actions().size(), 8);
        QVERIFY(edit->actions().at(1)->isSeparator());
        QVERIFY(window->menuBar()->actions().at(2)->menu()->actions().isEmpty());
    }
}

void TestMenuBar::itemsCarryCaptionsShortcutsAndKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<int>("role");
    // An empty shortcut string makes an empty QKeySequence, so these rows check that no shortcut
    // is set.
    QTest::newRow("close") << "FileClose" << "Close" << "Ctrl+W" << int(QAction::NoRole);
    QTest::newRow("exit") << "FileQuit" << "E&xit" << "" << int(QAction::QuitRole);
    QTest::newRow("undo") << "EditUndo" << "&Undo" << "Ctrl+Z" << int(QAction::NoRole);
    QTest::newRow("delete") << "EditClear" << "&Delete" << "" << int(QAction::NoRole);
    QTest::newRow("select all") << "EditSelectAll" << "Select &All" << "Ctrl+A" << int(QAction::NoRole);
    QTest::newRow("about") << "HelpAbout" << "About" << "" << int(QAction::AboutRole);
    QTest::newRow("options") << "HelpAppkPreferences" << "&Options..." << "Ctrl+," << int(QAction::PreferencesRole);
}

void TestMenuBar::itemsCarryCaptionsShortcutsAndKinds()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(int, role);
    QMainWindow window;
    MainMenuBar().attachTo(&window);
    QAction *action = findMenuAction(window.menuBar(), name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(int(action->menuRole()), role);
}

void TestMenuBar::commandsRunByItemName()
{
    QMainWindow window;
    MainMenuBar().attachTo(&window);
    int abouts = 0;
    // The handler is found by item name when the action is triggered. EditCopy has no handler
    // here, so runMenuCommand reports false.
    addMenuHandler(QStringLiteral("HelpAbout"), [&] { ++abouts; return true; });
    findMenuAction(window.menuBar(), QStringLiteral("HelpAbout"))->trigger();
    QCOMPARE(abouts, 1);
    QVERIFY(!runMenuCommand(QStringLiteral("EditCopy")));
}

void TestMenuBar::commandErrorsAreShownNotThrown()
{
    // The test platform collects shown messages. So the PurrowError text lands there, and the
    // failed command returns false instead of throwing.
    platform::testing::TestPlatform fakes;
    addMenuHandler(QStringLiteral("FileClose"), []() -> bool { throw PurrowError(QStringLiteral("broken")); });
    QVERIFY(!runMenuCommand(QStringLiteral("FileClose")));
    QCOMPARE(fakes.messages.texts, QStringList{QStringLiteral("broken")});
}

void TestMenuBar::windowAccessorsFindEveryMenuAndItem()
{
    BarWindow window;
    MainMenuBar().attachTo(&window);
    const QList<std::pair<QAction *, QString>> found = {
        {window.FileMenu(), "FileMenu"},         {window.FileClose(), "FileClose"},
        {window.FileQuit(), "FileQuit"},         {window.EditMenu(), "EditMenu"},
        {window.EditUndo(), "EditUndo"},         {window.EditSeparator1(), "EditSeparator1"},
        {window.EditCut(), "EditCut"},           {window.EditCopy(), "EditCopy"},
        {window.EditPaste(), "EditPaste"},       {window.EditClear(), "EditClear"},
        {window.EditSeparator2(), "EditSeparator2"}, {window.EditSelectAll(), "EditSelectAll"},
        {window.WindowMenu(), "WindowMenu"},     {window.HelpMenu(), "HelpMenu"},
        {window.HelpAbout(), "HelpAbout"},       {window.HelpAppkPreferences(), "HelpAppkPreferences"},
    };
    for (const auto &[action, name] : found) {
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->objectName(), name);
    }
    // Help holds just its two items, About and Options.
    QCOMPARE(window.HelpMenu()->menu()->actions().size(), 2);
    QVERIFY(window.EditSeparator1()->isSeparator());
}

void TestMenuBar::windowWithoutABarHasNoItems()
{
    BarWindow window;
    // With no bar attached, the accessor throws PurrowError instead of returning null.
    QVERIFY_THROWS_EXCEPTION(PurrowError, window.HelpAbout());
}

QTEST_MAIN(TestMenuBar)
#include "test_play_menubar.moc"
