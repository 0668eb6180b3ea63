#include "platform/relay.h"

#include <QHostAddress>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace platform {

class DeadlineRelay::Thread final : public QThread {
public:
    Thread(QString host, quint16 port, QDeadlineTimer deadline, std::shared_ptr<std::atomic<bool>> cut)
        : m_host(std::move(host)), m_port(port), m_deadline(deadline), m_cut(std::move(cut))
    {
    }

    // Waits until the thread listens; the port, or 0.
    quint16 start()
    {
        QThread::start();
        m_ready.acquire();
        return m_listening;
    }

protected:
    void run() override
    {
        QTcpServer listener;
        if (!listener.listen(QHostAddress::LocalHost, 0)) {
            m_ready.release();
            return;
        }
        m_listening = listener.serverPort();
        m_ready.release();

        QTcpSocket server;
        QPointer<QTcpSocket> client;
        QByteArray early;  // what the client sent before the server was reached

        const auto closeBoth = [&] {
            if (client)
                client->abort();
            server.abort();
            listener.close();
        };
        // A side that ends lets the other have what is under way, then ends
        // it (an end reported twice, as an error and as a disconnection, must
        // not throw away what is still being written).
        const auto finish = [&](QTcpSocket *other) {
            if (!other)
                return;
            if (other->state() == QAbstractSocket::ConnectedState)
                other->disconnectFromHost();
            else if (other->state() != QAbstractSocket::ClosingState)
                other->abort();
        };

        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        QObject::connect(&deadline, &QTimer::timeout, [&] {
            m_cut->store(true);
            closeBoth();
        });
        deadline.start(std::chrono::milliseconds(m_deadline.remainingTime()));

        QObject::connect(&listener, &QTcpServer::newConnection, [&] {
            QTcpSocket *accepted = listener.nextPendingConnection();
            if (!accepted)
                return;
            if (client) {  // one connection only
                accepted->abort();
                accepted->deleteLater();
                return;
            }
            client = accepted;
            listener.close();
            QObject::connect(client, &QTcpSocket::readyRead, [&] {
                const QByteArray data = client->readAll();
                if (server.state() == QAbstractSocket::ConnectedState)
                    server.write(data);
                else
                    early += data;
            });
            QObject::connect(client, &QTcpSocket::disconnected, [&] { finish(&server); });
            QObject::connect(client, &QTcpSocket::errorOccurred, [&] { finish(&server); });
            server.connectToHost(m_host, m_port);
        });
        QObject::connect(&server, &QTcpSocket::connected, [&] {
            server.write(early);
            early.clear();
        });
        QObject::connect(&server, &QTcpSocket::readyRead, [&] {
            if (client)
                client->write(server.readAll());
        });
        QObject::connect(&server, &QTcpSocket::disconnected, [&] { finish(client); });
        QObject::connect(&server, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError) {
            // Unreachable or gone: what the server sent still reaches the client.
            if (client && server.bytesAvailable() > 0)
                client->write(server.readAll());
            finish(client);
        });

        exec();
        deadline.stop();
        closeBoth();
        delete client.data();
    }

private:
    QString m_host;
    quint16 m_port;
    QDeadlineTimer m_deadline;
    std::shared_ptr<std::atomic<bool>> m_cut;
    QSemaphore m_ready;
    quint16 m_listening = 0;
};

DeadlineRelay::DeadlineRelay(const QString &host, quint16 port, QDeadlineTimer deadline)
    : m_cut(std::make_shared<std::atomic<bool>>(false)),
      m_thread(std::make_unique<Thread>(host, port, deadline, m_cut))
{
    m_port = m_thread->start();
}

DeadlineRelay::~DeadlineRelay()
{
    m_thread->quit();
    m_thread->wait();
}

} // namespace platform
