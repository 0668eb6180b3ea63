#pragma once

#include <functional>

namespace platform {

// Whether a Shift key is held right now: the keyboard's state, not that of an
// event (pointer moves paint walls while it is held).
bool shiftKeyHeld();

// Tests put their own answer here; an empty function puts the keyboard back.
void setShiftKeyProbe(std::function<bool()> probe);

} // namespace platform
