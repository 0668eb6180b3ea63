#include "devtools/opener/developer_tools.h"

#include "devtools/wdweditor.h"
#include "devtools/wdwnewversion.h"
#include "play/wdwgame.h"

void installDeveloperTools()
{
    // The play window has closed itself before it asks for a tool; the tool
    // opens with no parent window.
    wdwGame::setDeveloperToolOpener([](const QString &tool) {
        if (tool == QLatin1String("editor"))
            wdwEditor::instance()->show();
        else if (tool == QLatin1String("newVersion"))
            wdwNewVersion::instance()->show();
    });
}
