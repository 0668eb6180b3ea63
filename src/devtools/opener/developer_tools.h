#pragma once

// Installs what the play window's developer keys open. Developer builds link
// the version that installs the maze editor and the other tools; the release
// game links the one that installs nothing, so it holds none of them.
void installDeveloperTools();
