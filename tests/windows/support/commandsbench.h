#pragma once

// The bench of the About and end-of-game windows: the shared window bench with
// the window commands installed (the Help menu's About and Preferences items,
// the end of the game), and the real command key put back afterwards.

#include "shell/support/windowbench.h"

namespace windowtest {

class CommandsBench : public WindowBench {
public:
    CommandsBench();
    ~CommandsBench();
};

} // namespace windowtest
