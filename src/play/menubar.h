#pragma once

// The game's one menu bar: File, Edit, Window, Help. Qt gives each window a
// menu bar of its own, so the bar is kept as one shared description
// (MainMenuBar) from which every window that carries it builds identical menus.
// Commands are bound to items by item name; choosing an item in any window runs
// the command registered under its name.

#include <QList>
#include <QString>
#include <functional>

class QMainWindow;
class QMenuBar;
class QAction;

struct MenuItemEntry {
    enum class Kind { Plain, Quit, ApplicationMenu, Preferences };
    QString name;
    QString caption;   // "&" marks the access key; "-" makes a separator
    QString shortcut;  // e.g. "Ctrl+W", or empty
    Kind kind = Kind::Plain;
};

struct MenuEntry {
    QString name;
    QString caption;
    QList<MenuItemEntry> items;
};

class MainMenuBarDescription {
public:
    // Builds File, Edit, Window and Help, in that order.
    MainMenuBarDescription();

    const QList<MenuEntry> &menus() const { return m_menus; }
    // The item of that name inside one of the menus, or nullptr.
    const MenuItemEntry *findItem(const QString &name) const;

    // Gives the window a menu bar built from this description.
    void attachTo(QMainWindow *window) const;

private:
    void Untitled0();  // File
    void Untitled1();  // Edit
    void Untitled2();  // Window
    void Untitled3();  // Help

    QList<MenuEntry> m_menus;
};

// The shared description, created on first use and kept for the whole run.
const MainMenuBarDescription &MainMenuBar();

// Commands by item name. A handler returns true when it handled the command.
using MenuHandler = std::function<bool()>;
void addMenuHandler(const QString &itemName, MenuHandler handler);
void clearMenuHandlers();
// Runs the command registered for the item (behind the handler guard);
// false when none is registered.
bool runMenuCommand(const QString &itemName);

// The action of a menu or an item in a window's menu bar, found by name, or
// nullptr.
QAction *findMenuAction(QMenuBar *bar, const QString &name);

// The menu bar the window carries; PurrowError when it has none.
QMenuBar *carriedMenuBar(const QMainWindow *window);

// The sixteen menu and item accessors of a window that carries the bar, each
// looking its name up in the window's own menu bar (a menu answers with its
// menu action). Nothing in the game calls them.
template <class Window>
class MainMenuBarItems {
public:
    QAction *HelpMenu() const { return item(QStringLiteral("HelpMenu")); }
    QAction *HelpAppkPreferences() const { return item(QStringLiteral("HelpAppkPreferences")); }
    QAction *HelpAbout() const { return item(QStringLiteral("HelpAbout")); }
    QAction *WindowMenu() const { return item(QStringLiteral("WindowMenu")); }
    QAction *EditMenu() const { return item(QStringLiteral("EditMenu")); }
    QAction *EditSelectAll() const { return item(QStringLiteral("EditSelectAll")); }
    QAction *EditSeparator2() const { return item(QStringLiteral("EditSeparator2")); }
    QAction *EditClear() const { return item(QStringLiteral("EditClear")); }
    QAction *EditPaste() const { return item(QStringLiteral("EditPaste")); }
    QAction *EditCopy() const { return item(QStringLiteral("EditCopy")); }
    QAction *EditCut() const { return item(QStringLiteral("EditCut")); }
    QAction *EditSeparator1() const { return item(QStringLiteral("EditSeparator1")); }
    QAction *EditUndo() const { return item(QStringLiteral("EditUndo")); }
    QAction *FileMenu() const { return item(QStringLiteral("FileMenu")); }
    QAction *FileQuit() const { return item(QStringLiteral("FileQuit")); }
    QAction *FileClose() const { return item(QStringLiteral("FileClose")); }

private:
    QAction *item(const QString &name) const
    {
        return findMenuAction(carriedMenuBar(static_cast<const Window *>(this)), name);
    }
};
