/*
 * Serves HTTPS on the loopback address from a dedicated thread with its own event loop, and
 * answers each request with the ScriptedAnswer current when its headers were complete.
 * HttpsTestServer's constructor starts the Thread, which creates the Listener on its own stack,
 * and blocks on a semaphore until the port is known. Listener wraps each connection in a
 * QSslSocket, gathers bytes up to the blank line after the headers, records the request with the
 * owner and replies through sendAnswer, possibly after a pause or one byte at a time. The owner's
 * mutex guards the answer and the recorded requests, which the test thread and the server thread
 * share.
 */
#include "shell/support/https_server.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>
#include <memory>

namespace httpstest {

namespace {

QByteArray reasonPhrase(int status)
{
    // Only the phrase text depends on the status; any other status still goes out with its own
    // number and the generic phrase.
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

void sendAnswer(QSslSocket *socket, const ScriptedAnswer &answer)
{
    // Every answer announces Connection: close; with announceLength false the client can find the
    // end of the body only by the close. Example: status 404 with body "{}" gives "HTTP/1.1 404
    // Not Found", the content type, "Content-Length: 2" and the Connection header, then the blank
    // line.
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' '
        + reasonPhrase(answer.status) + "\r\nContent-Type: " + answer.contentType
        + (answer.announceLength ? "\r\nContent-Length: " + QByteArray::number(answer.body.size()) : QByteArray())
        + "\r\nConnection: close\r\n\r\n";
    // Without trickling, everything goes out in one write; disconnectFromHost waits for pending
    // bytes to be written before it closes.
    if (answer.trickleMs <= 0) {
        socket->write(head + answer.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    // The timer is a child of the socket, so it is deleted together with the socket.
    auto *timer = new QTimer(socket);
    // The counter is shared because the lambda is copied into the connection, and every tick must
    // advance the same position.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = answer.body] {
        // Example: a 3-byte body with trickleMs 50 writes one byte on each of the first three
        // ticks and disconnects on the fourth, about 200 ms after the head.
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid(*sent, 1));
        ++*sent;
    });
    timer->start(answer.trickleMs);
}

class Listener final : public QTcpServer {
public:
    Listener(HttpsTestServer &owner, const ServerIdentity &identity)
        : m_owner(owner), m_identity(identity) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The socket is parented to the listener, which lives in the server thread, so the socket
        // and its signal handlers run there.
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_identity.certificate);
        socket->setPrivateKey(m_identity.key);
        // Clients are asked for no certificate.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        // These are shared across readyRead calls: a request may arrive over several reads, and
        // answered makes a connection get only one answer even if more data follows.
        auto received = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        HttpsTestServer *owner = &m_owner;
        connect(socket, &QSslSocket::readyRead, socket, [socket, received, answered, owner] {
            // Reading continues after the answer so the buffer is drained, but later bytes change
            // nothing.
            received->append(socket->readAll());
            if (*answered)
                return;
            // The head ends at the first blank line. Any bytes already received after it become
            // the body, whatever length the request declared.
            const qsizetype headEnd = received->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            *answered = true;
            ReceivedRequest request;
            request.head = received->left(headEnd);
            request.body = received->mid(headEnd + 4);
            // A request line such as "GET /a?b=1 HTTP/1.1" splits on spaces into method and
            // target; value() gives an empty array for a missing part.
            const QList<QByteArray> requestLine = request.head.left(request.head.indexOf("\r\n")).split(' ');
            request.method = requestLine.value(0);
            request.target = requestLine.value(1);
            owner->record(request);
            // The answer is copied under the lock now, so a later setAnswer does not alter one
            // that is in flight, even a delayed one.
            const ScriptedAnswer answer = owner->answer();
            if (answer.silenceMs > 0)
                QTimer::singleShot(answer.silenceMs, socket, [socket, answer] { sendAnswer(socket, answer); });
            else
                sendAnswer(socket, answer);
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // Any error other than the client closing aborts the connection, and in either case the
        // socket is deleted later.
        connect(socket, &QSslSocket::errorOccurred, socket, [socket](QAbstractSocket::SocketError error) {
            if (error != QAbstractSocket::RemoteHostClosedError)
                socket->abort();
            socket->deleteLater();
        });
        // Starts the TLS handshake; readyRead delivers decrypted data once it completes.
        socket->startServerEncryption();
    }

private:
    HttpsTestServer &m_owner;
    ServerIdentity m_identity;
};

} // namespace

class HttpsTestServer::Thread final : public QThread {
public:
    Thread(HttpsTestServer &owner, const ServerIdentity &identity) : m_owner(owner), m_identity(identity) {}
    // run releases this once whether or not listening worked, so the constructor cannot wait
    // forever.
    QSemaphore ready;
    quint16 port = 0;

protected:
    void run() override
    {
        // The listener lives on this thread's stack, so it and its sockets are created, used and
        // destroyed in this thread. It goes when exec returns after quit.
        Listener listener(m_owner, m_identity);
        // Port 0 lets the system pick a free port; if listening fails, port stays 0.
        if (listener.listen(QHostAddress::LocalHost, 0))
            port = listener.serverPort();
        ready.release();
        exec();
    }

private:
    HttpsTestServer &m_owner;
    ServerIdentity m_identity;
};

HttpsTestServer::HttpsTestServer(const ServerIdentity &identity)
    : m_thread(new Thread(*this, identity))
{
    // acquire blocks until run has tried to listen, and the semaphore orders the read of port
    // after run's write.
    m_thread->start();
    m_thread->ready.acquire();
    m_port = m_thread->port;
}

HttpsTestServer::~HttpsTestServer()
{
    // quit ends exec, and wait returns once run has finished and the listener is gone, so no
    // server-thread code can call record afterwards.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void HttpsTestServer::setAnswer(const ScriptedAnswer &answer)
{
    QMutexLocker lock(&m_mutex);
    m_answer = answer;
}

ScriptedAnswer HttpsTestServer::answer() const
{
    QMutexLocker lock(&m_mutex);
    return m_answer;
}

QList<ReceivedRequest> HttpsTestServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void HttpsTestServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

void HttpsTestServer::record(const ReceivedRequest &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}

quint16 closedPort()
{
    // Binds a free loopback port, then closes it so that nothing listens there; returns 0 if no
    // port could be bound.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace httpstest
