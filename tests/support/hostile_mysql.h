#pragma once

// A misbehaving level server on 127.0.0.1, for the tests of the deadline of
// the level server step. It runs in a thread of its own, so that the code
// under test may block its thread on the connection.
//
// Alone it is a server that sends its greeting one byte every dripMs. In front of a real server it
// relays faithfully until the client sends a command whose first byte is
// `trigger` (0x16 prepares a statement, 0x17 runs it); from then on it passes
// `passAfterTrigger` bytes of the answer whole and then one byte every dripMs,
// or nothing more at all when dripMs is 0. No read ever waits long enough
// for a per-read time-out.

#include <QByteArray>
#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

namespace hostilemysql {

struct Script {
    QString upstreamHost;        // empty: the endless greeting
    quint16 upstreamPort = 0;
    int trigger = 0x16;
    qint64 passAfterTrigger = 0;
    int dripMs = 200;
};

class Server {
public:
    explicit Server(const Script &script) : m_thread(std::make_unique<Thread>(script))
    {
        m_thread->start();
        m_thread->ready.acquire();
    }
    ~Server()
    {
        m_thread->quit();
        m_thread->wait();
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // 0 when it could not listen.
    quint16 port() const { return m_thread->port; }

private:
    struct Session {
        std::unique_ptr<QTcpSocket> client;
        std::unique_ptr<QTcpSocket> upstream;
        QByteArray sent;      // client bytes not yet split into packets
        QByteArray held;      // answer bytes kept back
        bool triggered = false;
        qint64 passLeft = 0;
        QTimer drip;
    };

    class Thread final : public QThread {
    public:
        explicit Thread(const Script &script) : m_script(script) {}
        QSemaphore ready;
        quint16 port = 0;

    protected:
        void run() override
        {
            QTcpServer listener;
            if (listener.listen(QHostAddress::LocalHost, 0))
                port = listener.serverPort();
            ready.release();
            std::vector<std::unique_ptr<Session>> sessions;
            QObject::connect(&listener, &QTcpServer::newConnection, [&] {
                while (QTcpSocket *socket = listener.nextPendingConnection()) {
                    socket->setParent(nullptr);
                    auto session = std::make_unique<Session>();
                    session->client.reset(socket);
                    begin(*session);
                    sessions.push_back(std::move(session));
                }
            });
            exec();
            sessions.clear();
        }

    private:
        void begin(Session &s)
        {
            QTcpSocket *client = s.client.get();
            if (m_script.upstreamHost.isEmpty()) {
                // A greeting of a plausible length, sequence 0: protocol 10
                // and a version text, one character at a time.
                client->write(QByteArray("\x60\x00\x00\x00\x0a", 5));
                QObject::connect(&s.drip, &QTimer::timeout, client, [client] { client->write("5"); });
                s.drip.start(m_script.dripMs);
                return;
            }
            s.upstream = std::make_unique<QTcpSocket>();
            QTcpSocket *upstream = s.upstream.get();
            s.passLeft = m_script.passAfterTrigger;
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, &s, client, upstream] {
                const QByteArray data = client->readAll();
                upstream->write(data);
                watchCommands(s, data);
            });
            QObject::connect(upstream, &QTcpSocket::readyRead, upstream, [this, &s, client, upstream] {
                const QByteArray data = upstream->readAll();
                if (!s.triggered) {
                    client->write(data);
                    return;
                }
                s.held += data;
                const qint64 now = std::min<qint64>(s.passLeft, s.held.size());
                client->write(s.held.left(now));
                s.held.remove(0, now);
                s.passLeft -= now;
                if (m_script.dripMs > 0 && !s.drip.isActive())
                    s.drip.start(m_script.dripMs);
            });
            QObject::connect(&s.drip, &QTimer::timeout, client, [&s, client] {
                if (s.held.isEmpty())
                    return;
                client->write(s.held.left(1));
                s.held.remove(0, 1);
            });
            upstream->connectToHost(m_script.upstreamHost, m_script.upstreamPort);
        }

        // Splits the client's bytes into packets (3 bytes length, 1 byte
        // sequence) and looks at the first byte of each new command.
        void watchCommands(Session &s, const QByteArray &data)
        {
            s.sent += data;
            while (s.sent.size() >= 4) {
                const qint64 length = qint64(uchar(s.sent[0])) | qint64(uchar(s.sent[1])) << 8
                    | qint64(uchar(s.sent[2])) << 16;
                if (s.sent.size() < 4 + length)
                    return;
                if (uchar(s.sent[3]) == 0 && length > 0 && uchar(s.sent[4]) == m_script.trigger)
                    s.triggered = true;
                s.sent.remove(0, 4 + length);
            }
        }

        Script m_script;
    };

    std::unique_ptr<Thread> m_thread;
};

} // namespace hostilemysql
