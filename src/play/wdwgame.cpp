// The play window itself: its accessor, construction, opening and window
// events. Its keys, its timers and catch sequence, its frames and the board's
// way into it each have a file of their own beside this one.

#include "play/wdwgame.h"

#include "core/appearance.h"
#include "core/assets.h"
#include "core/c_game.h"
#include "core/choices.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "core/surface.h"
#include "core/trevio.h"
#include "platform/developer.h"
#include "platform/guard.h"
#include "platform/keystate.h"
#include "storage/leveldb.h"
#include "storage/levelfiles.h"
#include "storage/preferences.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QSlider>
#include <algorithm>
#include <limits>

namespace {

// The open play window; cleared when it closes.
QPointer<wdwGame> g_openWindow;

// Shortest cat step the timer runs at: a level whose own period is at most the
// difficulty's cut would otherwise ask for a 0 ms timer.
constexpr qint64 kShortestCatStep = 20;

// A level's period less a difficulty's cut (never negative). The level's
// period is whatever the working copy holds, so the difference stops at the
// smallest number rather than wrap around to a long period.
qint64 lessTheCut(qint64 period, qint64 cut)
{
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    return period < smallest + cut ? smallest : period - cut;
}

// The difficulty chosen in the preferences sets the cat's period (the level's
// own period less the difficulty's cut) and the points per snack. An unknown
// difficulty keeps the values the last known one set.
void applyDifficultyRule()
{
    if (PreferencesModule::Preferences)
        globals::difficulty = PreferencesModule::Preferences->Get(QStringLiteral("difficulty")).toString();
    else
        globals::difficulty.clear();
    if (const std::optional<choices::DifficultyRule> rule = choices::difficultyRule(globals::difficulty)) {
        globals::hunterTimerPeriod = lessTheCut(globals::hunterSpeed, rule->catPeriodCut);
        globals::gameScoreIncrement = rule->pointsPerSnack;
    }
}

// A piece's start cell: the one the level asked for, used once (the asked-for
// cell is forgotten), or the standard cell when the level asked for none.
MazePosition takeStartCell(qint64 &askedRow, qint64 &askedColumn, const MazePosition &standard)
{
    if (askedRow == -1 && askedColumn == -1)
        return standard;
    const MazePosition asked{askedRow, askedColumn};
    askedRow = -1;
    askedColumn = -1;
    return asked;
}

} // namespace

// ---- Accessor, creation and closing ------------------------------------------

wdwGame *wdwGame::instance()
{
    if (g_openWindow && !g_openWindow->m_closed)
        return g_openWindow;
    auto *window = new wdwGame();
    g_openWindow = window;
    routeBoardToOpenWindow();
    window->Event_Opening();
    return window;
}

wdwGame *wdwGame::openWindow()
{
    if (g_openWindow && !g_openWindow->m_closed)
        return g_openWindow;
    return nullptr;
}

void wdwGame::reopen()
{
    if (wdwGame *window = openWindow())
        window->close();
    instance()->showGameWindow();
}

wdwGame::wdwGame()
{
    Layout();
    CreateControls();
}

wdwGame::~wdwGame()
{
    stopAllTimers();
    if (g_openWindow == this)
        g_openWindow = nullptr;
}

