/*
 * Installs nothing: the release build sets no developer tool opener on the play window.
 */
#include "devtools/opener/developer_tools.h"

void installDeveloperTools()
{
}
