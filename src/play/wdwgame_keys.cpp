// The play window's keyboard: the key text of a key event, the key handler
// (pause, the cat's first start, holding the cat) and the debug keys of
// developer builds. The mouse's movement keys are read from the key state at
// each mouse step, not here.

#include "play/wdwgame.h"

#include "core/c_game.h"
#include "core/globals.h"
#include "platform/developer.h"
#include "platform/guard.h"
#include "platform/keystate.h"

#include <QKeyEvent>

namespace {

// The key text of the arrow keys: the control codes the key handler reads.
constexpr char16_t kLeftArrow = u'\x1c';
constexpr char16_t kRightArrow = u'\x1d';
constexpr char16_t kUpArrow = u'\x1e';
constexpr char16_t kDownArrow = u'\x1f';

// Key text as the key handler reads it: one character, the arrows as the
// control codes above, letters as typed even with the command key held.
QString keyTextOf(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Left: return QString(QChar(kLeftArrow));
    case Qt::Key_Right: return QString(QChar(kRightArrow));
    case Qt::Key_Up: return QString(QChar(kUpArrow));
    case Qt::Key_Down: return QString(QChar(kDownArrow));
    default: break;
    }
    const int key = event.key();
    const bool command = event.modifiers().testFlag(Qt::ControlModifier);
    if (!command && !event.text().isEmpty())
        return event.text();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter(char16_t(u'a' + (key - Qt::Key_A)));
        return event.modifiers().testFlag(Qt::ShiftModifier) ? QString(letter.toUpper()) : QString(letter);
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(char16_t(key)));
    return event.text();
}

std::function<void(const QString &)> g_developerToolOpener;

} // namespace

bool wdwGame::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Every menu shortcut and menu mnemonic needs the command, option or
        // meta key: a key without them is the game's. Claiming it here spares
        // the shortcut lookup, which a held arrow key would otherwise run
        // for each of its repeats.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            event->accept();
            return true;
        }
        // A debug key with the command key held is the game's, not the
        // menu's: command-V would otherwise be the Edit menu's Paste and never
        // arrive.
        if (developerBuild) {
            const QString text = keyTextOf(*key);
            static const QString debugKeys =
                QString(QChar(kLeftArrow)) + QChar(kRightArrow) + QStringLiteral("-=lv1");
            if (key->modifiers().testFlag(Qt::ControlModifier) && text.size() == 1
                && debugKeys.contains(text.at(0))) {
                event->accept();
                return true;
            }
        }
    }
    return QMainWindow::event(event);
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
    case Qt::Key_NumLock: return;
    default: break;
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

bool wdwGame::Event_KeyDown(const QString &key, bool commandHeld)
{
    using Mode = platform::GameTimer::RunMode;
    // 1. The pause key of developer builds.
    if (developerBuild && key == QLatin1String(" ")) {
        globals::gamePaused = !globals::gamePaused;
        platform::keyState().forgetTaps(); // no tap outlasts a pause
    }
    // 2. The pointer: hidden while playing. Set only when it changes: a held
    // key repeats some 25 times a second.
    const Qt::CursorShape pointer = globals::gamePaused ? Qt::ArrowCursor : Qt::BlankCursor;
    if (!testAttribute(Qt::WA_SetCursor) || cursor().shape() != pointer)
        setCursor(pointer);
    // 3. Keys are swallowed while paused or counting down.
    if (globals::gamePaused || m_levelPauseTimer.runMode() != Mode::Off)
        return true;
    // 4. The first key of a level starts the cat.
    if (m_hunterTimer.runMode() == Mode::Off && globals::singlePlayer)
        m_hunterTimer.setRunMode(Mode::Multiple);
    const QChar first = key.isEmpty() ? QChar() : key.at(0);
    if (developerBuild && commandHeld) {
        // 5. Debug keys.
        debugKey(first);
    } else if (first == u'p') {
        // 6. "p" holds the cat.
        globals::pauseHunter = !globals::pauseHunter;
    }
    // 7. Repaint.
    requestRepaint();
    return true;
}

void wdwGame::debugKey(QChar key)
{
    const std::shared_ptr<c_game> board = m_game;
    const qint64 snacksLeft = board ? qint64(board->aSnacks.size()) : 0;
    switch (key.unicode()) {
    case kRightArrow: // next level
        globals::gameLevelLimit = globals::gameLastLevel;
        if (globals::gameLevel < globals::gameLevelLimit) {
            globals::gameLevel += 1;
            globals::gameScore += 5 * snacksLeft;
            globals::gameMices += 1;
            reopen();
        }
        break;
    case kLeftArrow: // previous level
        if (globals::gameLevel > 1) {
            globals::gameLevel -= 1;
            reopen();
            globals::gameMices -= 1;
            if (wdwGame *fresh = openWindow(); fresh && fresh->game())
                globals::gameScore -= 5 * qint64(fresh->game()->aSnacks.size());
        }
        break;
    case u'-': // one mouse less
        if (globals::gameMices > 1)
            globals::gameMices -= 1;
        break;
    case u'=': // one mouse more
        globals::gameMices += 1;
        break;
    case u'l': // the maze editor
    case u'v': // the update-document builder
        if (developerToolOpener()) {
            close();
            developerToolOpener()(key == u'l' ? QStringLiteral("editor") : QStringLiteral("newVersion"));
        }
        break;
    case u'1': // straight to the end of the last level
        globals::gameLevel = globals::gameLastLevel;
        if (board)
            board->aSnacks.clear();
        break;
    default: break;
    }
}

void wdwGame::setDeveloperToolOpener(std::function<void(const QString &)> opener)
{
    g_developerToolOpener = std::move(opener);
}

const std::function<void(const QString &)> &wdwGame::developerToolOpener()
{
    return g_developerToolOpener;
}
