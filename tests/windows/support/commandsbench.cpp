/*
 * Installs the window commands when a bench is built, and clears the command key probe when it is
 * destroyed.
 */
#include "commandsbench.h"

#include "platform/modifierkeys.h"
#include "windows/wdwabout.h"
#include "windows/windowcommands.h"

namespace windowtest {

CommandsBench::CommandsBench()
{
    installWindowCommands();
}

CommandsBench::~CommandsBench()
{
    platform::setCommandKeyProbe({});
}

} // namespace windowtest
