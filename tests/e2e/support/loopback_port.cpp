#include "e2e/support/loopback_port.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace e2e {

namespace {

// Copies everything between the game's connection and the real server until
// either side hangs up.
void pipe(QTcpSocket *client, quint16 target, QObject *owner)
{
    auto *server = new QTcpSocket(owner);
    QObject::connect(client, &QTcpSocket::readyRead, server, [client, server] {
        // Bytes the game sends before the target connects stay in client's buffer; the connected
        // handler below flushes them.
        if (server->state() == QAbstractSocket::ConnectedState)
            server->write(client->readAll());
    });
    QObject::connect(server, &QTcpSocket::connected, client, [client, server] {
        server->write(client->readAll());
    });
    QObject::connect(server, &QTcpSocket::readyRead, client, [client, server] {
        client->write(server->readAll());
    });
    // Either side closing, or the target failing to connect, closes both ends.
    const auto hangUp = [client, server] {
        client->disconnectFromHost();
        server->disconnectFromHost();
    };
    QObject::connect(client, &QTcpSocket::disconnected, server, hangUp);
    QObject::connect(server, &QTcpSocket::disconnected, client, hangUp);
    QObject::connect(server, &QTcpSocket::errorOccurred, client, hangUp);
    server->connectToHost(QHostAddress::LocalHost, target);
}

} // namespace

LoopbackPort::LoopbackPort(quint16 port, Mode mode, quint16 target)
    : m_port(port), m_mode(mode), m_target(target)
{
}

LoopbackPort::~LoopbackPort()
{
    // quit must precede wait, or wait would block on exec forever.
    quit();
    wait();
}

bool LoopbackPort::open(QString *error)
{
    start();
    QElapsedTimer waited;
    waited.start();
    // Gives run up to 5 s; if it stored neither value by then, the message below names only the
    // port.
    while (m_listening.loadAcquire() == 0 && waited.elapsed() < 5000)
        QThread::msleep(5);
    if (m_listening.loadAcquire() == 1)
        return true;
    *error = m_error.isEmpty() ? QStringLiteral("port %1 did not open").arg(m_port) : m_error;
    return false;
}

void LoopbackPort::run()
{
    QTcpServer listener;
    if (!listener.listen(QHostAddress::LocalHost, m_port)) {
        m_error = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(m_port).arg(listener.errorString());
        m_listening.storeRelease(-1);
        return;
    }
    QObject::connect(&listener, &QTcpServer::newConnection, &listener, [this, &listener] {
        while (QTcpSocket *client = listener.nextPendingConnection()) {
            m_connections.fetchAndAddRelaxed(1);
            // A silent server keeps the connection open and reads nothing.
            if (m_mode == Mode::Relay)
                pipe(client, m_target, &listener);
        }
    });
    // Stored only after the handler is connected, so open never returns before connections are
    // handled.
    m_listening.storeRelease(1);
    exec();
}

} // namespace e2e
