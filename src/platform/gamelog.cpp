#include "platform/gamelog.h"

#include "platform/developer.h"

// The flag is a constant of its own object file, so it holds its value before
// the first line is written; the logging rules are applied over this default.
Q_LOGGING_CATEGORY(gameLog, "purrow", developerBuild ? QtDebugMsg : QtInfoMsg)
