/*
 * Turns off X11 shared-memory images unless the environment already sets the switch.
 */
#include "platform/windowsystem.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

void prepareWindowSystem()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}

} // namespace platform
