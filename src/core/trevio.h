#pragma once

// Small shared routines: cutting and filling texts, taking a file name apart,
// reading and writing whole text files, a wait that keeps the window
// responsive, the screen that shows a window, and key codes.
//
// Key codes are those of the macOS ANSI keyboard, the code space in which
// platform::keyState() is asked whether a key is held (arrows 123-126).
//
// The database connections of this module live with the storage code.

#include <QFileInfo>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace TrevioModules {

// ---- The screen found by the last successful screen search (0 at start) ----
inline qint64 screenIndex = 0;
inline qint64 screenWidth = 0;
inline qint64 screenHeight = 0;

// ---- Texts ------------------------------------------------------------------

// The text without its last `count` characters; the empty text when count is
// the length or more.
QString trevio_cutRight(const QString &text, quint32 count);

// The text with `fill` appended while it is shorter than `width`. A fill of
// several characters may carry it past `width`. An empty fill can never reach
// the width: the text comes back unchanged.
QString trevio_fill_right(const QString &text, qint64 width, const QString &fill);

// ---- File names ---------------------------------------------------------------
// A name's fields are its pieces between "."; a name without "." is one field.

// The last field of the file's name ("txt" of level001.txt, the whole name
// when it has no "."), with a "." in front when withDot is true.
QString ext_extension(const QFileInfo &file, bool withDot);
QString ext_extension(const QString &path, bool withDot);

// The file's name without its last "." and what follows it.
QString ext_nameOnly(const QFileInfo &file);
// The text without its last "." and what follows it; a text without "." comes
// back unchanged. Note: a QString is always taken as a text, not as a path.
QString ext_nameOnly(const QString &text);

// ---- Whole text files (UTF-8) -------------------------------------------------

// Writes the text as the file's whole content (no line end added), replacing
// what was there. The file is written whole or not at all; a failure raises a
// PurrowError with the reason, and the old content stays.
void ext_saveText(const QFileInfo &file, const QString &text);
void ext_saveText(const QString &path, const QString &text);

// The file's whole content. With normalize every line end (CR LF, CR, LF)
// becomes the platform line end. A missing file gives the empty text, silently.
// A file that cannot be opened shows a message box with the file error number,
// a line end and the reason, and gives the empty text. A failed read raises a
// PurrowError.
QString ext_readText(const QFileInfo &file, bool normalize);
QString ext_readText(const QString &path, bool normalize);

// ---- Waiting ----------------------------------------------------------------

// Returns after `amount` units of "ms", "s", "m" or "h" (exactly these), going
// through platform::clock(): the event loop runs (at most 1 ms per pass) while
// it waits. Zero or a negative amount returns at once without handling events.
// Any other unit raises an InvalidArgumentError at once, before any waiting.
void trevio_delay(qint64 amount, const QString &unit);

// ---- Screens ----------------------------------------------------------------

// The index of the screen that shows the largest part of the window (the
// earlier screen on equal areas), or nothing when the window lies on no screen.
// Rectangles are given as left, top, width, height. Pure.
std::optional<qint64> screenShowingMost(const QList<QRect> &screens, const QRect &window);

// Records the screen that shows most of the window in screenIndex, screenWidth
// and screenHeight; a window on no screen leaves them as they were.
void getActualWindowPosition(const QList<QRect> &screens, const QRect &window);
// The same for a window on the application's screens.
void getActualWindowPosition(const QWidget *window);

// ---- Key codes --------------------------------------------------------------

// The key code of a key name ("f1" .. "f15", "home", "backspace", "end",
// "page up", "page down", "help", "clear", "arrow up/right/down/left"; any
// letter case), else the code of the first character of the name ("escape"
// gives 14, the code of E). Unknown and empty: 0.
qint64 getkeyCode(const QString &name);

// The key code of the key that types the character with this code; upper- and
// lower-case letters alike. Unknown: 0 (the code of A).
qint64 getkeyCode(qint64 characterCode);

} // namespace TrevioModules
