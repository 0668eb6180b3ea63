#pragma once

// A small HTTPS server on 127.0.0.1 for tests, running in a thread of the test
// process so that the code under test can block its own thread on a request.
// Every request gets the scripted answer in force when it arrived; the
// requests are recorded.

#include "shell/support/https_certificates.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

namespace httpstest {

struct ScriptedAnswer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    int silenceMs = 0;   // wait this long before answering at all
    int trickleMs = 0;   // > 0: send the body one byte at a time, this far apart
    bool announceLength = true;  // false: no Content-Length, the body ends when the connection does
};

struct ReceivedRequest {
    QByteArray method;
    QByteArray target;   // path and query as sent
    QByteArray head;     // the request line and headers, as sent
    QByteArray body;     // whatever followed the headers
};

class HttpsTestServer {
public:
    explicit HttpsTestServer(const ServerIdentity &identity);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer &) = delete;
    HttpsTestServer &operator=(const HttpsTestServer &) = delete;

    // 0 when the server could not listen.
    quint16 port() const { return m_port; }

    void setAnswer(const ScriptedAnswer &answer);
    ScriptedAnswer answer() const;
    QList<ReceivedRequest> requests() const;
    void clearRequests();

    // Used by the server thread.
    void record(const ReceivedRequest &request);

private:
    class Thread;
    mutable QMutex m_mutex;
    ScriptedAnswer m_answer;
    QList<ReceivedRequest> m_requests;
    quint16 m_port = 0;
    Thread *m_thread = nullptr;
};

// A loopback port on which nothing listens.
quint16 closedPort();

} // namespace httpstest
