#pragma once

#include <functional>

namespace platform {

// Runs an event handler, a timer action or the start-up step. No exception
// leaves it: an unexpected error is shown in a message box and the program
// keeps running. Returns false when the action raised an error.
bool guarded(const std::function<void()> &action);

} // namespace platform
