#pragma once

// The play window: a level is played here, full screen. At most one play
// window is open; everything reaches it through wdwGame::instance(), which
// creates a new window (with a new board) when none is open. A level is never
// reset inside a window: to start a level afresh the caller closes the window
// and shows the accessor's result.

#include "core/c_game.h"
#include "platform/timer.h"
#include "play/framerecord.h"
#include "play/gamecanvas.h"
#include "play/menubar.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSlider;
class Surface;

class wdwGame : public QMainWindow, public MainMenuBarItems<wdwGame> {
    Q_OBJECT
public:
    // The open play window, or a new one (created and opened) when none is open.
    static wdwGame *instance();
    // The open play window, or nullptr; creates nothing.
    static wdwGame *openWindow();
    // Closes the open play window (if any) and shows a new one: how a level,
    // a new game or new preferences start afresh.
    static void reopen();
    // Shows the window full screen and in front.
    void showGameWindow();

    // Who opens the developer tools ("editor", "newVersion") from the debug
    // keys; nobody in the release game.
    static void setDeveloperToolOpener(std::function<void(const QString &)> opener);
    static const std::function<void(const QString &)> &developerToolOpener();

    ~wdwGame() override;

    // The board of the level being played (null before the opening built it).
    std::shared_ptr<c_game> game() const { return m_game; }

    // Catch-sequence state: "", "vanish", "newLocation", "show", "unpause", "gameover".
    QString state;
    bool vanishEffect = false;
    bool showEffect = false;
    QString currentDirection;
    QString direction;

    GameCanvas *myCanvas_layer0() const { return m_canvasLayer0; }
    GameCanvas *myCanvas() const { return m_canvas; }
    QSlider *sdrTileSize() const { return m_slider; }
    platform::GameTimer &magicEffectTimer() { return m_magicEffectTimer; }
    platform::GameTimer &levelPauseTimer() { return m_levelPauseTimer; }
    platform::GameTimer &hunterTimer() { return m_hunterTimer; }
    platform::GameTimer &runnerTimer() { return m_runnerTimer; }
    platform::GameTimer &magicEffectFullTimer() { return m_magicEffectFullTimer; }
    platform::GameTimer &runnerEffectTimer() { return m_runnerEffectTimer; }
    platform::GameTimer &gameTimer() { return m_gameTimer; }
    platform::GameTimer &quitTimer() { return m_quitTimer; }

    bool isClosed() const { return m_closed; }

    // Timer handlers (the game loop and the catch sequence).
    void runnerTimer_Action();
    // Whether a mouse step now would change nothing (the mouse step's timer
    // does not wake the game then).
    bool mouseStepIsIdle() const;
    void hunterTimer_Action();
    void gameTimer_Action();
    void levelPauseTimer_Action();
    void runnerEffectTimer_Action();
    void quitTimer_Action();
    void magicEffectFullTimer_Action();
    void magicEffectTimer_Action();

    // Key handling: always true (every key counts as handled).
    bool Event_KeyDown(const QString &key, bool commandHeld);

    // Frame painting: the whole frame, every time (a repaint of part of the
    // canvas skips what lies outside it).
    void myCanvas_Paint(Surface &g);
    void myCanvas_layer0_Paint(Surface &g);

    void sdrTileSize_ValueChanged();
    // The cat timer's period from globals::hunterTimerPeriod (with a floor).
    void setCatPeriodFromGlobals() { applyCatPeriod(); }
    // A repaint of the whole canvas (a board that reloaded its state).
    void requestCanvasRepaint() { requestWholeRepaint(); }

    // Places the control in the middle of this window.
    void centerThisControl(QWidget *control);
    // Places the window in the middle of the screen that holds most of it.
    void centerThisWindow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Keys without a modifier, and in developer builds the debug keys, come
    // before the menu shortcuts.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    wdwGame();
    // Sends the board's calls to the play window (the one open at the time).
    static void routeBoardToOpenWindow();
    void Layout();
    void CreateControls();
    void Event_Opening();
    void Event_Closing();
    // Asks for a repaint of the parts of the frame that changed since the
    // canvas was last asked to show it; nothing when none did.
    void requestRepaint();
    void requestWholeRepaint();
    // Whether the canvas was last asked to show the game as it stands now: a
    // repaint request would then ask for nothing.
    bool frameIsCurrent() const;
    void applyCatPeriod();
    bool hasBoard() const;
    void debugKey(QChar key);
    void paintSearchOverlay(Surface &g);
    void paintPart(FramePart part, Surface &g, c_game &board);
    // The game as the top canvas would show it now.
    FrameRecord frameRecord() const;
    // The pixels a part of the frame covers as the game stands now.
    QRect footprintOf(FramePart part);
    // Notes the game as it stands as what the top canvas shows.
    void rememberShown();
    void goFullScreen();
    QSize contentSize() const;
    QList<platform::GameTimer *> timers();
    void stopAllTimers();

    std::shared_ptr<c_game> m_game;
    GameCanvas *m_canvasLayer0 = nullptr;
    GameCanvas *m_canvas = nullptr;
    QSlider *m_slider = nullptr;
    platform::GameTimer m_magicEffectTimer;
    platform::GameTimer m_levelPauseTimer;
    platform::GameTimer m_hunterTimer;
    platform::GameTimer m_runnerTimer;
    platform::GameTimer m_magicEffectFullTimer;
    platform::GameTimer m_runnerEffectTimer;
    platform::GameTimer m_gameTimer;
    platform::GameTimer m_quitTimer;
    bool m_closed = false;
    // What the top canvas was last asked to show: its record, the footprint
    // of each part and the snacks then on the board.
    std::optional<FrameRecord> m_shown;
    std::array<QRect, kFrameParts> m_shownFootprints;
    std::vector<c_snack> m_shownSnacks;
};

namespace globals {
// Starts a new game: the values of a new game, then a new play window on level 1.
void resetGame();
} // namespace globals