void wdwGame::Layout()
{
    setWindowTitle(QStringLiteral("Purrow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(0x64, 0x64, 0x64));
    content->setPalette(palette);
    content->setAutoFillBackground(true);
    setCentralWidget(content);
    MainMenuBar().attachTo(this);
    resize(514, 418);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
}

void wdwGame::CreateControls()
{
    QWidget *content = centralWidget();
    m_canvasLayer0 = new GameCanvas(content, true);
    m_canvasLayer0->setObjectName(QStringLiteral("myCanvas_layer0"));
    m_canvasLayer0->setGeometry(20, 20, 482, 386);
    m_canvasLayer0->setPaintHandler([this](QPainter &painter, const QSize &size) {
        QPainterSurface surface(painter, size.width(), size.height());
        platform::guarded([&] { myCanvas_layer0_Paint(surface); });
    });

    m_canvas = new GameCanvas(content, false);
    m_canvas->setObjectName(QStringLiteral("myCanvas"));
    m_canvas->setGeometry(20, 20, 482, 386);
    m_canvas->setPaintHandler([this](QPainter &painter, const QSize &size) {
        QPainterSurface surface(painter, size.width(), size.height());
        const QRegion &region = m_canvas->paintRegion();
        platform::guarded([&] {
            // A whole canvas painted shows the game as it stands; a part shows
            // what was asked for (and the next tick asks for anything newer).
            if (QRegion(0, 0, size.width(), size.height()).subtracted(region).isEmpty())
                rememberShown();
            else
                surface.setVisibleRegion(region);
            myCanvas_Paint(surface);
        });
    });

    using Mode = platform::GameTimer::RunMode;
    const auto setUp = [this](platform::GameTimer &timer, Mode mode, int period, void (wdwGame::*handler)()) {
        timer.setPeriod(period);
        timer.setAction([this, handler] { (this->*handler)(); });
        timer.setRunMode(mode);
    };
    setUp(m_magicEffectTimer, Mode::Off, 150, &wdwGame::magicEffectTimer_Action);
    setUp(m_levelPauseTimer, Mode::Off, 5000, &wdwGame::levelPauseTimer_Action);
    // The mouse and cat steps may each move by a few milliseconds, so that a
    // cat step that falls near a mouse step runs in the same wake-up. The
    // cat's goes first, having waited longer, and the mouse step's repaint
    // shows both moves: the repaint tick need not wake for the cat's.
    m_hunterTimer.setCoarse(true);
    m_runnerTimer.setCoarse(true);
    setUp(m_hunterTimer, Mode::Off, 300, &wdwGame::hunterTimer_Action);
    setUp(m_runnerTimer, Mode::Multiple, 100, &wdwGame::runnerTimer_Action);
    // The mouse step keeps its period but does not wake the game while its
    // tick would change nothing: before the first key, nothing is held.
    m_runnerTimer.setIdleTest([this] { return mouseStepIsIdle(); });
    setUp(m_magicEffectFullTimer, Mode::Off, 10, &wdwGame::magicEffectFullTimer_Action);
    setUp(m_runnerEffectTimer, Mode::Off, 3000, &wdwGame::runnerEffectTimer_Action);

    m_slider = new QSlider(Qt::Horizontal, content);
    m_slider->setObjectName(QStringLiteral("sdrTileSize"));
    m_slider->setGeometry(0, 395, 100, 30);
    m_slider->setRange(16, 48);
    m_slider->setValue(16);
    m_slider->setSingleStep(4);
    m_slider->setPageStep(4);
    m_slider->setTracking(true);
    m_slider->setVisible(false); // its opening hides it
    connect(m_slider, &QSlider::valueChanged, this,
            [this] { platform::guarded([this] { sdrTileSize_ValueChanged(); }); });

    setUp(m_gameTimer, Mode::Multiple, 20, &wdwGame::gameTimer_Action);
    // The tick stays Multiple, 20 ms, but does not wake the game while the
    // canvas already shows the game as it stands: waiting for the first key,
    // nothing on the field changes for seconds.
    m_gameTimer.setIdleTest([this] { return frameIsCurrent(); });
    setUp(m_quitTimer, Mode::Off, 5000, &wdwGame::quitTimer_Action);
}

QList<platform::GameTimer *> wdwGame::timers()
{
    return {&m_magicEffectTimer,     &m_levelPauseTimer,   &m_hunterTimer, &m_runnerTimer,
            &m_magicEffectFullTimer, &m_runnerEffectTimer, &m_gameTimer,   &m_quitTimer};
}

void wdwGame::stopAllTimers()
{
    for (platform::GameTimer *timer : timers())
        timer->stopForGood();
}

QSize wdwGame::contentSize() const
{
    if (layout())
        layout()->activate();
    return centralWidget()->size();
}

void wdwGame::goFullScreen()
{
    // Without a window manager a full-screen request leaves the window at its
    // size: take the screen's size first.
    QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (target)
        setGeometry(target->geometry());
    setWindowState(windowState() | Qt::WindowFullScreen);
}

void wdwGame::showGameWindow()
{
    goFullScreen();
    show();
    raise();
    activateWindow();
}

void wdwGame::Event_Opening()
{
    // 1. Full screen.
    goFullScreen();
    // 2. Play mode: the level parse adds the header rows.
    globals::wdwGameIsOpen = true;
    // 3. The board of the current level.
    const QString text = globals::loadFromFile ? globals::openLevel(globals::gameLevel)
                                               : globals::openLevelFromDB(globals::gameLevel);
    BoolGrid grid = globals::loadLevel(text);
    m_game = std::make_shared<c_game>(grid.isEmpty() ? nullptr : std::make_shared<BoolGrid>(std::move(grid)));
    // 4. and 5. Difficulty: the cat's period and the points per snack.
    applyDifficultyRule();
    // 6. The cat's period; the cat waits for the first key.
    applyCatPeriod();
    // 7. Nothing more without a level.
    if (!globals::gameHasLevels)
        return;
    // 8. to 10. Sizes and colours, the canvas sized to the maze and header.
    globals::setupGameAppearance(m_canvas);
    if (globals::useLayers)
        m_canvasLayer0->resize(int(globals::gameCanvasWidth), int(globals::gameCanvasHeight));
    m_canvas->resize(int(globals::gameCanvasWidth), int(globals::gameCanvasHeight));
    // In one-canvas mode the frame covers every pixel of the top canvas: what
    // lies below it need not be painted first.
    m_canvas->setAttribute(Qt::WA_OpaquePaintEvent, !globals::useLayers);
    // 11. Start cells, used once.
    const MazePosition mouseStart = takeStartCell(globals::newMouseBornRow, globals::newMouseBornColumn,
                                                  {globals::gameMazeRows / 2 + 1, 1});
    const MazePosition catStart = takeStartCell(globals::newCatBornRow, globals::newCatBornColumn,
                                                {globals::gameMazeRows / 2 + 1, globals::gameMazeColumns - 2});
    // 12. to 14. The pieces on their cells, the walls and the snacks.
    m_game = m_game->WithRandomMouseCatPositions(mouseStart[0], mouseStart[1], catStart[0], catStart[1]);
    m_game->addLineWalls();
    m_game->addSnacks();
    // 15. Both canvases in the middle of the window.
    centerThisControl(m_canvasLayer0);
    centerThisControl(m_canvas);
    // The pictures of play are read from disk now, not when a piece first
    // turns or the score first shows a digit.
    assets::loadAllPictures();
}

void wdwGame::applyCatPeriod()
{
    // Held in the range the timer runs before it becomes an int: a level's
    // period of 2^32 ms would otherwise become 0 ms.
    m_hunterTimer.setPeriod(
        int(std::clamp(globals::hunterTimerPeriod, kShortestCatStep, platform::GameTimer::kLongestPeriod)));
}

void wdwGame::Event_Closing()
{
    globals::wdwGameIsOpen = false;
}

void wdwGame::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    platform::guarded([this] { Event_Closing(); });
    // A closed window's timers would go on firing: stop them for good. The
    // object itself lives until the handler that closed it has returned.
    stopAllTimers();
    platform::keyState().clear();
    if (g_openWindow == this)
        g_openWindow = nullptr;
    deleteLater();
}

void wdwGame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || m_closed)
        return;
    if (isActiveWindow()) {
        globals::activated = true;
    } else {
        globals::activated = false;
        platform::keyState().clear();
    }
}

