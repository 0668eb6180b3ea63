#include "platform/relay.h"

#include <QHostAddress>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace platform {

namespace {

// The most the relay reads from the server at a time.
constexpr qint64 kSlice = 64 * 1024;

} // namespace

class DeadlineRelay::Thread final : public QThread {
public:
    Thread(QString host, quint16 port, QDeadlineTimer deadline, std::shared_ptr<State> state)
        : m_host(std::move(host)), m_port(port), m_deadline(deadline), m_state(std::move(state))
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
            m_state->cut.store(true);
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
        // The server's bytes are taken in a slice at a time and counted
        // against the allowance before they go on: what the server sends
        // beyond it never reaches the client.
        server.setReadBufferSize(kSlice);
        const auto pass = [&] {
            const QByteArray data = server.readAll();
            if (data.isEmpty())
                return true;
            m_state->received.fetch_add(data.size());
            if (m_state->allowance.fetch_sub(data.size()) < data.size()) {
                m_state->overspent.store(true);
                closeBoth();
                return false;
            }
            if (client)
                client->write(data);
            return true;
        };
        QObject::connect(&server, &QTcpSocket::readyRead, [&] { pass(); });
        QObject::connect(&server, &QTcpSocket::disconnected, [&] { finish(client); });
        QObject::connect(&server, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError) {
            // Unreachable or gone: what the server sent still reaches the client.
            if (server.bytesAvailable() > 0 && !pass())
                return;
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
    std::shared_ptr<State> m_state;
    QSemaphore m_ready;
    quint16 m_listening = 0;
};

DeadlineRelay::DeadlineRelay(const QString &host, quint16 port, QDeadlineTimer deadline, qint64 allowance)
    : m_state(std::make_shared<State>()), m_thread(std::make_unique<Thread>(host, port, deadline, m_state))
{
    m_state->allowance.store(allowance);
    m_port = m_thread->start();
}

DeadlineRelay::~DeadlineRelay()
{
    m_thread->quit();
    m_thread->wait();
}

} // namespace platform
