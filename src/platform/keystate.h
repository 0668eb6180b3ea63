#pragma once

#include <QSet>
#include <Qt>

class QKeyEvent;

namespace platform {

// "Is the key with this key code held?" The game asks in the key codes of the
// macOS ANSI keyboard (arrows 123-126, I 34, J 38, K 40, L 37, W 13, A 0, S 1,
// D 2, ...). Qt has no asynchronous key state, so the play window feeds its
// key presses and releases in here.
//
// A tap that starts and ends between two polls still counts once, at the next
// poll of that key, but only until the next forgetTaps(): the mouse step
// forgets the taps it did not use at every tick, and so does the play window
// when play resumes after a pause, so that a tap never moves the mouse later.
class KeyState {
public:
    bool isKeyDown(int keyCode);

    // Without using a tap: whether the key is held now, and whether any press
    // is waiting to be used or forgotten by the next poll.
    bool isHeld(int keyCode) const { return m_held.contains(keyCode); }
    bool hasTaps() const { return !m_tapped.isEmpty(); }

    // Feeding from Qt events. An auto-repeat press of a key the state holds
    // changes nothing, and auto-repeat releases are ignored; an auto-repeat
    // press of a key it does not hold (held through a clear(), when a new play
    // window starts) counts as a press, so the key is held again.
    void keyPressed(const QKeyEvent &event);
    void keyReleased(const QKeyEvent &event);

    // Feeding by key code (used by the above and by tests).
    void press(int keyCode);
    void release(int keyCode);

    // Taps that no poll has used are forgotten; held keys stay held.
    void forgetTaps();

    // The window lost the focus: nothing is held any more.
    void clear();

    // The key code of a Qt key, or -1 for a key the game has no code for.
    // The one table of key codes: the utility routines' key names and
    // characters are looked up here too.
    static int keyCodeOf(int qtKey);

private:
    QSet<int> m_held;
    QSet<int> m_tapped;
};

// The one key state of the program.
KeyState &keyState();

} // namespace platform
