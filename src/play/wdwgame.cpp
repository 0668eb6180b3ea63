#include "play/wdwgame.h"

#include "core/appearance.h"
#include "core/assets.h"
#include "core/c_game.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "core/pathsearch.h"
#include "core/playwindow_hooks.h"
#include "core/surface.h"
#include "core/trevio.h"
#include "platform/developer.h"
#include "platform/guard.h"
#include "platform/keystate.h"
#include "platform/services.h"
#include "play/menubar.h"
#include "storage/leveldb.h"
#include "storage/levelfiles.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QSlider>

namespace {

// The open play window; cleared when it closes.
QPointer<wdwGame> g_openWindow;

// Shortest cat step the timer runs at: a level whose own period is at most the
// difficulty's cut would otherwise ask for a 0 ms timer.
constexpr qint64 kShortestCatStep = 20;

// The board's way into the play window: every call goes to the window that is
// open at that moment (after a restart, the new one).
class PlayWindowForwarder final : public PlayWindowHooks {
public:
    qint64 mouseTimerPeriod() override { return wdwGame::instance()->runnerTimer().period(); }
    void setMouseTimerPeriod(qint64 milliseconds) override
    {
        wdwGame::instance()->runnerTimer().setPeriod(int(milliseconds));
    }
    void startSpeedBoostTimer(qint64 milliseconds) override
    {
        platform::GameTimer &timer = wdwGame::instance()->runnerEffectTimer();
        timer.setPeriod(int(milliseconds));
        timer.setRunMode(platform::GameTimer::RunMode::Single);
    }
    void armLevelPauseTimer(qint64 milliseconds, platform::GameTimer::RunMode mode) override
    {
        platform::GameTimer &timer = wdwGame::instance()->levelPauseTimer();
        timer.setPeriod(int(milliseconds));
        timer.setRunMode(mode);
    }
    void setDeathState(const QString &state) override { wdwGame::instance()->state = state; }
    void startDeathDispatcher() override
    {
        wdwGame::instance()->magicEffectFullTimer().setRunMode(platform::GameTimer::RunMode::Multiple);
    }
    void restartPlayWindow() override { wdwGame::reopen(); }
    void closePlayWindow() override
    {
        if (wdwGame *window = wdwGame::openWindow())
            window->close();
    }
};

PlayWindowForwarder g_forwarder;

// Key text as the key handler reads it: one character, the arrows as the
// control codes 28 to 31, letters as typed even with the command key held.
QString keyTextOf(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        break;
    }
    const int key = event.key();
    const bool command = event.modifiers().testFlag(Qt::ControlModifier);
    if (!command && !event.text().isEmpty())
        return event.text();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter(char16_t('a' + (key - Qt::Key_A)));
        return event.modifiers().testFlag(Qt::ShiftModifier) ? QString(letter.toUpper()) : QString(letter);
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(char16_t(key)));
    return event.text();
}

// A surface that draws nothing: it folds every operation, with the colour,
// pen and font it is drawn in, into one number. Two paints of the play field
// that give the same number put the same pixels on the screen.
class FrameFingerprint final : public Surface {
public:
    FrameFingerprint(double width, double height) : m_width(width), m_height(height) { fold(width, height); }

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    size_t value() const { return m_hash; }

    void fillRect(double x, double y, double w, double h) override { operation(1, x, y, w, h); }
    void fillOval(double x, double y, double w, double h) override { operation(2, x, y, w, h); }
    void drawLine(double x1, double y1, double x2, double y2) override { operation(3, x1, y1, x2, y2); }
    void drawPath(const QPainterPath &path, bool close) override
    {
        operation(4, close, path.elementCount());
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            fold(int(element.type), element.x, element.y);
        }
    }
    void drawPicture(const QImage &picture, double x, double y) override
    {
        operation(5, picture.cacheKey(), x, y);
    }
    void drawPicture(const QImage &picture, double x, double y, double w, double h, const QRectF &source) override
    {
        operation(6, picture.cacheKey(), x, y, w, h);
        fold(source.x(), source.y(), source.width(), source.height());
    }
    void drawText(const QString &text, double x, double y) override { operation(7, text, x, y); }

