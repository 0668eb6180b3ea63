#include "shell/app.h"

#include "platform/version.h"
#include "storage/levelserver.h"

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    // The framework's version field carries the short version the update
    // check compares; the numbers themselves are read from version.h.
    setApplicationVersion(QString::fromLatin1(version::kShortVersion));
}

App::~App() = default;

bool App::mySQLConnected(TrevioModules::DatabaseConnection &connection)
{
    return levelserver::mySQLConnected(connection, levelServerSettings);
}

void App::checkForNewLevels(TrevioModules::DatabaseConnection &connection)
{
    levelserver::checkForNewLevels(connection);
}

App *app()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}
