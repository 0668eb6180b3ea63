#pragma once

// Turning the stored preferences into game state, and the snapshot of a
// running game that lets new preferences restart the play window with the
// mouse, the cat and the remaining snacks where they were.

namespace globals {

// Copies look, tile size, difficulty and movement keys from the preferences
// store into the shared state (values outside their allowed sets take the
// default, and the store is corrected in memory). Letter case does not matter:
// "Modern" applies the look "modern" and stays in the store as written. An
// unknown "moveKeys" is replaced by "arrows" and saved ("Could not save
// preferences." when that fails). With a play window open, the window is
// replaced by a new one on the same level, the snapshot taken on that window
// is put back onto the new board, and a game that was paused (countdown,
// catch) resumes through the level-start countdown.
void setPreferences();

// Records the open play window's mouse, cat and snacks into mouseState,
// catState and snackState, tied to that window's board. Nothing without an
// open play window.
void recordGameSnapshot();

// True when the recorded snapshot was taken on the board now being played.
bool snapshotBelongsToOpenGame();

} // namespace globals
