// The play window's timers: the mouse step, the cat step, the repaint tick,
// the level countdown, the end of a speed boost, and the catch sequence (the
// mouse vanishes, both pieces move to new cells, the mouse shows again, or the
// game ends).

#include "play/wdwgame.h"

#include "core/assets.h"
#include "core/c_game.h"
#include "core/choices.h"
#include "core/globals.h"
#include "core/pathsearch.h"
#include "core/trevio.h"
#include "platform/keystate.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <algorithm>
#include <array>

bool wdwGame::hasBoard() const
{
    // With no level loaded there is no grid to step on.
    return globals::gameHasLevels && m_game && m_game->aMaze && !m_game->aMaze->isEmpty() && m_game->myMouse
           && m_game->myCat;
}

namespace {
// The key codes a mouse step reads, in the order it reads them: up, right,
// down, left; the cat's only in two-player mode.
std::array<int, 4> mouseKeyCodes()
{
    return {int(globals::kUp), int(globals::kRight), int(globals::kDown), int(globals::kLeft)};
}

std::array<int, 4> catKeyCodes()
{
    return {int(TrevioModules::getkeyCode(QStringLiteral("W"))), int(TrevioModules::getkeyCode(QStringLiteral("D"))),
            int(TrevioModules::getkeyCode(QStringLiteral("S"))), int(TrevioModules::getkeyCode(QStringLiteral("A")))};
}
} // namespace

void wdwGame::runnerTimer_Action()
{
    // A tap counts at the next tick or never: whatever this tick leaves unused
    // (a tap while paused, behind a held key, in an inactive window) must not
    // move the mouse at a later one.
    const auto forgetTaps = qScopeGuard([] { platform::keyState().forgetTaps(); });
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
    const std::array<int, 4> codes = mouseKeyCodes();
    for (int i = 0; i < 4; ++i) {
        if (keys.isKeyDown(codes[i])) {
            board->myMouse->move(QString::fromLatin1(words[i]), *board);
            if (!globals::acceptDiagonals) {
                direction = QString::fromLatin1(letters[i]);
                break;
            }
        }
    }
    if (!globals::singlePlayer) {
        const std::array<int, 4> catCodes = catKeyCodes();
        for (int i = 0; i < 4; ++i) {
            if (keys.isKeyDown(catCodes[i])) {
                board->myCat->move(QString::fromLatin1(words[i]), *board);
                break;
            }
        }
    }
    board->checkSnackCollision(board->myMouse->row, board->myMouse->column);
    requestRepaint();
}

bool wdwGame::mouseStepIsIdle() const
{
    // Exactly when the step above would change nothing: no tap to forget, no
    // direction to clear, no key to move a piece, nothing to eat where the
    // mouse stands, and a frame that a repaint request would leave as it is.
    const platform::KeyState &keys = platform::keyState();
    if (keys.hasTaps())
        return false;
    if (globals::gamePaused || !globals::activated)
        return true;
    if (!direction.isEmpty())
        return false;
    if (!hasBoard())
        return true;
    const auto anyHeld = [&keys](const std::array<int, 4> &codes) {
        return std::any_of(codes.begin(), codes.end(), [&keys](int code) { return keys.isHeld(code); });
    };
    if (anyHeld(mouseKeyCodes()) || (!globals::singlePlayer && anyHeld(catKeyCodes())))
        return false;
    if (m_game->hasSnackWorkAt(m_game->myMouse->row, m_game->myMouse->column))
        return false;
    return frameIsCurrent();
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
    // The play field as the game stands now, against what the canvas was last
    // asked to show: most ticks change nothing and paint nothing.
    requestRepaint();
}

void wdwGame::levelPauseTimer_Action()
{
    globals::pauseCountdown -= 1;
    if (globals::pauseCountdown < 0) {
        globals::gamePaused = false;
        globals::newLevelCountDown = false;
        platform::keyState().forgetTaps(); // taps of the countdown are not replayed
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
        if (board && (choices::isOriginal(globals::appearance) || choices::isCustom(globals::appearance)))
            placed = board->WithRandomMouseCatPositions(0, 0, -1, -1);
        else if (board && choices::isModern(globals::appearance))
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
        platform::keyState().forgetTaps(); // taps of the catch are not replayed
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
