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
    // The menu or item of that name (a menu counts as an item of the bar), or
    // nullptr.
    const MenuItemEntry *findItem(const QString &name) const;
    const MenuEntry *findMenu(const QString &name) const;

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

// The action of an item in a window's menu bar, found by item name (tests).
QAction *findMenuAction(QMenuBar *bar, const QString &name);