void wdwGame::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (developerBuild && !m_closed && m_canvas) {
        centerThisControl(m_canvasLayer0);
        centerThisControl(m_canvas);
    }
}


// ---- Centring and the hidden slider ------------------------------------------

void wdwGame::centerThisControl(QWidget *control)
{
    const QSize area = contentSize();
    const qint64 left = qint64((double(area.width()) - double(control->width())) / 2.0);
    const qint64 top = qint64((double(area.height()) - double(control->height())) / 2.0);
    control->move(int(left), int(top));
}

void wdwGame::centerThisWindow()
{
    TrevioModules::getActualWindowPosition(this);
    const qint64 left = qint64((double(TrevioModules::screenWidth) - double(width())) / 2.0);
    const qint64 top = qint64((double(TrevioModules::screenHeight) - double(height())) / 2.0);
    move(int(left), int(top));
}

void wdwGame::sdrTileSize_ValueChanged()
{
    const qint64 value = m_slider->value();
    globals::gameTileSize = value;
    globals::gameSnackSize = qint64(double(value) / 4.0);
    globals::gameWallWidth = qint64(double(value) / 8.0);
    requestRepaint();
}

// ---- A new game ------------------------------------------------------------------

namespace globals {
void resetGame()
{
    resetGameParameters();
    wdwGame::reopen();
}
} // namespace globals