private:
    template <typename... Values>
    void operation(int kind, const Values &...values)
    {
        fold(kind, color().rgba(), penWidth(), int(lineCap()), fontSize());
        fold(values...);
    }
    template <typename... Values>
    void fold(const Values &...values)
    {
        m_hash = qHashMulti(m_hash, values...);
    }

    double m_width;
    double m_height;
    size_t m_hash = 0;
};

} // namespace

// ---- Canvas ------------------------------------------------------------------

GameCanvas::GameCanvas(QWidget *parent, bool opaque) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // An opaque canvas covers what lies below it with the window's background
    // before its handler paints, so a frame that draws nothing (one-canvas
    // mode, no level) shows the window, not stale pixels.
    setAutoFillBackground(opaque);
}

void GameCanvas::paintEvent(QPaintEvent *)
{
    if (!m_paint)
        return;
    QPainter painter(this);
    m_paint(painter, size());
}

// ---- Accessor, creation and closing ------------------------------------------

wdwGame *wdwGame::instance()
{
    if (g_openWindow && !g_openWindow->m_closed)
        return g_openWindow;
    auto *window = new wdwGame();
    g_openWindow = window;
    setPlayWindowHooks(&g_forwarder);
    // A board that reloads its state asks the open window for a repaint.
    c_game::setRepaintRequest([] {
        if (wdwGame *open = wdwGame::openWindow())
            open->requestCanvasRepaint();
    });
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
        platform::guarded([&] {
            m_paintedFrame = frameFingerprint();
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
    setUp(m_hunterTimer, Mode::Off, 300, &wdwGame::hunterTimer_Action);
    setUp(m_runnerTimer, Mode::Multiple, 100, &wdwGame::runnerTimer_Action);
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
    m_slider->setVisible(false);  // its opening hides it
    connect(m_slider, &QSlider::valueChanged, this,
            [this] { platform::guarded([this] { sdrTileSize_ValueChanged(); }); });

    setUp(m_gameTimer, Mode::Multiple, 20, &wdwGame::gameTimer_Action);
    setUp(m_quitTimer, Mode::Off, 5000, &wdwGame::quitTimer_Action);
}

QList<platform::GameTimer *> wdwGame::timers()
{
    return {&m_magicEffectTimer, &m_levelPauseTimer,   &m_hunterTimer, &m_runnerTimer,
            &m_magicEffectFullTimer, &m_runnerEffectTimer, &m_gameTimer, &m_quitTimer};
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
    if (PreferencesModule::Preferences)
        globals::difficulty = PreferencesModule::Preferences->Get(QStringLiteral("difficulty")).toString();
    else
        globals::difficulty.clear();
    struct Rule {
        const char *name;
        qint64 cut;
        qint64 points;
    };
    static const Rule rules[] = {{"easy", 0, 5}, {"medium", 50, 10}, {"hard", 75, 25}, {"insane", 150, 50}};
    for (const Rule &rule : rules) {
        if (globals::difficulty == QLatin1String(rule.name)) {
            globals::hunterTimerPeriod = globals::hunterSpeed - rule.cut;
            globals::gameScoreIncrement = rule.points;
        }
    }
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
    // 11. Start cells, used once.
    qint64 mouseRow = globals::gameMazeRows / 2 + 1;
    qint64 mouseColumn = 1;
    if (!(globals::newMouseBornRow == -1 && globals::newMouseBornColumn == -1)) {
        mouseRow = globals::newMouseBornRow;
        mouseColumn = globals::newMouseBornColumn;
        globals::newMouseBornRow = -1;
        globals::newMouseBornColumn = -1;
    }
    qint64 catRow = globals::gameMazeRows / 2 + 1;
    qint64 catColumn = globals::gameMazeColumns - 2;
    if (!(globals::newCatBornRow == -1 && globals::newCatBornColumn == -1)) {
        catRow = globals::newCatBornRow;
        catColumn = globals::newCatBornColumn;
        globals::newCatBornRow = -1;
        globals::newCatBornColumn = -1;
    }
    // 12. to 14. The pieces on their cells, the walls and the snacks.
    m_game = m_game->WithRandomMouseCatPositions(mouseRow, mouseColumn, catRow, catColumn);
    m_game->addLineWalls();
    m_game->addSnacks();
    // 15. Both canvases in the middle of the window.
    centerThisControl(m_canvasLayer0);
    centerThisControl(m_canvas);
}

void wdwGame::applyCatPeriod()
{
    m_hunterTimer.setPeriod(int(std::max(globals::hunterTimerPeriod, kShortestCatStep)));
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

void wdwGame::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    // A modifier on its own is no key of the game: holding the command key
    // for a menu shortcut must not start the cat.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return;
    default:
        break;
    }
    platform::keyState().keyPressed(*event);
    const QString key = keyTextOf(*event);
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    platform::guarded([&] { Event_KeyDown(key, command); });
}

void wdwGame::keyReleaseEvent(QKeyEvent *event)
{
    platform::keyState().keyReleased(*event);
    event->accept();
}

void wdwGame::requestRepaint()
{
    if (m_canvas)
        m_canvas->update();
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

// ---- Game loop -----------------------------------------------------------------

bool wdwGame::hasBoard() const
{
    // With no level loaded there is no grid to step on.
    return globals::gameHasLevels && m_game && m_game->aMaze && !m_game->aMaze->isEmpty() && m_game->myMouse
           && m_game->myCat;
}

void wdwGame::runnerTimer_Action()
{
    if (globals::gamePaused)
        return;
    if (!globals::activated)
        return;
    direction.clear();
    if (!hasBoard())
        return;
    // Keep the board alive for the whole step: the step may end the level and
    // replace this window.
    const std::shared_ptr<c_game> board = m_game;
    platform::KeyState &keys = platform::keyState();
    static const char *const words[] = {"UP", "RIGHT", "DOWN", "LEFT"};
    static const char *const letters[] = {"U", "R", "D", "L"};
    const qint64 codes[] = {globals::kUp, globals::kRight, globals::kDown, globals::kLeft};
    for (int i = 0; i < 4; ++i) {
        if (keys.isKeyDown(int(codes[i]))) {
            board->myMouse->move(QString::fromLatin1(words[i]), *board);
            if (!globals::acceptDiagonals) {
                direction = QString::fromLatin1(letters[i]);
                break;
            }
        }
    }
    if (!globals::singlePlayer) {
        const qint64 catCodes[] = {TrevioModules::getkeyCode(QStringLiteral("W")),
                                   TrevioModules::getkeyCode(QStringLiteral("D")),
                                   TrevioModules::getkeyCode(QStringLiteral("S")),
                                   TrevioModules::getkeyCode(QStringLiteral("A"))};
        for (int i = 0; i < 4; ++i) {
            if (keys.isKeyDown(int(catCodes[i]))) {
                board->myCat->move(QString::fromLatin1(words[i]), *board);
                break;
            }
        }
    }
    board->checkSnackCollision(board->myMouse->row, board->myMouse->column);
    requestRepaint();
}

void wdwGame::hunterTimer_Action()
{
    if (globals::gamePaused)
        return;
    if (hasBoard()) {
        const std::shared_ptr<c_game> board = m_game;
        catAlgorithmFrom2020Opt search;
        if (!globals::pauseHunter)
            static_cast<catAlgorithm &>(search).MoveCatGame(*board);
    }
    globals::showPaw = !globals::showPaw;
}

void wdwGame::gameTimer_Action()
{
    // The play field as the game stands now, against the frame last painted:
    // painting costs far more than finding out, and most ticks change nothing.
    const std::optional<size_t> now = frameFingerprint();
    if (!now || !m_paintedFrame || *now != *m_paintedFrame)
        requestRepaint();
}

std::optional<size_t> wdwGame::frameFingerprint()
{
    // The search overlay is drawn on one frame only: never paint it twice.
    if (!m_canvas || (developerBuild && globals::highlightedCells))
        return std::nullopt;
    FrameFingerprint frame(m_canvas->width(), m_canvas->height());
    myCanvas_Paint(frame);
    return frame.value();
}

void wdwGame::levelPauseTimer_Action()
{
    globals::pauseCountdown -= 1;
    if (globals::pauseCountdown < 0) {
        globals::gamePaused = false;
        globals::newLevelCountDown = false;
        m_levelPauseTimer.setRunMode(platform::GameTimer::RunMode::Off);
    }
}

void wdwGame::runnerEffectTimer_Action()
{
    m_runnerTimer.setPeriod(int(globals::gameMiceSpeed));
}

void wdwGame::quitTimer_Action()
{
    QCoreApplication::quit();
}

// ---- Catch sequence -------------------------------------------------------------

namespace {
void play(const std::shared_ptr<platform::SoundClip> &sound)
{
    // A missing sound plays nothing; the sequence goes on.
    if (sound)
        sound->play();
}
} // namespace

void wdwGame::magicEffectFullTimer_Action()
{
    using Mode = platform::GameTimer::RunMode;
    globals::gamePaused = true;
    const std::shared_ptr<c_game> board = m_game;
    if (state == QLatin1String("vanish")) {
        play(_x_mixkitarcaderetrogameover213());
        m_magicEffectFullTimer.setRunMode(Mode::Off);
        if (board && board->myMouse)
            board->myMouse->vanishEffect();
        m_magicEffectTimer.setRunMode(Mode::Multiple);
    } else if (state == QLatin1String("newLocation")) {
        std::shared_ptr<c_game> placed;
        if (board && (globals::appearance == QLatin1String("original") || globals::appearance == QLatin1String("custom")))
            placed = board->WithRandomMouseCatPositions(0, 0, -1, -1);
        else if (board && globals::appearance == QLatin1String("modern"))
            placed = board->WithRandomMouseCatPositions(0, 0, 0, 0);
        if (placed) {
            board->setMouse({placed->getMouseRow(), placed->getMouseColumn()});
            board->setCat({placed->getCatRow(), placed->getCatColumn()});
        }
        if (globals::gameMices > 1) {
            state = QStringLiteral("show");
        } else {
            state = QStringLiteral("gameover");
            globals::gameMices = 0;
        }
    } else if (state == QLatin1String("show")) {
        globals::gameMices -= 1;
        m_magicEffectFullTimer.setRunMode(Mode::Off);
        if (board && board->myMouse)
            board->myMouse->showEffect();
        m_magicEffectTimer.setRunMode(Mode::Multiple);
    } else if (state == QLatin1String("unpause")) {
        m_magicEffectFullTimer.setRunMode(Mode::Off);
        globals::gamePaused = false;
    } else if (state == QLatin1String("gameover")) {
        m_magicEffectFullTimer.setRunMode(Mode::Off);
        requestRepaint();
        play(_x_mixkitplayerlosingorfailing2042());
        globals::gamePaused = true;
        globals::gameStarted = false;
        platform::messages().show(QStringLiteral("Game Over! No more mice left."));
        globals::resetGame();
    }
}

void wdwGame::magicEffectTimer_Action()
{
    using Mode = platform::GameTimer::RunMode;
    const bool vanishing = state == QLatin1String("vanish");
    const bool showing = state == QLatin1String("show");
    if (!vanishing && !showing)
        return;
    bool &flag = vanishing ? vanishEffect : showEffect;
    flag = true;
    if (globals::magicEffectFrameIndex < qint64(globals::magicEffectFrames.size()) - 1) {
        globals::magicEffectFrameIndex += 1;
        requestRepaint();
    } else {
        flag = false;
        state = vanishing ? QStringLiteral("newLocation") : QStringLiteral("unpause");
        m_magicEffectTimer.setRunMode(Mode::Off);
        m_magicEffectFullTimer.setRunMode(Mode::Multiple);
    }
}

// ---- Keyboard -------------------------------------------------------------------

bool wdwGame::Event_KeyDown(const QString &key, bool commandHeld)
{
    using Mode = platform::GameTimer::RunMode;
    // 1. The pause key of developer builds.
    if (developerBuild && key == QLatin1String(" "))
        globals::gamePaused = !globals::gamePaused;
    // 2. The pointer: hidden while playing.
    setCursor(globals::gamePaused ? Qt::ArrowCursor : Qt::BlankCursor);
    // 3. Keys are swallowed while paused or counting down.
    if (globals::gamePaused || m_levelPauseTimer.runMode() != Mode::Off)
        return true;
    // 4. The first key of a level starts the cat.
    if (m_hunterTimer.runMode() == Mode::Off && globals::singlePlayer)
        m_hunterTimer.setRunMode(Mode::Multiple);
    const int code = key.isEmpty() ? -1 : key.at(0).unicode();
    if (developerBuild && commandHeld) {
        // 5. Debug keys.
        debugKey(code);
    } else if (code == 112) {
        // 6. "p" holds the cat.
        globals::pauseHunter = !globals::pauseHunter;
    }
    // 7. Repaint.
    requestRepaint();
    return true;
}

void wdwGame::debugKey(int code)
{
    const std::shared_ptr<c_game> board = m_game;
    const qint64 snacksLeft = board ? qint64(board->aSnacks.size()) : 0;
    switch (code) {
    case 29:  // right arrow: next level
        globals::gameLevelLimit = globals::gameLastLevel;
        if (globals::gameLevel < globals::gameLevelLimit) {
            globals::gameLevel += 1;
            globals::gameScore += 5 * snacksLeft;
            globals::gameMices += 1;
            reopen();
        }
        break;
    case 28:  // left arrow: previous level
        if (globals::gameLevel > 1) {
            globals::gameLevel -= 1;
            reopen();
            globals::gameMices -= 1;
            if (wdwGame *fresh = openWindow(); fresh && fresh->game())
                globals::gameScore -= 5 * qint64(fresh->game()->aSnacks.size());
        }
        break;
    case 45:  // "-": one mouse less
        if (globals::gameMices > 1)
            globals::gameMices -= 1;
        break;
    case 61:  // "=": one mouse more
        globals::gameMices += 1;
        break;
    case 108:  // "l": the maze editor
    case 118:  // "v": the update-document builder
        if (developerToolOpener()) {
            close();
            developerToolOpener()(code == 108 ? QStringLiteral("editor") : QStringLiteral("newVersion"));
        }
        break;
    case 49:  // "1": straight to the end of the last level
        globals::gameLevel = globals::gameLastLevel;
        if (board)
            board->aSnacks.clear();
        break;
    default:
        break;
    }
}

namespace {
std::function<void(const QString &)> g_developerToolOpener;
}

void wdwGame::setDeveloperToolOpener(std::function<void(const QString &)> opener)
{
    g_developerToolOpener = std::move(opener);
}

const std::function<void(const QString &)> &wdwGame::developerToolOpener()
{
    return g_developerToolOpener;
}

// ---- Frame painting -------------------------------------------------------------

void wdwGame::myCanvas_Paint(Surface &g)
{
    if (!globals::gameHasLevels || !m_game)
        return;
    const std::shared_ptr<c_game> board = m_game;
    if (!globals::useLayers) {
        g.setColor(globals::gameBackgroudColor);
        g.fillRect(0, 0, g.width(), g.height());
        board->paintWalls(g);
        board->paintScore(g);
        board->paintMiceLifes(g);
    } else {
        board->paintScoreValue(g);
        board->paintMiceValue(g);
    }
    board->paintSnacks(g);
    if (board->myCat)
        board->myCat->draw(g);
    if (board->myMouse && globals::gameMices > 0)
        board->myMouse->draw(g);
    if ((vanishEffect || showEffect) && board->myMouse)
        board->myMouse->drawMagicEffect(g);
    if (m_hunterTimer.runMode() == platform::GameTimer::RunMode::Off || globals::gamePaused)
        board->paintLevelText(g, globals::gameLevel);
    else if (globals::showPaw)
        board->paintPaw(g);
    if (developerBuild)
        paintSearchOverlay(g);
}

void wdwGame::paintSearchOverlay(Surface &g)
{
    if (!globals::highlightedCells)
        return;
    const qint64 tile = globals::gameTileSize;
    const qint64 offset = qint64(4.0 * double(globals::gameWallWidth) - double(globals::gameSnackSize) / 2.0);
    const QHash<QString, QColor> cells = *globals::highlightedCells;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char(','));
        if (parts.size() < 2)
            continue;
        const qint64 column = parts.at(0).toLongLong();
        const qint64 row = parts.at(1).toLongLong();
        g.setColor(it.value());
        g.fillRect(double(column * tile + offset), double(row * tile + offset), 11, 11);
    }
    globals::highlightedCells.reset();
}

void wdwGame::myCanvas_layer0_Paint(Surface &g)
{
    if (!globals::useLayers || !globals::gameHasLevels || !m_game)
        return;
    g.setColor(globals::gameBackgroudColor);
    g.fillRect(0, 0, g.width(), g.height());
    m_game->paintWalls(g);
    m_game->paintScoreText(g);
    m_game->paintMiceText(g);
}

// ---- A new game ------------------------------------------------------------------

namespace globals {
void resetGame()
{
    resetGameParameters();
    wdwGame::reopen();
}
} // namespace globals
