#include "shell/app.h"

#include "platform/version.h"

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    // The framework's version field carries the short version the update
    // check compares; the numbers themselves are read from version.h.
    setApplicationVersion(QString::fromLatin1(version::kShortVersion));
}

App::~App() = default;

App *app()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}
