#include "shell/app.h"

#include "storage/levelserver.h"

App::App(int &argc, char **argv) : QApplication(argc, argv) {}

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
