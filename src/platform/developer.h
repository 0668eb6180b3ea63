#pragma once

// True in developer builds (and in the tests): debug keys, the search display,
// the maze editor and the update-document builder. The release game links the
// object file that says false, so those paths are compiled but never taken.
extern const bool developerBuild;
