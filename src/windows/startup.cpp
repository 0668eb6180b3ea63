#include "windows/startup.h"

#include "platform/guard.h"
#include "shell/app.h"
#include "windows/wdwabout.h"

bool openFirstWindow(App &app)
{
    platform::guarded([&app] { app.Event_Opening(); });
    if (app.newAppVersion)
        return false;  // the event loop never ran, so quit() could not end it
    // The default window: the About window, whose Continue leads into play.
    platform::guarded([] { wdwAbout::instance()->show(); });
    return true;
}
