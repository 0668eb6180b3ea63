/*
 * Builds the shared menu-bar description once, turns it into real Qt menus for each window, and
 * routes item choices through one name-keyed handler table. attachTo gives every menu and action
 * its entry's name as object name, which findMenuAction later searches. A triggered item calls
 * runMenuCommand with its name, so handlers may be registered before or after windows are built.
 * Only the quit item bypasses the table and goes straight to the application's quit slot.
 */
#include "play/menubar.h"

#include "platform/errors.h"
#include "platform/guard.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// A function-local static, created on first use whatever the order of static initialisation; the
// one table serves every window.
QHash<QString, MenuHandler> &handlers()
{
    static QHash<QString, MenuHandler> registered;
    return registered;
}

// Plain items get NoRole rather than Qt's default text heuristic, so the toolkit does not move
// them into the application menu because of their caption.
QAction::MenuRole roleOf(MenuItemEntry::Kind kind)
{
    switch (kind) {
    case MenuItemEntry::Kind::Quit:
        return QAction::QuitRole;
    case MenuItemEntry::Kind::ApplicationMenu:
        return QAction::AboutRole;
    case MenuItemEntry::Kind::Preferences:
        return QAction::PreferencesRole;
    case MenuItemEntry::Kind::Plain:
        break;
    }
    return QAction::NoRole;
}

} // namespace

MainMenuBarDescription::MainMenuBarDescription()
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

void MainMenuBarDescription::Untitled0()
{
    // Each item is name, caption, shortcut and kind; an omitted kind is Plain, so Close is a plain
    // item with Ctrl+W.
    m_menus.append({QStringLiteral("FileMenu"), QStringLiteral("&File"),
                    {{QStringLiteral("FileClose"), QStringLiteral("Close"), QStringLiteral("Ctrl+W")},
                     {QStringLiteral("FileQuit"), QStringLiteral("E&xit"), QString(), MenuItemEntry::Kind::Quit}}});
}

void MainMenuBarDescription::Untitled1()
{
    // Separators are items too, caption "-" with names of their own, so findMenuAction can return
    // them.
    m_menus.append({QStringLiteral("EditMenu"), QStringLiteral("&Edit"),
                    {{QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z")},
                     {QStringLiteral("EditSeparator1"), QStringLiteral("-"), QString()},
                     {QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X")},
                     {QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Ctrl+C")},
                     {QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Ctrl+V")},
                     {QStringLiteral("EditClear"), QStringLiteral("&Delete"), QString()},
                     {QStringLiteral("EditSeparator2"), QStringLiteral("-"), QString()},
                     {QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QStringLiteral("Ctrl+A")}}});
}

void MainMenuBarDescription::Untitled2()
{
    // No items: Window still becomes an empty menu on the bar.
    m_menus.append({QStringLiteral("WindowMenu"), QStringLiteral("Window"), {}});
}

void MainMenuBarDescription::Untitled3()
{
    // Handlers and the accessors look items up by these exact name strings, so a renamed item
    // loses its command.
    m_menus.append({QStringLiteral("HelpMenu"), QStringLiteral("&Help"),
                    {{QStringLiteral("HelpAbout"), QStringLiteral("About"), QString(),
                      MenuItemEntry::Kind::ApplicationMenu},
                     {QStringLiteral("HelpAppkPreferences"), QStringLiteral("&Options..."),
                      QStringLiteral("Ctrl+,"), MenuItemEntry::Kind::Preferences}}});
}

// A linear search; with duplicate names the first in menu order wins. The pointer points into
// m_menus and stays valid while the description is unchanged.
const MenuItemEntry *MainMenuBarDescription::findItem(const QString &name) const
{
    for (const MenuEntry &menu : m_menus)
        for (const MenuItemEntry &item : menu.items)
            if (item.name == name)
                return &item;
    return nullptr;
}

void MainMenuBarDescription::attachTo(QMainWindow *window) const
{
    // Parented to the window, so the bar goes away with it.
    auto *bar = new QMenuBar(window);
    for (const MenuEntry &menuEntry : m_menus) {
        QMenu *menu = bar->addMenu(menuEntry.caption);
        menu->setObjectName(menuEntry.name);
        // Both the QMenu and its menu action are named, because findMenuAction searches the bar's
        // actions, which are the menu actions.
        menu->menuAction()->setObjectName(menuEntry.name);
        for (const MenuItemEntry &itemEntry : menuEntry.items) {
            QAction *action = nullptr;
            if (itemEntry.caption == QLatin1String("-")) {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(itemEntry.caption);
                if (!itemEntry.shortcut.isEmpty()) {
                    // The shortcut fires while any widget of this window has focus, even with the
                    // menu closed; each window's own copy of the action answers for it.
                    action->setShortcut(QKeySequence(itemEntry.shortcut));
                    action->setShortcutContext(Qt::WindowShortcut);
                }
            }
            action->setObjectName(itemEntry.name);
            action->setMenuRole(roleOf(itemEntry.kind));
            // Copied so the lambda holds its own name, not a reference into the description.
            const QString name = itemEntry.name;
            // Queued, so quit runs only after the triggered signal's handling has returned.
            if (itemEntry.kind == MenuItemEntry::Kind::Quit) {
                // The toolkit's own quit path, on which the closing step runs.
                QObject::connect(action, &QAction::triggered, qApp, &QCoreApplication::quit,
                                 Qt::QueuedConnection);
            } else if (itemEntry.caption != QLatin1String("-")) {
                // The action is the context object, so the connection ends when the action is
                // destroyed with its window.
                QObject::connect(action, &QAction::triggered, action, [name] { runMenuCommand(name); });
            }
        }
    }
    window->setMenuBar(bar);
}

const MainMenuBarDescription &MainMenuBar()
{
    // Built on the first call; every later call returns the same object.
    static const MainMenuBarDescription shared;
    return shared;
}

void addMenuHandler(const QString &itemName, MenuHandler handler)
{
    // Registering under an existing name replaces the earlier handler.
    handlers().insert(itemName, std::move(handler));
}

void clearMenuHandlers()
{
    handlers().clear();
}

bool runMenuCommand(const QString &itemName)
{
    const auto found = handlers().constFind(itemName);
    if (found == handlers().constEnd())
        return false;
    bool handled = false;
    // Copied out of the table, so a handler that adds or clears handlers does not destroy the
    // function it is running.
    const MenuHandler handler = found.value();
    platform::guarded([&] { handled = handler(); });
    return handled;
}

QMenuBar *carriedMenuBar(const QMainWindow *window)
{
    // qobject_cast yields null when the menu widget is not a QMenuBar, which counts as no bar.
    QMenuBar *bar = window ? qobject_cast<QMenuBar *>(window->menuWidget()) : nullptr;
    if (!bar)
        throw PurrowError(QStringLiteral("The window has no menu bar."));
    return bar;
}

QAction *findMenuAction(QMenuBar *bar, const QString &name)
{
    if (!bar)
        return nullptr;
    // Two levels only: the bar's menu actions, then each menu's direct items; submenus are not
    // searched.
    for (QAction *menuAction : bar->actions()) {
        if (menuAction->objectName() == name)
            return menuAction;
        if (QMenu *menu = menuAction->menu()) {
            for (QAction *action : menu->actions())
                if (action->objectName() == name)
                    return action;
        }
    }
    return nullptr;
}
