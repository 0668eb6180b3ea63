#pragma once

// The game's own debug lines, in the logging category "purrow": on in
// developer builds, off in the release game, so that a player who starts the
// game from a terminal does not see them. QT_LOGGING_RULES turns them on or
// off in either build ("purrow.debug=true", "purrow.debug=false").

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(gameLog)
