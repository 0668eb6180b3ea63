#include "commandsbench.h"

#include "windows/wdwabout.h"
#include "windows/windowcommands.h"

namespace windowtest {

CommandsBench::CommandsBench()
{
    installWindowCommands();
}

CommandsBench::~CommandsBench()
{
    wdwAbout::setCommandModifierProbe({});
}

} // namespace windowtest
