#pragma once

namespace platform {

// Settles how the game talks to the window system; called first thing in
// main(), before the application object exists.
//
// Under X11 the game sends its frames to the server as plain images rather
// than through shared memory. A frame in play is a few changed cells, a few
// kilobytes; a shared-memory image costs the game a round trip to the server
// before it may draw into the image again, which is most of what such a
// small frame costs. Whoever sets QT_XCB_NO_MITSHM themselves keeps their
// choice.
void prepareWindowSystem();

} // namespace platform
