#pragma once

// Whether a modifier key is held right now: the keyboard's state, not that of
// an event. The About window asks for the command key as it opens, the maze
// editor for Shift while the pointer moves.

#include <functional>

namespace platform {

// A Shift key.
bool shiftKeyHeld();
// The platform's command key (Qt's Control, which is the command key on the
// Mac).
bool commandKeyHeld();

// Tests put their own answer here; an empty function puts the keyboard back.
void setShiftKeyProbe(std::function<bool()> probe);
void setCommandKeyProbe(std::function<bool()> probe);

} // namespace platform
