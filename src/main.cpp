#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Purrow"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Purrow"));
    window.show();
    return app.exec();
}
